#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit_session.h"
#include "shell/sound_table.h"
#include "tests/support/temp_dir.h"

namespace {

// Two seconds of 8-bit mono silence at 8 kHz.
std::string SilentWav()
{
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kSamples = 2 * kRate;
    std::string wav;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    put32(36 + kSamples);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);        // PCM
    put16(1);        // mono
    put32(kRate);
    put32(kRate);    // bytes per second
    put16(1);        // block align
    put16(8);        // bits per sample
    wav += "data";
    put32(kSamples);
    wav.append(kSamples, static_cast<char>(0x80));
    return wav;
}

std::vector<int> PausedIds()
{
    std::vector<int> ids;
    for (const PausedSound& sound : SoundTable::paused) {
        EXPECT_EQ(sound.volume, 255);
        ids.push_back(sound.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

class SoundTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kit.Started());
        const std::string wav = SilentWav();
        dir.Write("Data/Sound/a.wav", wav);
        dir.Write("Data/Sound/ spaced.wav", wav);
        dir.Write("Data/BGM/a.wav", wav);
        dir.Write("Data/Sound/SoundFileList.txt",
                  "// effects\r\n"
                  "1,a.wav\r\n"
                  "3,a.wav,\r\n"
                  "6, spaced.wav\r\n"
                  "7, a.wav\r\n"
                  "5,missing.wav\r\n"
                  "8,a.wav,,\r\n"
                  "200,a.wav\r\n");
    }
    void TearDown() override
    {
        SoundTable::table.clear();
        SoundTable::paused.clear();
        BGMPlayer::table.clear();
        BGMPlayer::current = -1;
        BGMPlayer::volume = 0;
    }

    TempGameDir dir;
    KitSession kit;
};

// File names are taken as written; a file that does not load keeps its id
// with the handle -1.
TEST_F(SoundTableTest, TheListMapsIdsToLoadedSounds)
{
    LoadSoundList();
    struct Case {
        int id;
        bool known;
        bool loaded;
    };
    const Case cases[] = {
        {1, true, true}, {3, true, true}, {6, true, true}, {7, true, false},
        {5, true, false}, {8, false, false}, {200, true, true}, {2, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasSound(c.id), c.known) << c.id;
        if (c.known) {
            EXPECT_EQ(SoundTable::table[c.id] > 0, c.loaded) << c.id;
        }
    }

    // Reading the list again releases the handles it held.
    const int oldHandle = SoundTable::table[1];
    LoadSoundList();
    EXPECT_EQ(IsSoundHandlePlaying(oldHandle), -1);
    EXPECT_GT(SoundTable::table[1], 0);
}

// The pause records what plays; a sound that failed to load answers -1 to
// the playing test and so is recorded as well.
TEST_F(SoundTableTest, StopPlayingSoundsRecordsWhatPlaysAndStopsIt)
{
    LoadSoundList();
    for (const int id : {1, 3, 200}) {
        PlaySoundHandle(SoundTable::table[id], id < kFirstLoopSoundId ? PLAY_ONCE : PLAY_LOOPED, 1);
    }
    SoundTable::paused = {{99, 1}};
    StopPlayingSounds();
    EXPECT_EQ(PausedIds(), (std::vector<int>{1, 3, 5, 7, 200}));
    for (const int id : {1, 3, 200}) {
        EXPECT_EQ(IsSoundHandlePlaying(SoundTable::table[id]), 0) << id;
    }

    StopPlayingSounds();
    EXPECT_EQ(PausedIds(), (std::vector<int>{5, 7}));
}

TEST_F(SoundTableTest, MusicStartsAndStops)
{
    LoadBGMList();   // no list: nothing happens
    EXPECT_TRUE(BGMPlayer::table.empty());

    dir.Write("Data/BGM/BGMList.txt", "10,a.wav\r\n");
    LoadBGMList();
    ASSERT_TRUE(HasBGM(10));
    const int handle = BGMPlayer::table[10];

    StopBGM();   // nothing current: nothing happens
    EXPECT_EQ(BGMPlayer::current, -1);

    PlayBGM(10, 100);
    EXPECT_EQ(BGMPlayer::current, 10);
    EXPECT_EQ(BGMPlayer::volume, 100);
    EXPECT_EQ(IsSoundHandlePlaying(handle), 1);

    StopBGM();
    EXPECT_EQ(BGMPlayer::current, -1);
    EXPECT_EQ(BGMPlayer::volume, 0);
    EXPECT_EQ(IsSoundHandlePlaying(handle), 0);
}

}  // namespace
