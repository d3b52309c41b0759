/*
 * Starts the kit in an 800 by 600 window, loads the game's data in a fixed order, then runs the
 * frame loop from the logo scene. The archive key is set before the fonts are read through the
 * data file layer. The game-specific steps come from GameStartup, and a null step is skipped. The
 * kit is shut down only when the loop ends by quitting.
 */
#include "shell/win_main.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "shell/data_file.h"
#include "shell/font_handles.h"
#include "shell/frame_loop.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kColorBits = 16;
constexpr int kRefreshRate = 60;
constexpr int kBackBuffer = -2;
constexpr int kIconResource = 111;
constexpr int kPlaybackBuffers = 3;

constexpr const char* kWindowCaption = "Velmiran";
constexpr const char* kArchiveKeyVariable = "VELMIRAN_ARCHIVE_KEY";
constexpr const char* kDefaultArchiveKey = "DezeziVoviVer";

constexpr const char* kFontPaths[] = {
    "Data/Resource/mplus-1p-medium.ttf",
    "Data/Resource/mplus-1m-medium.ttf",
};
// "フォント読込失敗" and "エラー" in Shift-JIS.
constexpr const char* kFontFailureText = "\x83\x74\x83\x48\x83\x93\x83\x67\x93\xc7\x8d\x9e\x8e\xb8\x94\x73";
constexpr const char* kFontFailureCaption = "\x83\x47\x83\x89\x81\x5b";

// The whole file through the file layer; false when it cannot be sized,
// opened or read in full.
bool ReadWholeDataFile(const char* path, std::vector<unsigned char>& bytes)
{
    const std::int64_t size = DataFile_Size(path);
    // A size above INT_MAX is refused because DataFile_Read takes an int count, and a negative
    // size counts as failure.
    if (size < 0 || size > INT_MAX) {
        return false;
    }
    const int handle = DataFile_Open(path, 0);
    // A zero handle means the open failed.
    if (handle == 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    const int read = DataFile_Read(bytes.data(), static_cast<int>(size), handle);
    // The handle is closed before the count is checked, so a short read still releases it.
    DataFile_Close(handle);
    // A partial read fails: a file sized at 100 bytes that yields 60 returns false.
    return read == size;
}

bool RegisterFont(const std::vector<unsigned char>& bytes)
{
    unsigned fontCount = 0;
    // Only a null handle from the system call counts as failure; the installed-font count is
    // discarded.
    return AddFontMemResourceEx(bytes.data(), static_cast<unsigned>(bytes.size()), nullptr, &fontCount) != nullptr;
}

void RunStep(void (*step)())
{
    if (step != nullptr) {
        step();
    }
}

}  // namespace

const char* ArchiveKeySetting()
{
    const char* const configured = std::getenv(kArchiveKeyVariable);
    return configured != nullptr && configured[0] != '\0' ? configured : kDefaultArchiveKey;
}

void RegisterGameFonts()
{
    // Both files are read before the first registration.
    std::vector<std::vector<unsigned char>> fonts;
    // Failures are gathered so the message box appears at most once.
    bool failed = false;
    for (const char* path : kFontPaths) {
        std::vector<unsigned char> bytes;
        if (ReadWholeDataFile(path, bytes)) {
            fonts.push_back(std::move(bytes));
        } else {
            // A missing first file still lets the second be read and registered.
            failed = true;
        }
    }
    // A failed registration stops the ones after it.
    for (const std::vector<unsigned char>& bytes : fonts) {
        if (!RegisterFont(bytes)) {
            failed = true;
            break;
        }
    }
    if (failed) {
        MessageBoxA(nullptr, kFontFailureText, kFontFailureCaption, MB_OK);
    }
}

int WinMain(const GameStartup& startup)
{
    // The log, window and screen settings are made before InitializeKit.
    EnableLogFile(0);
    ChangeWindowMode(1);
    SetScreenMode(kScreenWidth, kScreenHeight, kColorBits, kRefreshRate);
    if (InitializeKit() == -1) {
        return -1;
    }
    SelectDrawTarget(kBackBuffer);
    SetWindowCaption(kWindowCaption);
    SetWindowIconResource(kIconResource);
    // The key is set before RegisterGameFonts reads the font files.
    DataFile_SetArchiveKey(ArchiveKeySetting());
    RegisterGameFonts();
    LoadBGMList();
    // Slot 0 is the handle TitleBGMPlayer::Start plays.
    TitleBGMPlayer::handles[0] = LoadSoundHandle(TitleBGMPath, kPlaybackBuffers, -1);
    LoadSoundList();
    RunStep(startup.registerCommandCreators);
    RunStep(startup.createFieldObjects);
    RunStep(startup.loadEventFiles);
    RunStep(startup.loadFaceGraphicList);
    LoadSaveData();
    SystemSounds::Load();
    CreateFonts();
    // The scene flags are reset before the first frame.
    QuitRequested = false;
    FieldStartScene = Scene::FreePlay;

    SceneTable scenes;
    if (startup.fillSceneTable != nullptr) {
        startup.fillSceneTable(scenes);
    }
    // The first scene starts without its Enter.
    if (RunFrameLoop(scenes, FindScene(scenes, Scene::Logo)) == FrameLoopEnd::Quit) {
        // Only a Quit end shuts the kit down; any other end returns 0 without it.
        ShutdownKit();
    }
    // A closed window saves nothing and leaves the kit as it is; the scenes
    // go with the table either way.
    return 0;
}
