// Sound handles on the dummy audio driver.  SDL_mixer's own channel state
// shows how many voices a sound holds and whether they are paused.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/kit.h"
#include "tests/platform/sound_samples.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave: long enough that
// nothing ends by itself while a test looks at it.
std::string MakeWav(int seconds)
{
    constexpr std::uint32_t kRate = 22050;
    // At 22050 samples a second, 30 seconds is 661500 samples, or 1323000 data bytes.
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
    std::string bytes;
    // Both writers append low byte first, the little-endian order WAV stores numbers in.
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i)); };
    auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes += static_cast<char>(v >> (8 * i)); };
    bytes += "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    put32(36 + samples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);               // PCM
    put16(1);               // mono
    put32(kRate);
    // Byte rate and then block align for 16-bit mono, 2 bytes per sample.
    put32(kRate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(samples * 2);
    // The level flips every 25 samples, a period of 50 or 441 Hz; -800 is stored as its 16-bit
    // two's complement.
    for (std::uint32_t i = 0; i < samples; ++i) put16(static_cast<std::uint16_t>((i / 25) % 2 ? 800 : -800));
    return bytes;
}

std::vector<int> ChannelsWhere(bool (*test)(int channel))
{
    std::vector<int> channels;
    // Mix_AllocateChannels(-1) reports the channel count without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (test(channel)) channels.push_back(channel);
    }
    return channels;
}

std::vector<int> PausedChannels()
{
    return ChannelsWhere([](int c) { return Mix_Playing(c) != 0 && Mix_Paused(c) != 0; });
}

std::vector<int> RunningChannels()
{
    return ChannelsWhere([](int c) { return Mix_Playing(c) != 0 && Mix_Paused(c) == 0; });
}

class SoundTest : public HeadlessKitTest {
protected:
    void SetUp() override
    {
        HeadlessKitTest::SetUp();
        wav_ = dir_.Write("long.wav", MakeWav(30));
        // Three buffers let up to three voices of this sound play at once; the 30-second file
        // keeps them running while a test looks.
        sound_ = LoadSoundHandle(wav_.c_str(), 3, -1);
        ASSERT_GT(sound_, 0);
    }

    TempDir dir_;
    std::string wav_;
    int sound_ = -1;
};

TEST_F(SoundTest, WavOggAndMp3DecodeAndBrokenFilesGiveNoHandle)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"tone.wav", MakeWav(1), true},
        {"tone.ogg", std::string(reinterpret_cast<const char*>(kToneOgg), kToneOggSize), true},
        {"tone.mp3", std::string(reinterpret_cast<const char*>(kToneMp3), kToneMp3Size), true},
        {"noise.wav", "RIFF and then nothing a decoder could use", false},
        {"empty.ogg", "", false},
        {"half.ogg", std::string(reinterpret_cast<const char*>(kToneOgg), 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int handle = LoadSoundHandle(dir_.Write(c.name, c.bytes).c_str(), 3, -1);
        if (!c.loads) {
            EXPECT_EQ(handle, -1);
            continue;
        }
        ASSERT_GT(handle, 0);
        // A looped play is still running when checked; only the check after the loop shows that
        // the delete stopped it.
        EXPECT_EQ(PlaySoundHandle(handle, PLAY_LOOPED, 1), 0);
        EXPECT_EQ(IsSoundHandlePlaying(handle), 1);
        EXPECT_EQ(DeleteKitHandle(handle), 0);
    }
    EXPECT_EQ(LoadSoundHandle(dir_.Path("missing.wav").c_str(), 3, -1), -1);
    EXPECT_TRUE(RunningChannels().empty()) << "deleting a sound silences it";
}

TEST_F(SoundTest, OverlapsUpToItsBuffersThenStopsAndResumesTheSameVoices)
{
    EXPECT_EQ(IsSoundHandlePlaying(sound_), 0);
    for (int play = 1; play <= 5; ++play) {
        ASSERT_EQ(PlaySoundHandle(sound_, PLAY_ONCE, 1), 0);
        // Plays past the third add no voice: after five plays, three run.
        EXPECT_EQ(RunningChannels().size(), static_cast<std::size_t>(std::min(play, 3))) << "play " << play;
    }
    EXPECT_EQ(IsSoundHandlePlaying(sound_), 1);

    const std::vector<int> voices = RunningChannels();
    // Stop pauses the voices rather than halting them, so the same channel numbers come back as
    // paused.
    ASSERT_EQ(StopSoundHandle(sound_), 0);
    EXPECT_EQ(IsSoundHandlePlaying(sound_), 0);
    EXPECT_EQ(PausedChannels(), voices) << "stopped voices keep their place";

    // A last argument of 0 resumes the paused voices; 1 plays from the top.
    ASSERT_EQ(PlaySoundHandle(sound_, PLAY_ONCE, 0), 0);
    EXPECT_EQ(IsSoundHandlePlaying(sound_), 1);
    EXPECT_EQ(RunningChannels(), voices) << "resumed, not started again";
    EXPECT_TRUE(PausedChannels().empty());

    EXPECT_EQ(PlaySoundHandle(sound_, PLAY_LOOPED, 0), 0);
    EXPECT_EQ(RunningChannels(), voices) << "a sound that plays is not restarted";

    // Playing from the top after a stop forgets the stopped voices.
    StopSoundHandle(sound_);
    ASSERT_EQ(PlaySoundHandle(sound_, PLAY_LOOPED, 1), 0);
    EXPECT_EQ(RunningChannels().size(), 1u);
    EXPECT_TRUE(PausedChannels().empty());
}

TEST_F(SoundTest, VolumeAppliesToPlayingAndLaterVoices)
{
    const struct {
        int volume;
        int mixVolume;
    } cases[] = {{255, MIX_MAX_VOLUME}, {128, 64}, {1, 1}, {0, 0}, {300, MIX_MAX_VOLUME}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        // Sets the volume while a voice plays, then stops and plays from the top to check that a
        // new voice takes the same volume.
        PlaySoundHandle(sound_, PLAY_ONCE, 1);
        ASSERT_EQ(SetSoundHandleVolume(c.volume, sound_), 0);
        for (const int channel : RunningChannels()) EXPECT_EQ(Mix_Volume(channel, -1), c.mixVolume);
        StopSoundHandle(sound_);
        PlaySoundHandle(sound_, PLAY_ONCE, 1);
        const std::vector<int> later = RunningChannels();
        ASSERT_EQ(later.size(), 1u);
        EXPECT_EQ(Mix_Volume(later[0], -1), c.mixVolume);
    }
}

TEST_F(SoundTest, BadAndDeletedHandlesAreRefused)
{
    PlaySoundHandle(sound_, PLAY_LOOPED, 1);
    ASSERT_EQ(DeleteKitHandle(sound_), 0);
    EXPECT_TRUE(RunningChannels().empty());
    // Loaded from the same file after the delete; a call that reached it would start a voice and
    // fail the last check.
    const int other = LoadSoundHandle(wav_.c_str(), 1, -1);
    ASSERT_GT(other, 0);
    for (const int handle : {sound_, -1, 0, 4242}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(IsSoundHandlePlaying(handle), -1);
        EXPECT_EQ(PlaySoundHandle(handle, PLAY_ONCE, 1), -1);
        EXPECT_EQ(StopSoundHandle(handle), -1);
        EXPECT_EQ(SetSoundHandleVolume(255, handle), -1);
        EXPECT_EQ(DeleteKitHandle(handle), -1);
    }
    EXPECT_TRUE(RunningChannels().empty()) << "nothing reached the live sound";
}

}  // namespace
