/*
 * Checks every answer to the pause menu's return confirmation, one row of kConfirmRows at a time.
 * SetUp builds a pause menu and borrows its confirmation page from the menu's page table.
 * OpenConfirmation pauses a play of the row's kind, with music playing and a looping effect
 * stopped, and then opens the page with a click on the menu's return item. Give then sends the
 * row's answer through the fixture's click helpers. The test checks the returned scene, the
 * interface sounds, the save file, the music, the fade and whether the menu answers again, and it
 * restores the shared sound state before the next row.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "platform/headless.h"
#include "screens/f_state_pause_main.h"
#include "screens/p_state_return_title.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/screens/screens_fixture.h"

namespace {

// A point inside the menu's return item. The items differ only in y: the resume click near the end
// of the test uses the same x with y 215.
constexpr int kItemX = 120;
constexpr int kReturnItemY = 275;
// Answer centres: "はい" at (370, 240), "いいえ" at (370, 270), 80 x 30.
constexpr int kAnswerX = 410;
// Centres of the answer boxes: 240 + 30 / 2 = 255 for yes and 270 + 15 = 285 for no. The x of 410
// is 370 + 80 / 2.
constexpr int kYesY = 255;
constexpr int kNoY = 285;
// Slot of the looping effect in SoundTable::table, used by SetUp, OpenConfirmation and the checks
// alike.
constexpr int kEffect = 200;

// Question expected when the paused play is a free play, compared byte for byte with the page's
// shown text.
const std::string kTitleQuestion =
    "\x83^\x83" "C\x83g\x83\x8B\x89\xE6\x96\xCA\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81H";
// Question expected for any other play; here that is a replay.
const std::string kLibraryQuestion =
    "\x83\x89\x83" "C\x83u\x83\x89\x83\x8A\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81H";

// RightClickWithYes presses both buttons over yes in the same frame, to pin down which of the two
// the page obeys.
enum class Answer { Yes, No, RightClick, RightClickWithYes };

// One case: the play that was paused, the answer, the scene returned by the answering frame, and
// the interface sounds that frame starts.
struct ConfirmRow {
    const char* name;
    SceneId playScene;       // the play that was paused
    Answer answer;
    SceneId expected;        // the pause menu's answer
    Sounds sounds;
};

// Yes leaves for Title or Gallery, depending on the play, with no interface sound. Every other
// answer returns Scene::Pause with one back sound.
const ConfirmRow kConfirmRows[] = {
    {"yes after a free play leads to the title", Scene::FreePlay, Answer::Yes, Scene::Title, {}},
    {"yes after a replay leads to the Library", Scene::Replay, Answer::Yes, Scene::Gallery, {}},
    {"no goes back to the menu", Scene::FreePlay, Answer::No, Scene::Pause, {"back"}},
    {"a right click goes back to the menu", Scene::Replay, Answer::RightClick, Scene::Pause, {"back"}},
    {"a right click wins over yes in the same frame", Scene::FreePlay, Answer::RightClickWithYes, Scene::Pause,
     {"back"}},
};

class ReturnConfirmTest : public ScreensTest {
protected:
    // ScreensTest::SetUp clears both sound tables, so the music in BGM slot 1 and the looping
    // effect are added after it. Each WAV file is written before it is loaded.
    void SetUp() override
    {
        ScreensTest::SetUp();
        WriteSound("Data/BGM/music.wav");
        BGMPlayer::table[1] = LoadSoundHandle("Data/BGM/music.wav", 3, -1);
        WriteSound("Data/Sound/loop.wav");
        SoundTable::table[kEffect] = LoadSoundHandle("Data/Sound/loop.wav", 3, -1);
        pause = std::make_unique<fStatePauseMain>();
        // page is borrowed from the menu, which owns it. at() throws if the table has no
        // ReturnConfirm entry, and the cast assumes that entry is a pStateReturnTitle.
        page = static_cast<pStateReturnTitle*>(pause->pageTable.at(Scene::ReturnConfirm).get());
    }

    // A play of the given kind paused with music and a looping effect, and
    // the confirmation opened from the menu.
    void OpenConfirmation(SceneId playScene)
    {
        // The save file is removed so that its existence afterwards shows whether this answer
        // wrote one.
        std::filesystem::remove(SaveDataPath);
        // Both the start scene and the menu's return scene get the row's play kind, so the shown
        // question and the resume target agree with the row.
        FieldStartScene = playScene;
        FieldContext::pauseReturnScene = playScene;
        // Music keeps playing, while the effect is started looped and then stopped. The test later
        // expects exactly one entry in SoundTable::paused and the effect silent.
        PlayBGM(1, 255);
        PlaySoundHandle(SoundTable::table[kEffect], PLAY_LOOPED, 1);
        StopPlayingSounds();
        // Multiplier 8 and brightness 255 act as marks: leaving must turn them into 1 and 0, and
        // staying must keep them.
        ScreenFade::multiplier = 8;
        ScreenFade::SetBrightness(255);
        pause->Enter();
        // The click on the return item keeps the menu in Scene::Pause, starts exactly one enter
        // sound and makes the confirmation the current page.
        ASSERT_EQ(ClickAt(*pause, kItemX, kReturnItemY), Scene::Pause);
        ASSERT_EQ(TakeSystemSounds(), Sounds{"enter"});
        ASSERT_EQ(pause->currentPage, page);
    }

    // Returns the scene given by the frame in which the answer lands.
    SceneId Give(Answer answer)
    {
        switch (answer) {
        case Answer::Yes:
            return ClickAt(*pause, kAnswerX, kYesY);
        case Answer::No:
            return ClickAt(*pause, kAnswerX, kNoY);
        case Answer::RightClick:
            return RightClick(*pause);
        case Answer::RightClickWithYes:
            // The mouse first rests over yes with both buttons up, and that frame's cursor sound
            // is dropped. Both presses are then queued for one frame.
            MoveTo(*pause, kAnswerX, kYesY);
            TakeSystemSounds();
            headless::PushMouseButton(MOUSE_LEFT, true, kAnswerX, kYesY);
            headless::PushMouseButton(MOUSE_RIGHT, true, kAnswerX, kYesY);
            return Frame(*pause);
        }
        // Reached only for a value outside Answer.
        return Scene::Pause;
    }

    std::unique_ptr<fStatePauseMain> pause;
    pStateReturnTitle* page = nullptr;
};

TEST_F(ReturnConfirmTest, YesLeavesThePlayDarkAndSavedNoAndRightClickGoBack)
{
    for (const ConfirmRow& row : kConfirmRows) {
        SCOPED_TRACE(row.name);
        // These levels differ from the reset's 5 and 10, so the save file shows that the current
        // levels were written.
        SaveData::bgmLevel = 3;
        SaveData::seLevel = 6;
        OpenConfirmation(row.playScene);
        EXPECT_EQ(page->shownQuestion->text, row.playScene == Scene::FreePlay ? kTitleQuestion : kLibraryQuestion);

        EXPECT_EQ(Give(row.answer), row.expected);
        EXPECT_EQ(TakeSystemSounds(), row.sounds);
        EXPECT_EQ(pause->currentPage, nullptr) << "the page closes either way";
        EXPECT_EQ(SoundTable::paused.size(), 1u) << "the paused effect is neither replayed nor forgotten";
        EXPECT_EQ(IsSoundHandlePlaying(SoundTable::table[kEffect]), 0);

        // Any scene other than Pause means the play was left.
        const bool left = row.expected != Scene::Pause;
        EXPECT_EQ(std::filesystem::exists(SaveDataPath), left);
        EXPECT_EQ(BGMPlayer::current == -1, left) << "only leaving stops the music";
        EXPECT_EQ(IsSoundHandlePlaying(BGMPlayer::table[1]), left ? 0 : 1);
        EXPECT_EQ(ScreenFade::brightness, left ? 0 : 255);
        EXPECT_EQ(ScreenFade::multiplier, left ? 1 : 8);
        if (left) {
            std::vector<int> list;
            ASSERT_TRUE(ReadSaveFile(list, SaveDataPath));
            EXPECT_EQ(list[40], 3);
            EXPECT_EQ(list[41], 6);
        } else {
            // The menu takes input again at once: its resume item works.
            EXPECT_EQ(ClickAt(*pause, kItemX, 215), row.playScene);
        }
        // The fixture's SetUp runs once per test, not once per row, so the music and the paused
        // list are cleared here for the next row.
        StopBGM();
        SoundTable::paused.clear();
    }
}

}  // namespace
