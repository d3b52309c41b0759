/*
 * Tests the in-play pause menu fStatePauseMain and the ResumePlayType rule. SetUp loads three
 * effect sounds into SoundTable. PauseFrom pauses the way a play does: it plays a one-shot and a
 * loop, stops them into SoundTable::paused, sets a brightness and enters the menu. The tests
 * resume by the Resume item, by a right click, or by a right click in the same frame as a Settings
 * press. Each way must replay the stopped effects, restore the brightness and the cursor blink,
 * and empty the paused list. Others check the volume set on the settings page and the way back
 * from it.
 */
#include <memory>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "field/field_context.h"
#include "platform/headless.h"
#include "screens/f_state_pause_main.h"
#include "script/chara_message_window.h"
#include "shell/kit.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Effect ids: kLoop is the first id ResumePlayType loops, and kEndedBeforePause is loaded but
// never played, so it is never in the paused list.
constexpr int kOneShot = 5;
constexpr int kLoop = 200;
constexpr int kEndedBeforePause = 7;
// Item centres of the pause menu.
constexpr int kItemX = 120;
constexpr int kResumeY = 215;
constexpr int kSettingsY = 245;

class PauseMenuTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        for (const int id : {kOneShot, kLoop, kEndedBeforePause}) {
            const std::string path = "Data/Sound/effect" + std::to_string(id) + ".wav";
            WriteSound(path);
            // A handle of 0 or less would make every Playing check meaningless.
            SoundTable::table[id] = LoadSoundHandle(path.c_str(), 3, -1);
            ASSERT_GT(SoundTable::table[id], 0);
        }
        pause = std::make_unique<fStatePauseMain>();
    }

    // A play paused as the play scenes pause it: the effects that play are
    // stopped into the paused list, then the menu is entered.
    void PauseFrom(SceneId playScene, int brightness)
    {
        PlaySoundHandle(SoundTable::table[kOneShot], PLAY_ONCE, 1);
        PlaySoundHandle(SoundTable::table[kLoop], PLAY_LOOPED, 1);
        FieldContext::pauseReturnScene = playScene;
        // Cleared here so that resuming can be seen setting it again.
        FieldContext::charaMessageWindow->box->cursorBlink = false;
        // Both effects move into the paused list, hence the count of 2.
        StopPlayingSounds();
        ASSERT_EQ(SoundTable::paused.size(), 2u);
        // Set after the effects stop; the menu shows at 255 but must give this value back on
        // resume.
        ScreenFade::SetBrightness(brightness);
        pause->Enter();
    }

    static bool Playing(int id) { return IsSoundHandlePlaying(SoundTable::table[id]) == 1; }

    std::unique_ptr<fStatePauseMain> pause;
};

enum class ResumeBy { ResumeItem, RightClick, SettingsWithRightClick };

struct ResumeRow {
    const char* name;
    SceneId playScene;
    ResumeBy action;
    Sounds sounds;
};

// In the last row a left press on Settings and a right press arrive in one frame; the right click
// wins and only "back" sounds.
const ResumeRow kResumeRows[] = {
    {"\"resume\" clicked in a free play", Scene::FreePlay, ResumeBy::ResumeItem, {"enter"}},
    {"a right click in a free play", Scene::FreePlay, ResumeBy::RightClick, {"back"}},
    {"a right click in a replay", Scene::Replay, ResumeBy::RightClick, {"back"}},
    {"\"settings\" and a right click in one frame", Scene::Replay, ResumeBy::SettingsWithRightClick, {"back"}},
};

TEST_F(PauseMenuTest, ResumeReplaysThePausedEffectsAndRestoresTheScreen)
{
    for (const ResumeRow& row : kResumeRows) {
        SCOPED_TRACE(row.name);
        // A brightness partway through a fade, neither 0 nor 255, so restoring it is
        // distinguishable.
        constexpr int kMidFade = 96;
        PauseFrom(row.playScene, kMidFade);
        EXPECT_EQ(ScreenFade::brightness, 255) << "the pause shows at full brightness";

        // Two frames of idle movement while paused must not restart the stopped effects.
        EXPECT_EQ(MoveTo(*pause, 600, 500), Scene::Pause);
        EXPECT_EQ(MoveTo(*pause, 610, 500), Scene::Pause);
        EXPECT_FALSE(Playing(kOneShot));
        EXPECT_FALSE(Playing(kLoop));
        TakeSystemSounds();

        SceneId answer = Scene::Pause;
        switch (row.action) {
        case ResumeBy::ResumeItem:
            answer = ClickAt(*pause, kItemX, kResumeY);
            break;
        case ResumeBy::RightClick:
            answer = RightClick(*pause);
            break;
        case ResumeBy::SettingsWithRightClick:
            MoveTo(*pause, kItemX, kSettingsY);
            TakeSystemSounds();
            // Both presses are queued before the single frame that reads them.
            headless::PushMouseButton(MOUSE_LEFT, true, kItemX, kSettingsY);
            headless::PushMouseButton(MOUSE_RIGHT, true, kItemX, kSettingsY);
            answer = Frame(*pause);
            break;
        }
        EXPECT_EQ(answer, row.playScene);
        EXPECT_EQ(TakeSystemSounds(), row.sounds);
        // No page is open after resuming, not even in the row that pressed Settings.
        EXPECT_EQ(pause->currentPage, nullptr);
        EXPECT_TRUE(Playing(kOneShot));
        EXPECT_TRUE(Playing(kLoop));
        EXPECT_FALSE(Playing(kEndedBeforePause)) << "an effect that had ended stays silent";
        EXPECT_TRUE(SoundTable::paused.empty());
        EXPECT_EQ(ScreenFade::brightness, kMidFade);
        EXPECT_TRUE(FieldContext::charaMessageWindow->box->cursorBlink);
        // Channels and the paused list would otherwise carry into the next row.
        StopPlayingSounds();
        SoundTable::paused.clear();
    }
}

// The effects stopped by the pause come back at the sound-effect level set
// on the settings page, once the page is left with a right click.
TEST_F(PauseMenuTest, PausedEffectsResumeAtTheLevelSetOnTheSettingsPage)
{
    constexpr int kSeDownX = 300;
    constexpr int kSeDownY = 280;
    PauseFrom(Scene::FreePlay, 255);
    ASSERT_EQ(ClickAt(*pause, kItemX, kSettingsY), Scene::Pause);
    // Four clicks on the effect level's down control bring it to the level 6 checked below.
    for (int click = 0; click < 4; ++click) {
        ClickAt(*pause, kSeDownX, kSeDownY);
    }
    // The first right click only leaves the page; the second one resumes the play.
    EXPECT_EQ(RightClick(*pause), Scene::Pause) << "back to the menu";
    EXPECT_EQ(RightClick(*pause), Scene::FreePlay) << "resumed";
    TakeSystemSounds();

    // Level 6: 255 x 6 / 10 = 153 of 255, at the mixer's scale of 128.
    constexpr int kHeard = (153 * MIX_MAX_VOLUME + 127) / 255;
    int heard = 0;
    // Mix_AllocateChannels(-1) returns the channel count without changing it, and Mix_Volume with
    // -1 only reads the volume.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0) {
            EXPECT_EQ(Mix_Volume(channel, -1), kHeard) << "channel " << channel;
            ++heard;
        }
    }
    // Exactly the two resumed effects must be heard, each at the set level.
    EXPECT_EQ(heard, 2) << "the one-shot and the loop";
    StopPlayingSounds();
    SoundTable::paused.clear();
}

// 199 is the last one-shot id and 200 the first looped id.
TEST(ResumePlayTypeTest, OneShotsBelowTheFirstLoopIdLoopsFromIt)
{
    const struct {
        int id;
        int playType;
    } rows[] = {{0, PLAY_ONCE}, {199, PLAY_ONCE}, {200, PLAY_LOOPED}, {250, PLAY_LOOPED}};
    for (const auto& row : rows) {
        EXPECT_EQ(ResumePlayType(row.id), row.playType) << row.id;
    }
}

TEST_F(PauseMenuTest, ARightClickOnTheSettingsPageGoesBackToTheMenuWithoutResuming)
{
    PauseFrom(Scene::FreePlay, 255);
    EXPECT_EQ(ClickAt(*pause, kItemX, kSettingsY), Scene::Pause);
    EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"});
    // Clicking Settings opens the page kept under Scene::Settings in pageTable.
    EXPECT_EQ(pause->currentPage, pause->pageTable.at(Scene::Settings).get());

    EXPECT_EQ(RightClick(*pause), Scene::Pause);
    EXPECT_EQ(TakeSystemSounds(), Sounds{"back"});
    EXPECT_EQ(pause->currentPage, nullptr);

    // The page took the press: the menu needs the button up first.
    EXPECT_EQ(Frame(*pause), Scene::Pause);
    // Two bare frames sound nothing and leave the loop stopped, so leaving the page did not resume
    // the play.
    EXPECT_EQ(Frame(*pause), Scene::Pause);
    EXPECT_TRUE(TakeSystemSounds().empty());
    EXPECT_FALSE(Playing(kLoop));

    EXPECT_EQ(RightClick(*pause), Scene::FreePlay);
    EXPECT_EQ(TakeSystemSounds(), Sounds{"back"});
    EXPECT_TRUE(Playing(kLoop));
    StopPlayingSounds();
}

}  // namespace
