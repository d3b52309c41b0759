// The main road of the game, played through the real start-up and frame
// loop in a copy of the assembled game folder, driven only by mouse events:
// logo, title, StartGame, a play that ends, the title's notices, Exit; once
// from the plain data folder and once from the same data packed in an archive.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/headless.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "tests/e2e/packed_game_folder.h"
#include "tests/support/mouse_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/title_screen.h"

namespace {

using mouse_player::MousePlayer;
using mouse_player::Screen;
using namespace title_screen;

// Far more frames than the road needs; past it the window is closed so a
// stuck game fails the test instead of hanging it.
constexpr int kFrameBudget = 6000;

// Pixels that differ between two screens, inside or outside a region.  The
// region is a template parameter so the per-pixel test inlines: the scenario
// compares whole screens every frame of a play thousands of frames long.
template <typename Region>
int CountDifferences(const Screen& a, const Screen& b, Region counted)
{
    int differences = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * kScreenWidth + x;
            if (counted(x, y) && a[index] != b[index]) {
                ++differences;
            }
        }
    }
    return differences;
}

// How the copied game folder holds its data.
enum class DataLayout { PlainFolder, PackedArchive };

std::vector<int> ReadSaveList()
{
    std::vector<int> list;
    ReadSaveFile(list, SaveDataPath);
    return list;
}

// The save record's fields as the program starts: a game folder without a
// save file begins from them, so every run restores them first (a run in
// the same process as another would otherwise start from its results).
const std::vector<int> kSaveFieldsAtStart = SaveData::Serialize();

// The same road from the plain data folder and from the data packed into an
// archive, where every list, picture, sound and font comes from the archive.
class MainRoadTest : public ::testing::TestWithParam<DataLayout> {};

TEST_P(MainRoadTest, APlayEndsAndTheTitleAnnouncesItsEnding)
{
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(test_paths::kGameDir) / "Data"))
        << "the game folder is assembled by the build";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SaveData::Deserialize(kSaveFieldsAtStart);
    const TempGameDir game(test_paths::kGameDir);
    if (GetParam() == DataLayout::PackedArchive) {
        packed_game_folder::PackDataFolder(game.Root());
        ASSERT_FALSE(std::filesystem::exists(game.Root() / "Data"));
        ASSERT_TRUE(std::filesystem::exists(game.Root() / "Data.DXA"));
        unsetenv("VELMIRAN_ARCHIVE_KEY");   // the game's own key string reads it
    }

    enum class Stage { Logo, Menu, Playing, Notices, Exiting };
    Stage stage = Stage::Logo;
    MousePlayer player(kFrameBudget);
    Screen titleMenu;
    Screen previous;
    int framesAwayFromTitle = 0;
    std::vector<Screen> noticeScreens;
    Screen menuAfterNotices;

    // The logo runs 257 frames and the title then fades in at once; frame
    // 300 is well inside the menu.
    constexpr int kMenuFrame = 300;
    player.step = [&] {
        const Screen screen = headless::ReadBackBuffer();
        switch (stage) {
        case Stage::Logo:
            if (player.Frame() == kMenuFrame) {
                titleMenu = screen;
                player.Click(kStartGameX, kStartGameY);
                stage = Stage::Menu;
            }
            break;
        case Stage::Menu:
            stage = Stage::Playing;
            break;
        case Stage::Playing:
            // The title is back once its whole background shows again,
            // after the fade in; the notices follow in the next frame.
            if (!SameTitleBackground(screen, titleMenu)) {
                ++framesAwayFromTitle;
            } else if (framesAwayFromTitle > 0 && screen == previous) {
                stage = Stage::Notices;
            }
            break;
        case Stage::Notices:
            if (CountDifferences(screen, titleMenu, InNotice) == 0) {
                menuAfterNotices = screen;
                player.Click(kExitX, kExitY);
                stage = Stage::Exiting;
            } else {
                noticeScreens.push_back(screen);
                player.Click(kIdleX, kIdleY);
            }
            break;
        case Stage::Exiting:
            break;
        }
        previous = screen;
    };

    const int exitCode = mouse_player::PlayGame(player);

    EXPECT_EQ(exitCode, 0);
    ASSERT_LT(player.Frame(), kFrameBudget) << "the road did not reach Exit";
    EXPECT_EQ(stage, Stage::Exiting);
    EXPECT_GT(framesAwayFromTitle, 200) << "the play ran for a while";

    // Skill 0 (its rule is ending 0) and END1: two notices, one at a time,
    // each showing its own text in the notice window.
    ASSERT_EQ(noticeScreens.size(), 2u);
    EXPECT_GT(CountDifferences(noticeScreens[0], titleMenu, InNotice), 0);
    EXPECT_GT(CountDifferences(noticeScreens[0], noticeScreens[1], InNotice), 0);
    EXPECT_EQ(CountDifferences(menuAfterNotices, titleMenu, [](int, int) { return true; }), 0)
        << "the menu after the notices looks as before the play";

    const std::vector<int> save = ReadSaveList();
    ASSERT_EQ(save.size(), SaveData::kListSize);
    EXPECT_EQ(save[0], 1);
    EXPECT_EQ(save[1], 0);
    EXPECT_EQ(save[2], 0);
    for (int skill = 0; skill < SaveData::kSkillCount; ++skill) {
        EXPECT_EQ(save[10 + skill], skill == 0 ? SaveData::kStateAnnounced : SaveData::kStateLocked) << skill;
    }
    for (int ending = 0; ending < SaveData::kEndingCount; ++ending) {
        EXPECT_EQ(save[20 + ending], ending == 0 ? SaveData::kStateAnnounced : SaveData::kStateLocked) << ending;
    }
    EXPECT_EQ(save[40], 5);
    EXPECT_EQ(save[41], 10);
}

INSTANTIATE_TEST_SUITE_P(DataLayouts, MainRoadTest,
                         ::testing::Values(DataLayout::PlainFolder, DataLayout::PackedArchive),
                         [](const ::testing::TestParamInfo<DataLayout>& info) {
                             return info.param == DataLayout::PlainFolder ? "PlainFolder" : "PackedArchive";
                         });

}  // namespace
