// Where the shipped scripts lead for every choice of abilities: each of the
// 32 on/off combinations of the five abilities played at speed 32, with
// every skill unlocked and the abilities switched on in the first frames of
// the play, ends at the ending the scripts' design gives for it; and a few
// of those roads again from the data packed into Data.DXA in each wide code
// page.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/save_data.h"
#include "tests/e2e/packed_game_folder.h"
#include "tests/e2e/road_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

using road::AbilityTiming;
using road::PlayRecord;
using road::RoadPlayer;
using road::TitleVisit;

// Abilities as letters, '-' when off: L traffic light, C level crossing,
// J traffic jam, T occupied shop toilet, P pedestrian signal.
constexpr char kAbilityLetters[] = "LCJTP";

struct Route {
    const char* abilities;
    int end;   // END1 .. END15
};

// The bus delays (L adds 1, C adds 2) choose the way home; the jam sends her
// off at the shops unless both delays came first (stuck on the bus); the
// pedestrian light adds one more delay, and at the shop the occupied toilet
// turns her to the park, home or a wait.  data/README.md tells the routes.
const Route kRoutes[] = {
    {"-----", 1},  {"L----", 2},  {"-C---", 8},  {"LC---", 5},
    {"---T-", 1},  {"L--T-", 2},  {"-C-T-", 8},  {"LC-T-", 5},
    {"----P", 2},  {"L---P", 3},  {"-C--P", 9},  {"LC--P", 6},
    {"---TP", 2},  {"L--TP", 3},  {"-C-TP", 9},  {"LC-TP", 6},
    {"--J--", 10}, {"L-J--", 13}, {"-CJ--", 14}, {"LCJ--", 15},
    {"--JT-", 7},  {"L-JT-", 3},  {"-CJT-", 11}, {"LCJT-", 15},
    {"--J-P", 13}, {"L-J-P", 14}, {"-CJ-P", 4},  {"LCJ-P", 15},
    {"--JTP", 3},  {"L-JTP", 11}, {"-CJTP", 12}, {"LCJTP", 15},
};
constexpr int kRoutesPerRun = 8;

std::vector<int> Abilities(const char* letters)
{
    std::vector<int> abilities;
    for (int k = 0; k < SaveData::kSkillCount; ++k) {
        if (letters[k] == kAbilityLetters[k]) {
            abilities.push_back(k);
        }
    }
    return abilities;
}

constexpr int kPlayFrames = 1200;
// Eight plays and their title visits take about 2700 frames.
constexpr int kFrameBudget = 5000;

// A save with every skill announced and no ending seen: every icon can be
// switched, and the one ending a play reaches is the only one on record.
std::vector<int> SaveWithEverySkill()
{
    std::vector<int> list = SaveData::Serialize();
    for (int k = 0; k < SaveData::kSkillCount; ++k) {
        list[10 + k] = SaveData::kStateAnnounced;
    }
    for (int k = 0; k < SaveData::kEndingCount; ++k) {
        list[20 + k] = SaveData::kStateLocked;
    }
    return list;
}

// The endings on record in the save file, as END numbers.
std::vector<int> EndingsOnRecord()
{
    std::vector<int> list;
    std::vector<int> ends;
    if (ReadSaveFile(list, SaveDataPath)) {
        for (int k = 0; k < SaveData::kEndingCount; ++k) {
            if (list[20 + k] != SaveData::kStateLocked) {
                ends.push_back(k + 1);
            }
        }
    }
    return ends;
}

// Plays the routes one after another in one run of the program, from the
// game folder as it stands, and checks where each ends.
void PlayRoutes(const std::vector<Route>& routes)
{
    const std::vector<int> everySkill = SaveWithEverySkill();
    ASSERT_TRUE(WriteSaveFile(everySkill, SaveDataPath));

    const std::size_t count = routes.size();
    RoadPlayer road(kFrameBudget, false);
    std::vector<PlayRecord> plays(count);
    std::vector<TitleVisit> visits(count);
    std::vector<std::vector<int>> reached(count);
    road.SkipLogo();
    road.ReadTitle(nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        // Each play starts from the same record: the icons read it anew.
        road.Then([&] { WriteSaveFile(everySkill, SaveDataPath); });
        road.Play(Abilities(routes[i].abilities), AbilityTiming::AtStart, &plays[i]);
        road.ReadTitle(&visits[i]);
        road.Then([&, i] { reached[i] = EndingsOnRecord(); });
    }
    road.Exit();

    EXPECT_EQ(road.Run(), 0);
    ASSERT_TRUE(road.Finished()) << "the road stopped after frame " << road.Frames();
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(routes[i].abilities);
        EXPECT_EQ(reached[i], std::vector<int>{routes[i].end});
        EXPECT_EQ(visits[i].notices.size(), 1u) << "the ending's notice alone";
        EXPECT_LT(plays[i].frames, kPlayFrames);
    }
}

void StartHeadless()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool GameFolderAssembled()
{
    return std::filesystem::exists(std::filesystem::path(test_paths::kGameDir) / "Data");
}

// Eight routes a run, so that the table plays in four programs side by side.
class RouteTableTest : public ::testing::TestWithParam<int> {};

TEST_P(RouteTableTest, EveryChoiceOfAbilitiesEndsWhereTheScriptsLead)
{
    ASSERT_TRUE(GameFolderAssembled()) << "the game folder is assembled by the build";
    StartHeadless();
    const TempGameDir game(test_paths::kGameDir);
    const int first = GetParam();
    PlayRoutes(std::vector<Route>(kRoutes + first, kRoutes + first + kRoutesPerRun));
}

// The same roads from the data packed into Data.DXA with its names in a
// wide code page: every list, picture, sound, font and event file comes
// from the archive, and the plays end as they do from the plain folder.
class PackedRouteTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PackedRouteTest, RoutesFromAnArchiveEndAsFromThePlainFolder)
{
    ASSERT_TRUE(GameFolderAssembled()) << "the game folder is assembled by the build";
    StartHeadless();
    const TempGameDir game(test_paths::kGameDir);
    packed_game_folder::PackDataFolder(game.Root(), GetParam());
    ASSERT_FALSE(std::filesystem::exists(game.Root() / "Data"));
    // Routes through every part of the town: home, the park, the lot, the
    // shops and the bus.
    PlayRoutes({{"L----", 2}, {"-C--P", 9}, {"LC---", 5}, {"-CJTP", 12}, {"LCJ--", 15}});
}

INSTANTIATE_TEST_SUITE_P(WideCodePages, PackedRouteTest, ::testing::Values(1200u, 1201u, 32766u, 32767u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "CodePage" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Routes, RouteTableTest, ::testing::Range(0, 32, kRoutesPerRun),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param + 1);
                         });

}  // namespace
