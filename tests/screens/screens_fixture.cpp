/*
 * Implements the ScreensTest fixture. Each test gets a headless kit, a fresh temporary game
 * folder, the four interface sounds written and loaded, and fonts made. Shared game globals,
 * namely the save record, the fade, the sound tables and the scene choices, are set back to known
 * values. Input reaches a screen only as queued headless events followed by Frame, which runs one
 * pass of the frame loop and returns the scene's next scene. MoveTo, ClickAt and RightClick build
 * on Frame, and each click shows its button up for one frame before pressing it. TakeSystemSounds
 * counts and clears the starts of the interface sounds, so each check sees only what its frame
 * started.
 */
#include "tests/screens/screens_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "field/field_context.h"
#include "platform/headless.h"
#include "shell/click_latch.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/support/screen_check.h"

namespace {

// The handle is held by pointer because the table is built before SystemSounds::Load fills the
// handles; each read sees the loaded value.
struct NamedSound {
    const char* name;
    const int* handle;
};

const NamedSound kSystemSounds[] = {
    {"cursor", &SystemSounds::ButtonCursol},
    {"enter", &SystemSounds::ButtonEnter},
    {"error", &SystemSounds::ButtonError},
    {"back", &SystemSounds::ButtonBack},
};

// Both buttons up at (x, y), read by the next frame.
void PushButtonsUp(int x, int y)
{
    headless::PushMouseMotion(x, y);
    headless::PushMouseButton(MOUSE_LEFT, false, x, y);
    headless::PushMouseButton(MOUSE_RIGHT, false, x, y);
}

}  // namespace

// Built once per program; the temporary folder goes out of scope at the end of the if block.
void ScreensTest::SetUpTestSuite()
{
    // Once per program: the play world lives for the whole run, as in the
    // game.  Built without data and without the kit, so it holds no
    // pictures and its save file lands in a folder thrown away at once.
    static bool built = false;
    if (!built) {
        const TempGameDir scratch(GameFolder::EmptySave);
        CreateFieldObjects();
        built = true;
    }
}

void ScreensTest::SetUp()
{
    HeadlessKitTest::SetUp();
    // A new folder for every test, so files written by one test never reach the next.
    dir = std::make_unique<TempGameDir>(GameFolder::EmptySave);
    // The file names match the four handles loaded by SystemSounds::Load; the check on ButtonBack
    // shows that the load found them.
    for (const char* name : {"ButtonCursol", "ButtonEnter", "ButtonError", "ButtonBack"}) {
        WriteSound(std::string("Data/SystemFiles/Sound/") + name + ".wav");
    }
    SystemSounds::Load();
    ASSERT_GT(SystemSounds::ButtonBack, 0);
    // The fonts are registered before CreateFonts makes its handles from them.
    ASSERT_TRUE(headless_kit::RegisterMplusFonts());
    CreateFonts();

    // The globals the screens read are put back here, so no test depends on what an earlier test
    // left behind.
    ResetSaveRecord();
    ScreenFade::active = false;
    ScreenFade::brightness = 255;
    ScreenFade::multiplier = 1;
    SoundTable::table.clear();
    SoundTable::paused.clear();
    BGMPlayer::table.clear();
    BGMPlayer::current = -1;
    LibraryEndingId = -1;
    FieldStartScene = Scene::FreePlay;
    // The mouse of an earlier test must not linger.
    PushButtonsUp(0, 0);
    // Reads the queued release now, so the next frame starts with both buttons up at (0, 0).
    PumpWindowMessages();
}

// The sound tables are emptied before the kit's teardown, and the folder is removed only after it.
void ScreensTest::TearDown()
{
    SoundTable::table.clear();
    SoundTable::paused.clear();
    BGMPlayer::table.clear();
    BGMPlayer::current = -1;
    HeadlessKitTest::TearDown();
    dir.reset();
}

void ScreensTest::WriteSound(const std::string& relativePath)
{
    screen_check::WriteTone(relativePath);
}

void ScreensTest::WritePicture(const std::string& relativePath, int w, int h, std::uint32_t color)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // Alpha is forced to FF, so a colour given as 0xRRGGBB comes out opaque.
    SDL_FillRect(surface, nullptr, 0xFF000000u | color);
    // The path is relative to the working directory, the game folder, and missing folders are
    // created first.
    std::filesystem::create_directories(std::filesystem::path(relativePath).parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, relativePath.c_str()), 0) << relativePath;
    SDL_FreeSurface(surface);
}

// The back buffer is cleared before drawing, so a read after Frame holds this frame's drawing
// only. The steps run in the frame loop's order, and the returned scene comes from NextScene after
// BeforeNextScene.
SceneId ScreensTest::Frame(StateBase& scene)
{
    PumpWindowMessages();
    ClearBackBuffer();
    scene.Update();
    scene.Draw();
    scene.AfterDraw();
    scene.BeforeNextScene();
    return scene.NextScene();
}

SceneId ScreensTest::MoveTo(StateBase& scene, int x, int y)
{
    // Remembered so that RightClick presses where the mouse last went.
    mouseX = x;
    mouseY = y;
    PushButtonsUp(x, y);
    return Frame(scene);
}

SceneId ScreensTest::ClickAt(StateBase& scene, int x, int y)
{
    // The first frame shows the button up, so the press is seen as a change. Sounds of that frame,
    // such as a cursor sound, are dropped.
    MoveTo(scene, x, y);
    TakeSystemSounds();
    headless::PushMouseButton(MOUSE_LEFT, true, x, y);
    return Frame(scene);
}

SceneId ScreensTest::RightClick(StateBase& scene)
{
    // The same pattern as ClickAt, at the remembered position.
    MoveTo(scene, mouseX, mouseY);
    TakeSystemSounds();
    headless::PushMouseButton(MOUSE_RIGHT, true, mouseX, mouseY);
    return Frame(scene);
}

std::vector<std::string> ScreensTest::TakeSystemSounds()
{
    std::vector<std::string> started;
    for (const NamedSound& sound : kSystemSounds) {
        // Each start counts once: two starts of the back sound give {"back", "back"}. The list
        // follows the order of kSystemSounds, not the order in which the sounds started.
        for (int start = screen_check::TakeStarts(*sound.handle); start > 0; --start) {
            started.emplace_back(sound.name);
        }
    }
    return started;
}

void ScreensTest::ResetSaveRecord()
{
    // Every skill and ending goes back to kStateLocked.
    for (int& state : SaveData::skillStates) {
        state = SaveData::kStateLocked;
    }
    for (int& state : SaveData::endingStates) {
        state = SaveData::kStateLocked;
    }
    SaveData::bgmLevel = 5;
    SaveData::seLevel = 10;
}
