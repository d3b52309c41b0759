#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit_session.h"
#include "recording_scene.h"
#include "shell/frame_loop.h"
#include "shell/save_data.h"
#include "tests/support/temp_dir.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kit.Started());
        std::filesystem::create_directory("Save");
        QuitRequested = false;
        headless::SetFrameHook([this] { ++presentedTurns; });
        logo = AddScene("logo", Scene::Logo);
        title = AddScene("title", Scene::Title);
    }
    void TearDown() override
    {
        QuitRequested = false;
        SaveData::seLevel = 10;
    }

    RecordingScene* AddScene(const char* name, SceneId id)
    {
        auto scene = std::make_unique<RecordingScene>(name, id, log);
        RecordingScene* const raw = scene.get();
        scenes[id] = std::move(scene);
        return raw;
    }

    int CountOf(const std::string& entry) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    TempGameDir dir;
    KitSession kit;
    std::vector<std::string> log;
    SceneTable scenes;
    RecordingScene* logo = nullptr;
    RecordingScene* title = nullptr;
    int presentedTurns = 0;
};

// The logo hands over to the title, whose second frame quits: that turn
// saves what the frame changed and ends before presenting.
TEST_F(FrameLoopTest, TheQuitTurnSavesOnceAndPresentsNothing)
{
    logo->answers = {Scene::Logo, 777, Scene::Title};   // an unknown id keeps the logo
    int titleFrames = 0;
    title->onUpdate = [&] {
        if (++titleFrames == 2) {
            SaveData::seLevel = 3;
            QuitRequested = true;
        }
    };

    EXPECT_EQ(RunFrameLoop(scenes, logo), FrameLoopEnd::Quit);

    EXPECT_EQ(CountOf("logo.Update"), 3);
    EXPECT_EQ(CountOf("title.Update"), 2);
    EXPECT_EQ(CountOf("logo.Enter"), 0);     // the first scene starts without Enter
    EXPECT_EQ(CountOf("title.Enter"), 1);
    EXPECT_EQ(presentedTurns, 5);            // one present per turn; the quit turn adds none
    const std::vector<std::string> handOver(log.begin() + 10, log.begin() + 16);
    EXPECT_EQ(handOver, (std::vector<std::string>{"logo.Update", "logo.Draw", "logo.AfterDraw",
                                                  "logo.BeforeNextScene", "logo.NextScene", "title.Enter"}));

    SaveData::seLevel = 10;
    LoadSaveData();
    EXPECT_EQ(SaveData::seLevel, 3);
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheLoopWithoutSaving)
{
    headless::SetFrameHook([this] {
        if (++presentedTurns == 4) {
            headless::PushWindowClose();
        }
    });
    EXPECT_EQ(RunFrameLoop(scenes, logo), FrameLoopEnd::WindowClosed);
    EXPECT_EQ(CountOf("logo.Update"), 3);
    EXPECT_FALSE(std::filesystem::exists(SaveDataPath));
}

// Frames start on the virtual clock at the cycle's due times; the start is
// read again after frame 60.
TEST_F(FrameLoopTest, FramesArePacedAtSixtyPerSecond)
{
    std::vector<int> starts;
    logo->onUpdate = [&] {
        starts.push_back(GetMillisecondCount());
        if (starts.size() == 63) {
            QuitRequested = true;
        }
    };
    RunFrameLoop(scenes, logo);
    ASSERT_EQ(starts.size(), 63u);
    const int cycleStart = starts[0];
    for (const int frame : {1, 2, 3, 59, 60}) {
        EXPECT_EQ(starts[frame] - cycleStart, frame * 1000 / 60) << frame;
    }
    EXPECT_EQ(starts[61] - starts[60], 16);
    EXPECT_EQ(starts[62] - starts[60], 33);
}

// A frame whose work takes long: the frames after it start as soon as they
// are due or at once when late; the cycle's start is read after the work of
// its first frame, so lateness never carries past the end of a cycle.
TEST_F(FrameLoopTest, SlowFramesAreMadeUpWithinTheirCycleOnly)
{
    struct Case {
        const char* name;
        std::map<int, int> work;        // frame -> milliseconds its Update takes
        std::map<int, int> expected;    // frame -> start, after the start of frame 0
    };
    const Case cases[] = {
        {"slow first frame", {{0, 40}}, {{1, 56}, {2, 73}, {60, 1040}}},
        {"100 ms in a cycle", {{3, 100}}, {{3, 50}, {4, 150}, {9, 150}, {10, 166}, {60, 1000}}},
        {"40 ms at the end of a cycle", {{60, 40}}, {{59, 983}, {60, 1000}, {61, 1056}, {62, 1073}}},
        {"100 ms at the end of a cycle", {{59, 100}}, {{59, 983}, {60, 1083}, {61, 1099}, {62, 1116}}},
    };
    for (const Case& c : cases) {
        std::vector<int> starts;
        logo->onUpdate = [&] {
            const int frame = static_cast<int>(starts.size());
            starts.push_back(GetMillisecondCount());
            if (const auto found = c.work.find(frame); found != c.work.end()) {
                Sleep(static_cast<unsigned>(found->second));
            }
            QuitRequested = starts.size() == 63;
        };
        EXPECT_EQ(RunFrameLoop(scenes, logo), FrameLoopEnd::Quit);
        QuitRequested = false;
        ASSERT_EQ(starts.size(), 63u) << c.name;
        for (const auto& [frame, start] : c.expected) {
            EXPECT_EQ(starts[frame] - starts[0], start) << c.name << ", frame " << frame;
        }
    }
}

}  // namespace
