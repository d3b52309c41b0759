/*
 * Tests the sound table and the two music players against a headless mixer. A list file maps
 * effect ids to loaded handles, and StopPlayingSounds pauses playing effects into
 * SoundTable::paused. Effects and background music reach the mixer at level × volume / 10; the
 * title music ignores the level. All of this state is static and outlives a test, so TearDown puts
 * every field the tests touch back to its starting value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit_session.h"
#include "shell/sound_table.h"
#include "tests/support/mixer_probe.h"
#include "tests/support/temp_dir.h"

namespace {

// Sorted so the check does not depend on the order the pause visits the table. Every paused record
// must carry volume 255.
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
        const std::string wav = mixer_probe::SilentWav(10);
        dir.Write("Data/Sound/a.wav", wav);
        dir.Write("Data/Sound/ spaced.wav", wav);
        dir.Write("Data/BGM/a.wav", wav);
        // Each entry probes one parsing rule: a comment line, a single trailing comma, a leading
        // space kept as part of the name, a file that is absent, and a doubled trailing comma.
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
    // The fixture resets the statics here because a fresh fixture does not reset them.
    void TearDown() override
    {
        SoundTable::table.clear();
        SoundTable::paused.clear();
        BGMPlayer::table.clear();
        BGMPlayer::current = -1;
        BGMPlayer::volume = 0;
        BGMPlayer::level = 10;
        BGMPlayer::fading = false;
        SoundTable::level = 10;
        TitleBGMPlayer::handles[0] = 0;
        TitleBGMPlayer::current = -1;
        TitleBGMPlayer::volume = 0;
        TitleBGMPlayer::fading = false;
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
    // Id 3 with one trailing comma loads. Id 8 with two trailing commas is not entered at all. Id
    // 7 names " a.wav" with its leading space, no such file exists, so it is known but holds -1.
    // Id 2 is simply absent from the list.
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
    // -1 marks a handle that is no longer valid, as opposed to 0 for a valid handle that is not
    // playing.
    EXPECT_EQ(IsSoundHandlePlaying(oldHandle), -1);
    EXPECT_GT(SoundTable::table[1], 0);
}

// The pause records what plays; a sound that failed to load answers -1 to
// the playing test and so is recorded as well.
TEST_F(SoundTableTest, StopPlayingSoundsRecordsWhatPlaysAndStopsIt)
{
    LoadSoundList();
    for (const int id : {1, 3, 200}) {
        // Ids below kFirstLoopSoundId are started once; the rest loop.
        PlaySoundHandle(SoundTable::table[id], id < kFirstLoopSoundId ? PLAY_ONCE : PLAY_LOOPED, 1);
    }
    // The stale entry for id 99 must vanish, which shows the pause rebuilds the list rather than
    // appending to it.
    SoundTable::paused = {{99, 1}};
    StopPlayingSounds();
    EXPECT_EQ(PausedIds(), (std::vector<int>{1, 3, 5, 7, 200}));
    for (const int id : {1, 3, 200}) {
        EXPECT_EQ(IsSoundHandlePlaying(SoundTable::table[id]), 0) << id;
    }

    // 1, 3 and 200 were stopped by the first call, so only the unloaded ids 5 and 7 answer as
    // playing again.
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

using mixer_probe::AtTheMixer;
using mixer_probe::MixVolume;

// The channel a sound handle starts on when played once.
int PlayOnce(int handle)
{
    // Exactly one channel is expected. Returning -1 when none started makes the caller's ASSERT_GE
    // stop the test.
    const std::vector<int> started = mixer_probe::ChannelsStartedBy([&] { PlaySoundHandle(handle, PLAY_ONCE, 1); });
    EXPECT_EQ(started.size(), 1u);
    return started.empty() ? -1 : started[0];
}

TEST_F(SoundTableTest, AnEffectsVolumeReachesTheMixerAtTheLevel)
{
    LoadSoundList();
    const int channel = PlayOnce(SoundTable::table[1]);
    ASSERT_GE(channel, 0);
    struct Case {
        int level;
        int volume;
        int kitVolume;
    };
    // The mixer receives level × volume / 10, truncated. For example, 5 × 255 / 10 = 127.5 becomes
    // 127, 3 × 100 / 10 = 30, and 7 × 1 / 10 = 0.
    const Case cases[] = {{10, 255, 255}, {5, 255, 127}, {0, 255, 0}, {3, 100, 30}, {10, 200, 200}, {7, 1, 0}};
    for (const Case& c : cases) {
        SoundTable::level = c.level;
        SetSoundVolume(c.volume, 1);
        EXPECT_EQ(MixVolume(channel), AtTheMixer(c.kitVolume)) << c.level << " x " << c.volume;
    }
    // The arguments are volume, then id. Id 2 is not in the table, so the mixer keeps 0 from the
    // last case.
    SetSoundVolume(255, 2);   // no such effect: nothing changes
    EXPECT_EQ(MixVolume(channel), AtTheMixer(0));
}

// A new level reaches the effects stopped by the pause; an effect playing
// keeps its volume until a command sets it again.
TEST_F(SoundTableTest, ALevelChangeReachesOnlyThePausedEffects)
{
    LoadSoundList();
    const std::vector<int> paused = {PlayOnce(SoundTable::table[1]), PlayOnce(SoundTable::table[3])};
    StopPlayingSounds();
    const std::vector<int> playing = mixer_probe::ChannelsStartedBy(
        [] { PlaySoundHandle(SoundTable::table[200], PLAY_LOOPED, 1); });
    ASSERT_EQ(playing.size(), 1u);
    // Sets volume 200 for effect 200 at the default level 10, so it reaches the mixer as 200.
    SetSoundVolume(200, 200);

    // The paused channels take the new level at their recorded 255: 5 × 255 / 10 = 127. The
    // playing loop keeps the 200 it was given.
    SetSoundLevel(5);
    EXPECT_EQ(SoundTable::level, 5);
    for (const int channel : paused) {
        EXPECT_FALSE(mixer_probe::Audible(channel));
        EXPECT_EQ(MixVolume(channel), AtTheMixer(127)) << "paused at 255, level 5";
    }
    EXPECT_EQ(MixVolume(playing[0]), AtTheMixer(200));
}

// Every fade step gives the piece level x volume / 10; the title music's
// fade gives its volume as it stands, whatever the music level.
TEST_F(SoundTableTest, MusicFadesAtTheLevelAndTheTitleMusicIgnoresIt)
{
    dir.Write("Data/BGM/BGMList.txt", "10,a.wav\r\n");
    LoadBGMList();
    // At level 3, starting at volume 100 gives 3 × 100 / 10 = 30 at the mixer.
    BGMPlayer::level = 3;
    const std::vector<int> music = mixer_probe::ChannelsStartedBy([] { PlayBGM(10, 100); });
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(MixVolume(music[0]), AtTheMixer(30));

    struct Step {
        int volume;
        int kitVolume;
        bool fading;
    };
    BGMPlayer::fadeStep = 50;
    BGMPlayer::fadeIn = true;
    BGMPlayer::fading = true;
    // Fading in by 50 from 100 goes 150, 200, 250, then clamps at 255. The mixer receives 3 × v /
    // 10, so 45, 60, 75 and 76 (765 / 10). Reaching 255 ends the fade.
    for (const Step& step : {Step{150, 45, true}, Step{200, 60, true}, Step{250, 75, true}, Step{255, 76, false}}) {
        UpdateBGMFade();
        EXPECT_EQ(BGMPlayer::volume, step.volume);
        EXPECT_EQ(BGMPlayer::fading, step.fading) << step.volume;
        EXPECT_EQ(MixVolume(music[0]), AtTheMixer(step.kitVolume)) << step.volume;
    }
    BGMPlayer::fadeStep = 100;
    BGMPlayer::fadeIn = false;
    BGMPlayer::fading = true;
    // Fading out by 100 from 255 goes 155, 55, then clamps at 0: 46, 16, 0 at the mixer. Reaching
    // 0 ends the fade.
    for (const Step& step : {Step{155, 46, true}, Step{55, 16, true}, Step{0, 0, false}}) {
        UpdateBGMFade();
        EXPECT_EQ(BGMPlayer::volume, step.volume);
        EXPECT_EQ(BGMPlayer::fading, step.fading) << step.volume;
        EXPECT_EQ(MixVolume(music[0]), AtTheMixer(step.kitVolume)) << step.volume;
    }
    EXPECT_TRUE(mixer_probe::Audible(music[0])) << "a fade reaching 0 does not stop the piece";
    BGMPlayer::fadeStep = 50;
    BGMPlayer::fadeIn = true;
    // The step moves the volume from 0 to 50, heard at 3 × 50 / 10 = 15.
    UpdateBGMFade();
    EXPECT_EQ(MixVolume(music[0]), AtTheMixer(15));
    StopBGM();
    EXPECT_FALSE(mixer_probe::Audible(music[0]));
    EXPECT_EQ(MixVolume(music[0]), 0) << "the stopped piece is given the volume 0";

    // Starting the title music again while it plays stops it first: one
    // voice plays, at 255 whatever the music level.
    TitleBGMPlayer::handles[0] = LoadSoundHandle("Data/BGM/a.wav", 3, -1);
    TitleBGMPlayer::Start();
    TitleBGMPlayer::Start();
    std::vector<int> title;
    for (const int channel : mixer_probe::Channels()) {
        if (mixer_probe::Audible(channel)) title.push_back(channel);
    }
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(MixVolume(title[0]), AtTheMixer(255));
    TitleBGMPlayer::BeginFadeOut();
    TitleBGMPlayer::UpdateFade();
    // Each title fade step removes 8, so 255 → 247. From 255 it takes 31 steps to reach 7 and a
    // 32nd to clamp to 0.
    EXPECT_EQ(MixVolume(title[0]), AtTheMixer(247));
    int steps = 1;
    while (TitleBGMPlayer::fading && steps < 100) {
        TitleBGMPlayer::UpdateFade();
        ++steps;
    }
    EXPECT_EQ(steps, 32);
    EXPECT_EQ(MixVolume(title[0]), 0);

    // Stop clears current to -1, and every channel checked must end silent at volume 0.
    TitleBGMPlayer::Start();
    TitleBGMPlayer::Stop();
    EXPECT_EQ(TitleBGMPlayer::current, -1);
    for (const int channel : mixer_probe::Channels()) {
        EXPECT_FALSE(mixer_probe::Audible(channel));
        EXPECT_EQ(MixVolume(channel), 0) << "the stopped title music is given the volume 0";
    }
}

}  // namespace
