/*
 * Checks the settings page reached from the pause menu: the 0..10 music and effect levels it
 * shows, how arrow clicks move them with the cursor sound, when each level is saved and applied,
 * and the volume icons it draws. SetUp builds a fresh pause screen, and OpenSettings clicks its
 * settings item. The test then clicks at fixed points and reads back sounds, saved values, mixer
 * volumes and back-buffer pixels. A music change reaches SaveData and the mixer at once, while the
 * effect level reaches SaveData and SoundTable only when a right click leaves the page.
 */
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "platform/headless.h"
#include "screens/f_state_pause_main.h"
#include "screens/p_state_setting.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Click point of the pause menu's settings item; the return item sits below it at the same x.
constexpr int kSettingsItemX = 120;
constexpr int kSettingsItemY = 245;
constexpr int kReturnItemY = 275;
// The yes button of the prompt that follows the return item; clicking it goes to Scene::Title.
constexpr int kYesX = 400;
constexpr int kYesY = 255;
// Arrow centres: down at x 290, up at x 496; music row y 210, effects 270.
constexpr int kDownX = 305;
constexpr int kUpX = 511;
constexpr int kBgmY = 225;
constexpr int kSeY = 285;
// Colour of every fake volume icon, so a back-buffer pixel equal to it means an icon was drawn
// there.
constexpr std::uint32_t kIconRed = 0xFF0000;

enum class Arrow { BgmDown, BgmUp, SeDown, SeUp };

// One case: the levels put in SaveData before opening, the arrows clicked in order, the levels the
// panel must show after opening and after the clicks, and the total count of cursor sounds.
struct LevelRow {
    const char* name;
    int savedBgm;
    int savedSe;
    std::vector<Arrow> clicks;
    int shownBgm;          // on opening the page
    int shownSe;
    int finalBgm;
    int finalSe;
    int cursorSounds;
};

// Row four, for example: music 5 up three times gives 8, effects 5 down twice gives 3, and each of
// the five clicks moves a level, so five cursor sounds. Row six shows 12 as 10 and -1 as 0, so one
// click each gives 9 and 1.
const LevelRow kLevelRows[] = {
    {"the saved levels are shown", 5, 10, {}, 5, 10, 5, 10, 0},
    {"saved levels out of range are shown clamped", -3, 14, {}, 0, 10, 0, 10, 0},
    {"down at 0 and up at 10 are silent and stay", 0, 10, {Arrow::BgmDown, Arrow::SeUp}, 0, 10, 0, 10, 0},
    {"every other click moves one level with the cursor sound",
     5, 5, {Arrow::BgmUp, Arrow::BgmUp, Arrow::BgmUp, Arrow::SeDown, Arrow::SeDown}, 5, 5, 8, 3, 5},
    {"a click at the bound after reaching it is silent",
     9, 1, {Arrow::BgmUp, Arrow::BgmUp, Arrow::SeDown, Arrow::SeDown}, 9, 1, 10, 0, 2},
    {"a saved level past the top comes down from 10", 12, -1, {Arrow::BgmDown, Arrow::SeUp}, 10, 0, 9, 1, 2},
};

class SettingsPageTest : public ScreensTest {
protected:
    // Slot 1 of the music table gets a real sound so PlayBGM(1, ...) can play. The settings page
    // comes from the pause screen's own page table, so clicks routed through the pause reach the
    // object the test inspects.
    void SetUp() override
    {
        ScreensTest::SetUp();
        WriteSound("Data/BGM/music.wav");
        BGMPlayer::table[1] = LoadSoundHandle("Data/BGM/music.wav", 3, -1);
        ASSERT_GT(BGMPlayer::table[1], 0);
        pause = std::make_unique<fStatePauseMain>();
        settings = static_cast<pStateSetting*>(pause->pageTable.at(Scene::Settings).get());
    }

    // The return scene is set before Enter. Draining the sounds here leaves later counts with only
    // the arrow clicks.
    void OpenSettings()
    {
        FieldContext::pauseReturnScene = Scene::FreePlay;
        pause->Enter();
        ASSERT_EQ(ClickAt(*pause, kSettingsItemX, kSettingsItemY), Scene::Pause);
        ASSERT_EQ(pause->currentPage, settings);
        TakeSystemSounds();
    }

    // Returns how many cursor sounds one click made; a click at a bound must make none.
    int Click(Arrow arrow)
    {
        const bool down = arrow == Arrow::BgmDown || arrow == Arrow::SeDown;
        const bool bgm = arrow == Arrow::BgmDown || arrow == Arrow::BgmUp;
        EXPECT_EQ(ClickAt(*pause, down ? kDownX : kUpX, bgm ? kBgmY : kSeY), Scene::Pause);
        const Sounds sounds = TakeSystemSounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "cursor"));
    }

    // The mixer volume (0..128) of the one voice that is heard: the music.
    static int HeardVolume()
    {
        // Stays -1 when no channel is playing unpaused; a second such channel fails the check
        // inside the loop.
        int volume = -1;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0) {
                EXPECT_EQ(volume, -1) << "only the music plays";
                volume = Mix_Volume(channel, -1);
            }
        }
        return volume;
    }

    // Maps a 0..255 volume to the mixer's 0..128, rounded: level 5 of 200 is 100, and (100 * 128 +
    // 127) / 255 = 50.
    static int MixerVolume(int volume) { return (volume * MIX_MAX_VOLUME + 127) / 255; }

    std::unique_ptr<fStatePauseMain> pause;
    pStateSetting* settings = nullptr;
};

TEST_F(SettingsPageTest, LevelsStayWithinZeroToTenAndApplyWhenTheirRulesSay)
{
    for (const LevelRow& row : kLevelRows) {
        SCOPED_TRACE(row.name);
        SaveData::bgmLevel = row.savedBgm;
        SaveData::seLevel = row.savedSe;
        // Starting at 10 lets the last checks see whether leaving the page wrote the effect level
        // into SoundTable.
        SoundTable::level = 10;
        OpenSettings();
        EXPECT_EQ(settings->panel.bgmLevel, row.shownBgm);
        EXPECT_EQ(settings->panel.seLevel, row.shownSe);

        int cursorSounds = 0;
        for (const Arrow arrow : row.clicks) {
            cursorSounds += Click(arrow);
        }
        EXPECT_EQ(cursorSounds, row.cursorSounds);
        EXPECT_EQ(settings->panel.bgmLevel, row.finalBgm);
        EXPECT_EQ(settings->panel.seLevel, row.finalSe);
        // The saved music level changes only if a click moved it; otherwise it keeps the raw saved
        // value, so row two's -3 stays -3.
        const bool bgmMoved = row.finalBgm != row.shownBgm;
        EXPECT_EQ(SaveData::bgmLevel, bgmMoved ? row.finalBgm : row.savedBgm) << "the music level is kept at once";
        EXPECT_EQ(SaveData::seLevel, row.savedSe) << "the effect level waits for the page to be left";

        // Leaving the page plays "back" and clears the current page. Only then is the effect level
        // saved and applied, so row two's 14 becomes 10.
        EXPECT_EQ(RightClick(*pause), Scene::Pause);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"back"});
        EXPECT_EQ(pause->currentPage, nullptr);
        EXPECT_EQ(SaveData::seLevel, row.finalSe);
        EXPECT_EQ(SoundTable::level, row.finalSe);
    }
}

// Through one pause: the music follows each click at once, the effect level
// applies when the page is left, and leaving the play saves both.
TEST_F(SettingsPageTest, ThePlayLeftAfterwardsSavesTheLevelsSetDuringThePause)
{
    // Level 5 of volume 200 is heard as 100; each down click takes off a tenth of 200: 80, then
    // 60.
    constexpr int kMusicVolume = 200;
    PlayBGM(1, kMusicVolume);
    SaveData::bgmLevel = 5;
    SaveData::seLevel = 10;
    BGMPlayer::level = 5;
    ApplyBGMVolume();
    OpenSettings();
    EXPECT_EQ(HeardVolume(), MixerVolume(5 * kMusicVolume / 10));

    Click(Arrow::BgmDown);
    EXPECT_EQ(HeardVolume(), MixerVolume(4 * kMusicVolume / 10));
    Click(Arrow::BgmDown);
    EXPECT_EQ(HeardVolume(), MixerVolume(3 * kMusicVolume / 10));
    EXPECT_EQ(BGMPlayer::level, 3);
    // Three clicks take the effect level from 10 to 7, applied when the right click leaves the
    // page.
    for (int click = 0; click < 3; ++click) {
        Click(Arrow::SeDown);
    }
    EXPECT_EQ(RightClick(*pause), Scene::Pause);
    EXPECT_EQ(SoundTable::level, 7);

    // Confirming the return to the title writes the save file; entries 40 and 41 hold the music
    // and effect levels.
    ASSERT_EQ(ClickAt(*pause, kSettingsItemX, kReturnItemY), Scene::Pause);
    EXPECT_EQ(ClickAt(*pause, kYesX, kYesY), Scene::Title);
    std::vector<int> list;
    ASSERT_TRUE(ReadSaveFile(list, SaveDataPath));
    EXPECT_EQ(list[40], 3);
    EXPECT_EQ(list[41], 7);
}

struct IconRow {
    int bgmLevel;
    int seLevel;
};

const IconRow kIconRows[] = {{10, 0}, {3, 7}, {0, 10}, {1, 9}};

TEST_F(SettingsPageTest, EachRowShowsTheIconsOfLevelsOneToItsLevel)
{
    for (int level = 1; level <= 10; ++level) {
        // Ten 14 by 31 red pictures stand in as the level icons 1 to 10.
        WritePicture("Data/SystemFiles/SettingIcon/Volume" + std::to_string(level) + ".png", 14, 31, kIconRed);
    }
    // A standalone page, not one reached through the pause screen.
    pStateSetting page;
    for (const IconRow& row : kIconRows) {
        SCOPED_TRACE(testing::Message() << "levels " << row.bgmLevel << ", " << row.seLevel);
        SaveData::bgmLevel = row.bgmLevel;
        SaveData::seLevel = row.seLevel;
        page.Enter();
        EXPECT_EQ(MoveTo(page, 700, 500), Scene::Settings);
        for (int k = 0; k < 10; ++k) {
            // Level 10's icon is the last, at x 474.
            const int x = 330 + 16 * k + 7;
            EXPECT_EQ(headless::ReadBackBufferPixel(x, 225) == kIconRed, k < row.bgmLevel) << "music icon " << k;
            EXPECT_EQ(headless::ReadBackBufferPixel(x, 285) == kIconRed, k < row.seLevel) << "effect icon " << k;
        }
        // An eleventh slot at x 497 must stay unpainted, even in the row whose music level is 10.
        EXPECT_NE(headless::ReadBackBufferPixel(330 + 16 * 10 + 7, 225), kIconRed);
    }
}

}  // namespace
