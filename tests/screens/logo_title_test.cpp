/*
 * Runs the logo and title scenes frame by frame through the fixture's input helpers. It checks the
 * logo's brightness curve and which left presses cut it short through LeftClickLatch. It checks
 * the title's notices after a skipped logo, its menu's cursor sounds, and how a menu choice fades
 * screen and music before leaving. SetUp loads a title music file into TitleBGMPlayer's first
 * handle and clears the latch and the quit flag. TearDown stops that music and clears them again
 * so no test hears another's state.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screens/m_state_logo.h"
#include "screens/m_state_title.h"
#include "shell/click_latch.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Frame in which the logo answers Title when nothing skips it.
constexpr int kLogoFrames = 256;
// Frames in both the title's fade in from dark and its fade out after a choice.
constexpr int kTitleFadeFrames = 32;
// Centres of the title menu's items, away from each other's edges.
constexpr int kMenuX = 120;
constexpr int kStartGameY = 375;
constexpr int kLibraryY = 430;
constexpr int kExitY = 485;

class LogoTitleTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // A latch left set by an earlier test would change which presses count as fresh.
        LeftClickLatch = false;
        QuitRequested = false;
        WriteSound("Data/SystemBGM/title.wav");
        TitleBGMPlayer::handles[0] = LoadSoundHandle("Data/SystemBGM/title.wav", 3, -1);
        // A handle of 0 or less means the file did not load, and the music checks would prove
        // nothing.
        ASSERT_GT(TitleBGMPlayer::handles[0], 0);
        // -1 is the value the title leaves once its music has stopped.
        TitleBGMPlayer::current = -1;
    }

    void TearDown() override
    {
        // Stops playback before the handle is forgotten.
        TitleBGMPlayer::Stop();
        TitleBGMPlayer::handles[0] = 0;
        QuitRequested = false;
        ScreensTest::TearDown();
    }

    // One frame with the left button held down or up at the resting place.
    static SceneId FrameWithLeftButton(StateBase& scene, bool down)
    {
        // An event is pushed every frame, up or down, at (600, 560), which lies clear of the menu
        // items.
        headless::PushMouseButton(MOUSE_LEFT, down, 600, 560);
        return Frame(scene);
    }

    static bool TitleMusicPlaying() { return IsSoundHandlePlaying(TitleBGMPlayer::handles[0]) == 1; }
};

struct LogoRow {
    const char* name;
    int pressFrame;     // the left button goes down in this frame, 0 never
    int releaseFrame;   // and up again in this one, 0 never
    // Frame in which the logo must answer Title.
    int leavingFrame;
};

// The latch takes an up seen in frame 65 at the earliest. A press that starts in frame 66 is
// therefore the first fresh one, while a press in 65 or one held through 65 comes too early and
// the count runs to 256.
const LogoRow kLogoRows[] = {
    {"no click: the count runs out", 0, 0, kLogoFrames},
    {"a press held from before the logo never skips it", 1, 0, kLogoFrames},
    {"a click in the first frames is forgotten", 10, 12, kLogoFrames},
    {"a press held through the 65th frame is not taken", 60, 70, kLogoFrames},
    {"a press in frame 65 comes before the latch is armed", 65, 0, kLogoFrames},
    {"the first fresh press skips: up seen in frame 65", 66, 0, 66},
    {"a fresh press late in the fade out skips", 250, 0, 250},
};

TEST_F(LogoTitleTest, TheLogoRunsItsCountUnlessAFreshPressAfterTheUnskippableFramesSkipsIt)
{
    for (const LogoRow& row : kLogoRows) {
        SCOPED_TRACE(row.name);
        // Reset per row together with a new logo, so rows cannot arm the latch for each other.
        LeftClickLatch = false;
        mStateLogo logo;
        int leftAt = 0;
        // Stops at the first answer other than Logo or after 300 frames; leftAt stays 0 if the
        // logo never leaves.
        for (int frame = 1; frame <= 300 && leftAt == 0; ++frame) {
            // Down from pressFrame up to but not including releaseFrame; row {10, 12} holds the
            // button in frames 10 and 11 only.
            const bool down = row.pressFrame != 0 && frame >= row.pressFrame &&
                              (row.releaseFrame == 0 || frame < row.releaseFrame);
            const SceneId answer = FrameWithLeftButton(logo, down);
            if (answer != Scene::Logo) {
                EXPECT_EQ(answer, Scene::Title);
                leftAt = frame;
            }
        }
        EXPECT_EQ(leftAt, row.leavingFrame);
    }
}

// Four per frame up and down: frame 2 gives 4, frame 64 gives 63 x 4 = 252, and 65 gives 255. The
// level holds through 193, then falls from 252 at 194 to 252 - 62 x 4 = 4 at 256.
TEST_F(LogoTitleTest, TheLogoFadesInHoldsAndFadesOut)
{
    const struct {
        int frame;
        int brightness;
    } rows[] = {{1, 0}, {2, 4}, {64, 252}, {65, 255}, {193, 255}, {194, 252}, {256, 4}};
    mStateLogo logo;
    int frame = 0;
    for (const auto& row : rows) {
        // Runs frames until exactly row.frame have passed, then reads the brightness that frame
        // left.
        while (frame < row.frame) {
            FrameWithLeftButton(logo, false);
            ++frame;
        }
        EXPECT_EQ(logo.brightness, row.brightness) << "frame " << row.frame;
    }
}

// After a logo skipped with a press still held, the title fades in from full
// brightness at once; the held press dismisses nothing, and each fresh click
// dismisses one notice with the enter sound: skills first, then endings.
TEST_F(LogoTitleTest, NoticesFollowTheFadeInOneClickEachAndTheSkippingPressDismissesNone)
{
    // One new skill and two new endings give three notices.
    SaveData::skillStates[2] = SaveData::kStateNew;
    SaveData::endingStates[0] = SaveData::kStateNew;
    SaveData::endingStates[4] = SaveData::kStateNew;
    mStateTitle title;
    title.Enter();
    EXPECT_TRUE(TitleMusicPlaying());

    // Held from before the title, as after a skipping press; the first frame already reaches the
    // notices.
    EXPECT_EQ(FrameWithLeftButton(title, true), Scene::Title);
    ASSERT_EQ(title.phase, mStateTitle::kNotices);
    // A second frame with the same press held still dismisses nothing and sounds nothing.
    EXPECT_EQ(FrameWithLeftButton(title, true), Scene::Title);
    EXPECT_EQ(title.noticeCursor, 0u);
    EXPECT_TRUE(TakeSystemSounds().empty());

    const std::vector<int> expected = {12, 20, 24};
    ASSERT_EQ(title.notices, expected);
    for (std::size_t shown = 0; shown < expected.size(); ++shown) {
        SCOPED_TRACE(expected[shown]);
        EXPECT_EQ(title.phase, mStateTitle::kNotices);
        EXPECT_EQ(title.noticeCursor, shown);
        // Each notice needs the button up for a frame and then down again.
        FrameWithLeftButton(title, false);
        EXPECT_EQ(title.noticeCursor, shown) << "releasing dismisses nothing";
        FrameWithLeftButton(title, true);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"});
        EXPECT_EQ(title.noticeCursor, shown + 1);
    }
    EXPECT_EQ(title.phase, mStateTitle::kMenu);
}

struct HoverStep {
    const char* name;
    int x;
    int y;
    int hovered;
    bool cursorSound;
};

// "StartGame" spans x 50..247, y 350..400; "Library" starts at y 405.
const HoverStep kHoverSteps[] = {
    {"onto StartGame", kMenuX, kStartGameY, 0, true},
    {"its bottom right corner still belongs to it", 247, 400, 0, false},
    {"one pixel right of it", 248, 400, -1, false},
    {"onto Library", kMenuX, kLibraryY, 1, true},
    {"staying on Library", kMenuX + 5, kLibraryY + 5, 1, false},
    {"back onto StartGame", kMenuX, kStartGameY, 0, true},
};

TEST_F(LogoTitleTest, TheMenuSoundsTheCursorOnceForEachItemEntered)
{
    mStateTitle title;
    title.Enter();
    // One frame after Enter is enough to reach the menu here.
    Frame(title);
    ASSERT_EQ(title.phase, mStateTitle::kMenu);
    // Drops any sound from entering, so each step checks only its own.
    TakeSystemSounds();
    for (const HoverStep& step : kHoverSteps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(MoveTo(title, step.x, step.y), Scene::Title);
        EXPECT_EQ(title.menu->hovered, step.hovered);
        EXPECT_EQ(TakeSystemSounds(), step.cursorSound ? Sounds{"cursor"} : Sounds{});
    }
}

struct ChoiceRow {
    const char* name;
    int itemY;
    SceneId leavesFor;
    // Exit raises QuitRequested and keeps answering Title instead of naming another scene.
    bool quits;
};

const ChoiceRow kChoiceRows[] = {
    {"StartGame starts a free play", kStartGameY, Scene::Game, false},
    {"Library opens the gallery", kLibraryY, Scene::Gallery, false},
    {"Exit ends the program", kExitY, Scene::Title, true},
};

// Entered dark, as after a play, with nothing new: 32 frames of fade in
// straight to the menu (the save file still written), then a choice fades
// screen and music out over 32 frames and leaves in the frame the fade ends.
TEST_F(LogoTitleTest, AChoiceFadesScreenAndMusicOutAndLeavesWhenTheFadeEnds)
{
    // One title object serves every row, and each row enters it again.
    mStateTitle title;
    for (const ChoiceRow& row : kChoiceRows) {
        SCOPED_TRACE(row.name);
        // Replay values set beforehand, so the StartGame row can show they are reset to a free
        // play.
        LibraryEndingId = 6;
        FieldStartScene = Scene::Replay;
        // With the file removed, its existence after the fade in proves the title wrote it.
        std::filesystem::remove(SaveDataPath);
        // Entering dark makes the fade in take the full 32 frames.
        ScreenFade::SetBrightness(0);
        title.Enter();
        for (int frame = 1; frame <= kTitleFadeFrames; ++frame) {
            EXPECT_EQ(title.phase, mStateTitle::kFadeIn) << "frame " << frame;
            MoveTo(title, 600, 560);
        }
        EXPECT_EQ(title.phase, mStateTitle::kMenu);
        EXPECT_EQ(ScreenFade::brightness, 255);
        EXPECT_TRUE(std::filesystem::exists(SaveDataPath));

        EXPECT_EQ(ClickAt(title, kMenuX, row.itemY), Scene::Title);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"});
        ASSERT_EQ(title.phase, mStateTitle::kFadeOut);
        int frames = 0;
        SceneId answer = Scene::Title;
        // Music is checked before each frame, so it must still be heard in every frame of the fade
        // out up to the last.
        while (frames < 100 && answer == Scene::Title && !QuitRequested) {
            EXPECT_TRUE(TitleMusicPlaying());
            answer = MoveTo(title, 600, 560);
            ++frames;
        }
        EXPECT_EQ(frames, kTitleFadeFrames);
        EXPECT_EQ(answer, row.leavesFor);
        EXPECT_EQ(QuitRequested, row.quits);
        EXPECT_EQ(ScreenFade::brightness, 0);
        EXPECT_EQ(TitleBGMPlayer::current, -1);
        EXPECT_FALSE(TitleMusicPlaying());
        if (row.leavesFor == Scene::Game) {
            EXPECT_EQ(LibraryEndingId, -1);
            EXPECT_EQ(FieldStartScene, Scene::FreePlay);
        }
        // Cleared for the next row, since the loop above stops as soon as it is set.
        QuitRequested = false;
    }
}

}  // namespace
