// The whole game from a fresh save, played as a player would in one run of
// the program: fifteen plays at speed 32 that unlock every skill and reach
// every ending, each ability switched on as soon as its countdown shows, the
// title's notices after each play; then every ending replayed from the
// gallery, and Exit.  Facts come from the screen and the save file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/save_data.h"
#include "tests/e2e/road_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

using road::AbilityTiming;
using road::PlayRecord;
using road::RoadPlayer;
using road::TitleVisit;

// One play of the campaign.  Abilities: 0 traffic light, 1 level crossing,
// 2 traffic jam, 3 occupied shop toilet, 4 pedestrian signal.  The endings
// follow the scripts' routes; the unlocks follow the rules: skill 0 with
// END1, skill 1 with END2, skill 2 with two of END4, END5, END6 and END8,
// skill 3 with two of END10, END11, END12 and END15, skill 4 with END3 and
// END7.
struct CampaignPlay {
    std::vector<int> abilities;
    int ending;                    // id 0..14, shown as END id + 1
    std::vector<int> newSkills;    // announced on the title after it
};

const CampaignPlay kCampaign[] = {
    {{}, 0, {0}},              // no delay: home at 95 %
    {{0}, 1, {1}},             // red light: home at 110 %
    {{1}, 7, {}},              // level crossing: the park's toilet after the queue
    {{0, 1}, 4, {2}},          // both bus delays: the vacant lot
    {{2}, 9, {}},              // jam, off at the shops: the store's toilet is free
    {{0, 1, 2}, 14, {3}},      // jam after both delays: stuck on the bus
    {{2, 3}, 6, {}},           // store toilet occupied, on to the park in time
    {{0, 2, 3}, 2, {4}},       // occupied after the red light: the run home
    {{1, 2, 4}, 3, {}},        // a third delay at the shop crossing: frozen in the street
    {{0, 1, 4}, 5, {}},        // both delays and the crossroads light: short of the lot's grass
    {{1, 4}, 8, {}},           // crossing and crossroads light: short of the park's toilet
    {{1, 2, 3}, 10, {}},       // occupied after the crossing: the door opens in time
    {{1, 2, 3, 4}, 11, {}},    // occupied after three delays: waiting by the magazines
    {{0, 2}, 12, {}},          // free toilet after the red light: too shy to go in
    {{1, 2}, 13, {}},          // free toilet after the crossing: the rush to the till
};
constexpr int kPlays = static_cast<int>(std::size(kCampaign));

// A play at speed 32 takes a few hundred frames; one left at speed 1 would
// take thousands.
constexpr int kPlayFrames = 1200;
// The whole road takes about 5400 frames.
constexpr int kFrameBudget = 9000;

// The notice text begins "スキル「" for a skill and "Library" for an ending:
// its first 50 pixels tell the two kinds apart.
constexpr int kNoticePrefixWidth = 50;
constexpr int kNoticeTextWidth = road::kNoticeText.right - road::kNoticeText.left;

std::vector<std::uint32_t> NoticePrefix(const road::Screen& notice)
{
    std::vector<std::uint32_t> prefix;
    for (std::size_t row = 0; row < notice.size() / kNoticeTextWidth; ++row) {
        const auto begin = notice.begin() + static_cast<std::ptrdiff_t>(row * kNoticeTextWidth);
        prefix.insert(prefix.end(), begin, begin + kNoticePrefixWidth);
    }
    return prefix;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The states the save file holds after the title has announced plays 0..last.
std::vector<int> AnnouncedAfter(int last, bool skills)
{
    std::vector<int> states(skills ? SaveData::kSkillCount : SaveData::kEndingCount, SaveData::kStateLocked);
    for (int play = 0; play <= last; ++play) {
        if (skills) {
            for (const int skill : kCampaign[play].newSkills) {
                states[skill] = SaveData::kStateAnnounced;
            }
        } else {
            states[kCampaign[play].ending] = SaveData::kStateAnnounced;
        }
    }
    return states;
}

bool Subset(const std::set<std::uint64_t>& part, const std::set<std::uint64_t>& whole)
{
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

TEST(CampaignTest, FifteenPlaysUnlockEverythingAndEveryReplayPlaysItsEnding)
{
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(test_paths::kGameDir) / "Data"))
        << "the game folder is assembled by the build";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const TempGameDir game(test_paths::kGameDir);
    const std::filesystem::path savePath = game.Root() / SaveDataPath;

    RoadPlayer road(kFrameBudget, true);
    std::vector<PlayRecord> plays(kPlays);
    std::vector<TitleVisit> visits(kPlays);
    std::vector<std::vector<int>> saves(kPlays);
    std::vector<PlayRecord> replays(SaveData::kEndingCount);
    std::vector<bool> replaySaveKept(SaveData::kEndingCount, false);
    std::string announcedSave;

    road.SkipLogo();
    road.ReadTitle(nullptr);
    for (int play = 0; play < kPlays; ++play) {
        road.Play(kCampaign[play].abilities, AbilityTiming::AtCountdown, &plays[play]);
        road.ReadTitle(&visits[play]);
        road.Then([&, play] { ReadSaveFile(saves[play], SaveDataPath); });
    }
    road.OpenLibrary();
    road.Then([&] { announcedSave = ReadBytes(savePath); });
    for (int ending = 0; ending < SaveData::kEndingCount; ++ending) {
        road.Replay(ending, &replays[ending]);
        road.Then([&, ending] { replaySaveKept[ending] = ReadBytes(savePath) == announcedSave; });
    }
    road.LeaveLibrary();
    road.Exit();

    EXPECT_EQ(road.Run(), 0);
    ASSERT_TRUE(road.Finished()) << "the road stopped after frame " << road.Frames();

    std::vector<std::uint32_t> skillPrefix;
    std::vector<std::uint32_t> endingPrefix;
    std::vector<road::Screen> allNotices;
    for (int play = 0; play < kPlays; ++play) {
        const CampaignPlay& row = kCampaign[play];
        SCOPED_TRACE("play " + std::to_string(play + 1) + ", END" + std::to_string(row.ending + 1));
        std::vector<int> switched = plays[play].switched;
        std::sort(switched.begin(), switched.end());
        EXPECT_EQ(switched, row.abilities) << "every ability of the play showed its countdown";
        EXPECT_LT(plays[play].frames, kPlayFrames);

        // The new skills, in skill order, then the ending.
        const std::vector<road::Screen>& notices = visits[play].notices;
        ASSERT_EQ(notices.size(), row.newSkills.size() + 1);
        for (std::size_t i = 0; i < notices.size(); ++i) {
            const bool skill = i < row.newSkills.size();
            std::vector<std::uint32_t>& prefix = skill ? skillPrefix : endingPrefix;
            if (prefix.empty()) {
                prefix = NoticePrefix(notices[i]);
            }
            EXPECT_EQ(NoticePrefix(notices[i]), prefix) << "notice " << i << (skill ? " of a skill" : " of the ending");
            allNotices.push_back(notices[i]);
        }

        ASSERT_EQ(saves[play].size(), SaveData::kListSize);
        const std::vector<int> skills(saves[play].begin() + 10, saves[play].begin() + 10 + SaveData::kSkillCount);
        const std::vector<int> endings(saves[play].begin() + 20, saves[play].begin() + 20 + SaveData::kEndingCount);
        EXPECT_EQ(skills, AnnouncedAfter(play, true));
        EXPECT_EQ(endings, AnnouncedAfter(play, false));
    }
    EXPECT_NE(skillPrefix, endingPrefix);
    for (std::size_t a = 0; a < allNotices.size(); ++a) {
        for (std::size_t b = a + 1; b < allNotices.size(); ++b) {
            EXPECT_NE(allNotices[a], allNotices[b]) << "notices " << a << " and " << b << " read alike";
        }
    }

    // Each replay shows the lines its ending showed in the play that reached
    // it, and not only lines of another ending's play.
    for (int ending = 0; ending < SaveData::kEndingCount; ++ending) {
        SCOPED_TRACE("replay of END" + std::to_string(ending + 1));
        const auto reached = std::find_if(std::begin(kCampaign), std::end(kCampaign),
                                          [ending](const CampaignPlay& row) { return row.ending == ending; });
        ASSERT_NE(reached, std::end(kCampaign));
        const int play = static_cast<int>(reached - std::begin(kCampaign));
        EXPECT_LT(replays[ending].frames, kPlayFrames);
        EXPECT_FALSE(replays[ending].heroineLines.empty());
        EXPECT_TRUE(Subset(replays[ending].heroineLines, plays[play].heroineLines));
        for (int other = 0; other < kPlays; ++other) {
            if (other != play) {
                EXPECT_FALSE(Subset(replays[ending].heroineLines, plays[other].heroineLines))
                    << "also shown by play " << other + 1;
            }
        }
        EXPECT_TRUE(replaySaveKept[ending]) << "the save file changed";
    }
    EXPECT_EQ(ReadBytes(savePath), announcedSave) << "Exit saved the same record";
}

}  // namespace
