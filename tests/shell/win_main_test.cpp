/*
 * Tests the program's start-up and shutdown. Each GameStartup hook appends to startupLog, and
 * Record notes whether the save file exists at that moment, so the log shows the order of the
 * steps and when the save is made. The logo scene asks to quit during its first Update, so one
 * frame runs before shutdown. The other tests cover closing the window, a kit that fails to start,
 * font loading and registration, and the archive key setting. The fixture swaps in a temporary
 * game folder with both fonts and a Save directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit_session.h"
#include "platform/font_registry.h"
#include "recording_scene.h"
#include "shell/font_handles.h"
#include "shell/save_data.h"
#include "shell/win_main.h"
#include "tests/support/temp_dir.h"

namespace {

// The start-up hooks are plain functions: they record into this log.
std::vector<std::string>* startupLog = nullptr;

// The " (saved)" suffix shows whether the save file was made before this step ran.
void Record(const std::string& step)
{
    const bool saveExists = std::filesystem::exists(SaveDataPath);
    startupLog->push_back(step + (saveExists ? " (saved)" : ""));
}

GameStartup RecordingStartup()
{
    GameStartup startup;
    startup.registerCommandCreators = [] { Record("commands"); };
    startup.createFieldObjects = [] { Record("field"); };
    startup.loadEventFiles = [] { Record("events"); };
    startup.loadFaceGraphicList = [] { Record("faces"); };
    startup.fillSceneTable = [](SceneTable& scenes) {
        Record("scenes");
        // The test sets these globals otherwise before WinMain, so "globals set" shows WinMain
        // reset them before filling the scene table. "fonts made" shows font handles already exist
        // at this point.
        startupLog->push_back(FieldStartScene == Scene::FreePlay && !QuitRequested ? "globals set" : "globals not set");
        startupLog->push_back(FontHandles::OnePMedium(18) > 0 ? "fonts made" : "no fonts");
        auto logo = std::make_unique<RecordingScene>("logo", Scene::Logo, *startupLog);
        // Requesting quit during the first Update ends the loop after one full frame.
        logo->onUpdate = [] { QuitRequested = true; };
        scenes[Scene::Logo] = std::move(logo);
    };
    return startup;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WinMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startupLog = &log;
        dir.Write("Data/Resource/mplus-1p-medium.ttf", ReadFile(headless_kit::kMplus1pPath));
        dir.Write("Data/Resource/mplus-1m-medium.ttf", ReadFile(headless_kit::kMplus1mPath));
        std::filesystem::create_directory("Save");
        // The last argument 0 keeps any driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override
    {
        startupLog = nullptr;
        QuitRequested = false;
        FieldStartScene = Scene::FreePlay;
    }

    TempGameDir dir;
    std::vector<std::string> log;
};

TEST_F(WinMainTest, StartUpRunsTheLaterStepsInOrderAndQuitSaves)
{
    FieldStartScene = Scene::Replay;
    QuitRequested = true;
    testing::internal::CaptureStderr();
    // Stderr is captured because the message boxes are written there.
    EXPECT_EQ(WinMain(RecordingStartup()), 0);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(log, (std::vector<std::string>{"commands", "field", "events", "faces", "scenes (saved)", "globals set",
                                             "fonts made", "logo.Update", "logo.Draw", "logo.AfterDraw",
                                             "logo.BeforeNextScene", "logo.NextScene"}));
    EXPECT_EQ(ReadFile(SaveDataPath).size(), 200u);
    EXPECT_FALSE(std::filesystem::exists("Log.txt")) << "the kit's log file is switched off";
    EXPECT_EQ(errors.find("\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"), std::string::npos) << errors;   // "エラー"
}

TEST_F(WinMainTest, ClosingTheWindowSavesNothingAndStillEndsWithZero)
{
    std::filesystem::remove_all("Save");
    std::filesystem::create_directory("Save");
    GameStartup startup = RecordingStartup();
    // An empty scene table, with a window-close event pushed every frame, makes the loop end
    // through the close path.
    startup.fillSceneTable = [](SceneTable&) {};
    headless::SetFrameHook([] { headless::PushWindowClose(); });
    EXPECT_EQ(WinMain(startup), 0);
    headless_kit::Stop();   // the closed path leaves the kit as it was

    // The save file made at start-up holds the defaults; nothing else is written.
    std::vector<int> list;
    ASSERT_TRUE(ReadSaveFile(list, SaveDataPath));
    // The file must equal what SaveData::Serialize gives for the defaults, so quitting by closing
    // wrote nothing over it.
    EXPECT_EQ(list, SaveData::Serialize());
}

// A kit that does not start (here: one that is running already) ends the
// program with -1 before any other step.
TEST_F(WinMainTest, AKitThatDoesNotStartEndsWithMinusOneAndDoesNothingElse)
{
    // Starting the kit here first makes WinMain's own start fail. No hook runs, no save file
    // appears and the window caption stays the same.
    KitSession kit;
    ASSERT_TRUE(kit.Started());
    const std::string caption = headless::WindowCaption();
    EXPECT_EQ(WinMain(RecordingStartup()), -1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveDataPath)) << "no save file was read or made";
    EXPECT_EQ(headless::WindowCaption(), caption);
}

// A font file that cannot be read or registered shows the message box once
// and start-up goes on.
TEST_F(WinMainTest, FontFailuresShowTheMessageBoxOnce)
{
    KitSession kit;
    ASSERT_TRUE(kit.Started());
    const std::string font = ReadFile(headless_kit::kMplus1pPath);
    struct Case {
        const char* name;
        const char* first;    // null: no file
        const char* second;
        int boxes;
    };
    const Case cases[] = {
        {"both fonts", "font", "font", 0},
        {"no font files", nullptr, nullptr, 1},
        {"second missing", "font", nullptr, 1},
        {"first is no font", "junk", "font", 1},
        {"empty first", "", "font", 1},
    };
    // Removes the file, then writes the real font for "font" and any other text literally, so ""
    // leaves an empty file.
    const auto place = [&](const char* path, const char* content) {
        std::filesystem::remove(path);
        if (content != nullptr) {
            dir.Write(path, std::string(content) == "font" ? font : content);
        }
    };
    for (const Case& c : cases) {
        place("Data/Resource/mplus-1p-medium.ttf", c.first);
        place("Data/Resource/mplus-1m-medium.ttf", c.second);
        testing::internal::CaptureStderr();
        RegisterGameFonts();
        const std::string errors = testing::internal::GetCapturedStderr();
        // The box shows "フォント読込失敗" titled "エラー".
        const std::string box = "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC: "
                                "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88\xE8\xAA\xAD\xE8\xBE\xBC"
                                "\xE5\xA4\xB1\xE6\x95\x97";
        int boxes = 0;
        // Counts every occurrence, so a box shown twice fails the case.
        for (std::size_t at = errors.find(box); at != std::string::npos; at = errors.find(box, at + 1)) {
            ++boxes;
        }
        EXPECT_EQ(boxes, c.boxes) << c.name << ": " << errors;
    }
}

// Which font files end up registered.  Each case brings a face of its own,
// so what an earlier case registered (registrations last for the process)
// cannot be mistaken for it: a first file that cannot be read leaves the
// second to be registered, while a first that is no font stops the second.
TEST_F(WinMainTest, TheSecondFontIsRegisteredUnlessTheFirstFailsToRegister)
{
    KitSession kit;
    ASSERT_TRUE(kit.Started());
    struct Case {
        const char* first;    // null: no file
        const char* secondFile;
        const char* secondFace;
        bool registered;
    };
    const Case cases[] = {
        {nullptr, "/usr/share/fonts/opentype/mplus/MplusCode50-Thin.otf", "Mplus Code 50", true},
        {"no font", "/usr/share/fonts/opentype/mplus/MplusCode60-Thin.otf", "Mplus Code 60", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("Data/Resource/mplus-1p-medium.ttf");
        if (c.first != nullptr) {
            dir.Write("Data/Resource/mplus-1p-medium.ttf", std::string(c.first));
        }
        dir.Write("Data/Resource/mplus-1m-medium.ttf", ReadFile(c.secondFile));
        testing::internal::CaptureStderr();
        RegisterGameFonts();
        testing::internal::GetCapturedStderr();
        // The lookup yields some font in both cases. Only an exact family match shows the second
        // file was registered.
        const kit::RegisteredFont* const found = kit::FindRegisteredFont(c.secondFace);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->family == c.secondFace, c.registered) << c.secondFace << " found as " << found->family;
    }
}

TEST(ArchiveKeySettingTest, TheEnvironmentOverridesTheDefaultKey)
{
    struct Case {
        const char* value;   // null: unset
        const char* expected;
    };
    // An empty value falls back to the default just as an unset one does.
    const Case cases[] = {{nullptr, "DezeziVoviVer"}, {"", "DezeziVoviVer"}, {"OtherKey", "OtherKey"}};
    for (const Case& c : cases) {
        if (c.value == nullptr) {
            unsetenv("VELMIRAN_ARCHIVE_KEY");
        } else {
            setenv("VELMIRAN_ARCHIVE_KEY", c.value, 1);
        }
        EXPECT_STREQ(ArchiveKeySetting(), c.expected);
    }
    // Leaves the variable unset for later tests.
    unsetenv("VELMIRAN_ARCHIVE_KEY");
}

}  // namespace
