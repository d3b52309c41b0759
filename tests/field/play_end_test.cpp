/*
 * Tests how the end of a play records the ending reached and unlocks skills in the save record.
 * Each row of kUnlockRows gives the endings and skills already announced, the ending of this play
 * and the states expected afterwards. Arrange puts the "before" into SaveData, and ExpectRecord
 * checks every ending and skill slot against ExpectedEndingState and ExpectedSkillState. The first
 * test calls RecordFreePlayResult directly. The second runs the same rows through mStateGame's
 * Enter and Update, with the script world ending the play, and then reads the save file back. The
 * third checks that a replay starts with its ending and records nothing.
 */
#include <filesystem>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/g_state_field.h"
#include "field/m_state_game.h"
#include "field/play_result.h"
#include "script/script_variables.h"
#include "script/script_world.h"
#include "shell/save_data.h"
#include "tests/field/field_fixture.h"

namespace {

// One case of the unlock rules; every list holds indices into SaveData's ending or skill state
// arrays, and anything not named is expected to stay locked.
struct UnlockRow {
    const char* name;
    std::initializer_list<int> seenBefore;   // endings already announced (state 2)
    int endingId;                            // reached in this play
    std::initializer_list<int> skillsBefore; // skills already announced (state 2)
    std::initializer_list<int> newSkills;    // skills expected to become 1
    int newEnding;                           // ending expected to become 1, -1 none
};

// Worked case: in "two of 3 4 5 7 unlock skill 2", ending 7 is already announced and ending 3 is
// reached, so ending 3 and skill 2 become new. The first row shows that an earlier announced
// ending still unlocks skill 0 when this play reaches no ending.
const UnlockRow kUnlockRows[] = {
    {"no ending still unlocks from earlier plays", {0}, -1, {}, {0}, -1},
    {"ending 1 unlocks skill 1", {}, 1, {}, {1}, 1},
    {"two of 3 4 5 7 unlock skill 2", {7}, 3, {}, {2}, 3},
    {"one of 3 4 5 7 is not enough", {}, 5, {}, {}, 5},
    {"two of 9 10 11 14 unlock skill 3", {9}, 14, {}, {3}, 14},
    {"skill 4 needs ending 2 and 6", {}, 2, {}, {}, 2},
    {"endings 2 and 6 unlock skill 4", {6}, 2, {}, {4}, 2},
    {"an announced skill stays announced", {0}, 0, {0}, {}, -1},
    {"an ending past the table records nothing", {}, 15, {}, {}, -1},
    {"a negative ending records nothing", {}, -9, {}, {}, -1},
};

// An ending that was already announced stays announced even when this play reaches it again, which
// is why the "announced skill" row expects no new ending.
int ExpectedEndingState(const UnlockRow& row, int ending)
{
    for (const int seen : row.seenBefore) {
        if (seen == ending) {
            return SaveData::kStateAnnounced;
        }
    }
    return ending == row.newEnding ? SaveData::kStateNew : SaveData::kStateLocked;
}

// Announced before wins over newly unlocked, and any skill that neither list names is expected to
// be locked.
int ExpectedSkillState(const UnlockRow& row, int skill)
{
    for (const int before : row.skillsBefore) {
        if (before == skill) {
            return SaveData::kStateAnnounced;
        }
    }
    for (const int unlocked : row.newSkills) {
        if (unlocked == skill) {
            return SaveData::kStateNew;
        }
    }
    return SaveData::kStateLocked;
}

class PlayEndTest : public FieldTest {
protected:
    // The record is reset first because every row of a test reuses the same SaveData globals.
    void Arrange(const UnlockRow& row)
    {
        ResetSaveRecord();
        for (const int ending : row.seenBefore) {
            SaveData::endingStates[ending] = SaveData::kStateAnnounced;
        }
        for (const int skill : row.skillsBefore) {
            SaveData::skillStates[skill] = SaveData::kStateAnnounced;
        }
    }

    // Every slot is checked, not only the ones the row names, so an unlock that should not happen
    // also fails the test.
    static void ExpectRecord(const UnlockRow& row)
    {
        for (int ending = 0; ending < SaveData::kEndingCount; ++ending) {
            EXPECT_EQ(SaveData::endingStates[ending], ExpectedEndingState(row, ending)) << "ending " << ending;
        }
        for (int skill = 0; skill < SaveData::kSkillCount; ++skill) {
            EXPECT_EQ(SaveData::skillStates[skill], ExpectedSkillState(row, skill)) << "skill " << skill;
        }
    }
};

TEST_F(PlayEndTest, FreePlayRecordsTheEndingAndAppliesTheUnlockRules)
{
    for (const UnlockRow& row : kUnlockRows) {
        SCOPED_TRACE(row.name);
        Arrange(row);
        RecordFreePlayResult(row.endingId);
        ExpectRecord(row);
    }
}

// The whole end of a free play as the scenes run it: the play starts, the
// scripts set an ending and end the play, and the game hands the title up
// after writing the save file.
TEST_F(PlayEndTest, AFinishedFreePlaySavesAndReturnsToTheTitle)
{
    mStateGame game(std::make_unique<gStateField>(nullptr));
    for (const UnlockRow& row : kUnlockRows) {
        SCOPED_TRACE(row.name);
        Arrange(row);
        // Seen and announced endings must come from the file at play start.
        WriteSaveRecord();
        // Both values are set nonzero so that the checks after Enter show that the play start
        // clears them, and does not merely find them at zero.
        FieldContext::serialEventBusy = 1;
        ScriptVariables[12] = 1;
        LibraryEndingId = -1;
        FieldStartScene = Scene::FreePlay;

        // The same mStateGame is entered again for every row, so each Enter must undo what the
        // previous row's play left.
        game.Enter();
        EXPECT_EQ(FieldContext::serialEventBusy, 0) << "every play starts with the lock free";
        EXPECT_EQ(ScriptVariables[12], 0);
        EXPECT_EQ(ScriptVariables[80], 0);
        EXPECT_EQ(FieldContext::cameraY, 0);

        game.Update();
        EXPECT_EQ(game.NextScene(), Scene::Game) << "a running play stays";

        // The ending is set before EndPlay; the Update that follows is what records it, writes the
        // file and hands over to the title.
        CurrentScriptWorld()->SetEndingId(row.endingId);
        CurrentScriptWorld()->EndPlay();
        game.Update();
        EXPECT_EQ(game.NextScene(), Scene::Title);
        ExpectRecord(row);

        // Memory is cleared and filled again from the file, so the second ExpectRecord passes only
        // if the record reached the disk.
        ResetSaveRecord();
        std::vector<int> words;
        ASSERT_TRUE(ReadSaveFile(words, SaveDataPath));
        SaveData::Deserialize(words);
        ExpectRecord(row);
    }
}

TEST_F(PlayEndTest, AReplayStartsWithItsEndingAndRecordsNothing)
{
    mStateGame game(std::make_unique<gStateField>(nullptr));
    // An empty row: no ending has been seen and none is reached, so every ending and skill is
    // expected to stay locked.
    const UnlockRow nothing{"", {}, -1, {}, {}, -1};
    Arrange(nothing);
    // A replay of ending 4: the play start puts 1 in script variable 80 and the ending id in 81,
    // and moves the camera to y -80, where a free play uses 0.
    LibraryEndingId = 4;
    FieldStartScene = Scene::Replay;

    game.Enter();
    EXPECT_EQ(ScriptVariables[80], 1);
    EXPECT_EQ(ScriptVariables[81], 4);
    EXPECT_EQ(FieldContext::cameraY, -80);

    CurrentScriptWorld()->SetEndingId(4);
    CurrentScriptWorld()->EndPlay();
    game.Update();
    // A replay goes back to the gallery, and although ending 4 is set, ExpectRecord shows that
    // nothing was recorded.
    EXPECT_EQ(game.NextScene(), Scene::Gallery);
    ExpectRecord(nothing);
    EXPECT_TRUE(std::filesystem::exists(SaveDataPath)) << "a replay saves too";
    // The globals are put back so that later tests start a free play.
    LibraryEndingId = -1;
    FieldStartScene = Scene::FreePlay;
}

}  // namespace
