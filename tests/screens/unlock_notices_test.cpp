/*
 * Checks mStateTitle::BuildUnlockNotices and the NoticeTexts table it draws ids from. A call turns
 * each skill or ending state marked new into a notice id, skills before endings and each in index
 * order. It then marks those states announced in SaveData and writes the save file. In the rows, 1
 * is the state that yields a notice; ids are 10 + k for skill k and 20 + k for ending k.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/m_state_title.h"
#include "screens/notice_texts.h"
#include "shell/save_data.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace {

// Per row, five skill states and fifteen ending states go into SaveData, and the notice ids must
// come out in this order.
struct NoticeRow {
    const char* name;
    std::vector<int> skillStates;    // five
    std::vector<int> endingStates;   // fifteen
    std::vector<int> notices;        // expected, in order
};

// In row one, skill 2 gives id 12, and endings 0 and 4 give 20 and 24.
const NoticeRow kNoticeRows[] = {
    {"skills first, then endings, each in order",
     {0, 0, 1, 0, 0},
     {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {12, 20, 24}},
    {"announced and locked states bring no notice",
     {2, 0, 2, 0, 0},
     {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
     {}},
    {"every new state at once",
     {1, 1, 1, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}},
};

// The title as the game builds it, with the kit running.
class UnlockNoticesTest : public HeadlessKitTest {};

TEST_F(UnlockNoticesTest, NewStatesBecomeNoticesInOrderAndAreAnnouncedOnDisk)
{
    // A game folder with an empty save; the same title object is reused, so notices and cursor
    // must be rebuilt on each call.
    const TempGameDir dir(GameFolder::EmptySave);
    mStateTitle title;
    for (const NoticeRow& row : kNoticeRows) {
        SCOPED_TRACE(row.name);
        // Deleting the save first means the read below sees only the file this call wrote.
        std::filesystem::remove(SaveDataPath);
        for (int k = 0; k < SaveData::kSkillCount; ++k) {
            SaveData::skillStates[k] = row.skillStates[k];
        }
        for (int k = 0; k < SaveData::kEndingCount; ++k) {
            SaveData::endingStates[k] = row.endingStates[k];
        }

        // True exactly when at least one notice was made; the cursor always restarts at the first
        // notice.
        EXPECT_EQ(title.BuildUnlockNotices(), !row.notices.empty());
        EXPECT_EQ(title.notices, row.notices);
        EXPECT_EQ(title.noticeCursor, 0u);
        for (const int notice : title.notices) {
            EXPECT_EQ(NoticeTexts.count(notice), 1u) << notice;
        }

        // Written at every call, with every new state now announced.
        std::vector<int> list;
        ASSERT_TRUE(ReadSaveFile(list, SaveDataPath));
        for (int k = 0; k < SaveData::kSkillCount; ++k) {
            // A new state becomes announced and any other state is left as it was. The file keeps
            // skills at 10 + k and endings at 20 + k, the same offsets as the notice ids.
            const int expected = row.skillStates[k] == SaveData::kStateNew ? SaveData::kStateAnnounced : row.skillStates[k];
            EXPECT_EQ(SaveData::skillStates[k], expected);
            EXPECT_EQ(list[10 + k], expected);
        }
        for (int k = 0; k < SaveData::kEndingCount; ++k) {
            const int expected =
                row.endingStates[k] == SaveData::kStateNew ? SaveData::kStateAnnounced : row.endingStates[k];
            EXPECT_EQ(SaveData::endingStates[k], expected);
            EXPECT_EQ(list[20 + k], expected);
        }
        // The second call finds nothing new, because the first call already marked every state
        // announced.
        EXPECT_FALSE(title.BuildUnlockNotices()) << "each notice shows once";
    }
}

TEST(NoticeTextsTest, EndingNoticesNameTheEndingCountedFromOne)
{
    // Ending texts are compared byte for byte; the number in each is the id minus 19, so 20 gives
    // END1 and 34 gives END15.
    EXPECT_EQ(NoticeTexts.at(20), "Library\x82\xC9\x82\xC4 END1 \x82\xAA\x89\xF0\x95\xFA\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD");
    EXPECT_EQ(NoticeTexts.at(29), "Library\x82\xC9\x82\xC4 END10 \x82\xAA\x89\xF0\x95\xFA\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD");
    EXPECT_EQ(NoticeTexts.at(34), "Library\x82\xC9\x82\xC4 END15 \x82\xAA\x89\xF0\x95\xFA\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD");
    // Five skill notices and fifteen ending notices.
    EXPECT_EQ(NoticeTexts.size(), 20u);
}

}  // namespace
