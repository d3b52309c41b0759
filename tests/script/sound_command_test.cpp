// The sound commands over the real kit: what each frame of "<snd>",
// "<sndloop>" and "<bgm>" leaves at the mixer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/command_creators.h"
#include "script/event_file_loader.h"
#include "shell/kit.h"
#include "shell/sound_table.h"
#include "tests/support/headless_kit.h"
#include "tests/support/mixer_probe.h"
#include "tests/support/temp_dir.h"

namespace {

using mixer_probe::AtTheMixer;
using mixer_probe::Audible;
using mixer_probe::Channels;
using mixer_probe::ChannelsStartedBy;
using mixer_probe::MixVolume;

// Splits one script line into the shared CommandTokens and builds commands from them; it expects
// exactly one and returns the first, or null when none was made.
std::shared_ptr<CommandBase> Make(const std::string& line)
{
    SplitCommandLine(line);
    std::vector<std::shared_ptr<CommandBase>> made;
    CreateCommands(CommandTokens, made);
    EXPECT_EQ(made.size(), 1u) << line;
    return made.empty() ? nullptr : made[0];
}

class SoundCommandTest : public ::testing::Test {
protected:
    // The kit starts before any sound is loaded into it.
    void SetUp() override
    {
        ASSERT_TRUE(headless_kit::Start());
        RegisterCommandCreators();
        CommandSpeed = 1;
        // The same silent wave serves both lists.
        const std::string wav = mixer_probe::SilentWav(10);
        dir.Write("Data/Sound/a.wav", wav);
        // Two numbers per list name the same file, so sounds 1 and 200 and pieces 10 and 11 all
        // exist after the loads.
        dir.Write("Data/Sound/SoundFileList.txt", "1,a.wav\r\n200,a.wav\r\n");
        dir.Write("Data/BGM/a.wav", wav);
        dir.Write("Data/BGM/BGMList.txt", "10,a.wav\r\n11,a.wav\r\n");
        LoadSoundList();
        LoadBGMList();
    }
    // The tables and settings are shared statics, so they go back to these values for the next
    // test: effects on, level 10, no current piece, no fade.
    void TearDown() override
    {
        SoundTable::table.clear();
        SoundTable::inGameEffects = true;
        SoundTable::level = 10;
        BGMPlayer::table.clear();
        BGMPlayer::current = -1;
        BGMPlayer::volume = 0;
        BGMPlayer::level = 10;
        BGMPlayer::fading = false;
        headless_kit::Stop();
    }

    TempGameDir dir;
};

// The volume is set either way; the effect plays only while in-game
// effects are on (speeds 1 and 2).
TEST_F(SoundCommandTest, AnEffectPlaysOnlyWhileInGameEffectsAreOn)
{
    // At level 5 a volume is halved at the mixer: 200 becomes 100.
    SoundTable::level = 5;
    const int handle = SoundTable::table[1];
    for (const bool effectsOn : {false, true}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        // Reset to full on each pass so the volume read afterwards comes from the command alone.
        SetSoundHandleVolume(255, handle);
        SoundTable::inGameEffects = effectsOn;
        // Plays sound 1 at volume 200 and finishes on the same frame.
        const auto command = Make("<snd>,1,200");
        bool finished = false;
        const std::vector<int> started = ChannelsStartedBy([&] { finished = command->Execute(); });
        EXPECT_TRUE(finished);
        ASSERT_EQ(started.size(), effectsOn ? 1u : 0u);
        // With effects off nothing started, so the handle is played here by hand to read the
        // volume the command still set.
        const std::vector<int> heard =
            effectsOn ? started : ChannelsStartedBy([&] { PlaySoundHandle(handle, PLAY_ONCE, 1); });
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(MixVolume(heard[0]), AtTheMixer(100)) << "200 at level 5";
    }
}

// The loop starts on the first frame, whatever the in-game effects say, and
// its volume moves by the rate every frame; it ends on the step that leaves
// 0..255, stopping the sound below 0 and leaving it playing above 255.
TEST_F(SoundCommandTest, ALoopRampsItsVolumeAndStopsBelowZero)
{
    struct Frame {
        // Expected volume after level scaling, the value AtTheMixer converts.
        int kitVolume;
        bool finished;
        bool audible;
    };
    struct Case {
        const char* line;
        int level;
        std::vector<Frame> frames;
    };
    // Traced: start 100 with rate 50 gives 150, 200 and 250, then 300 leaves 0..255, so that frame
    // clamps to 255 and finishes. At level 5 each value is halved and rounded down, so 255 gives
    // 127. Start 5 with rate -5 reaches 0 and plays on, and the next step to -5 finishes and stops
    // it.
    const Case cases[] = {
        {"<sndloop>,200,100,0,50", 10, {{150, false, true}, {200, false, true}, {250, false, true}, {255, true, true}}},
        {"<sndloop>,200,100,0,50", 5, {{75, false, true}, {100, false, true}, {125, false, true}, {127, true, true}}},
        {"<sndloop>,200,250,0,5", 10, {{255, false, true}, {255, true, true}}},
        {"<sndloop>,200,5,0,-5", 10, {{0, false, true}, {0, true, false}}},
    };
    // Off for every case, to show the loop starts regardless of the effects setting.
    SoundTable::inGameEffects = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " at level " + std::to_string(c.level));
        LoadSoundList();   // a fresh handle, silent
        SoundTable::level = c.level;
        const auto command = Make(c.line);
        std::vector<int> loop;
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            const Frame& expected = c.frames[frame];
            bool finished = false;
            const std::vector<int> started = ChannelsStartedBy([&] { finished = command->Execute(); });
            // The loop's channel is taken from the first frame; later frames start none, so the
            // size check below keeps proving that exactly one was started.
            if (frame == 0) {
                loop = started;
            }
            ASSERT_EQ(loop.size(), 1u);
            EXPECT_EQ(finished, expected.finished) << "frame " << frame + 1;
            EXPECT_EQ(Audible(loop[0]), expected.audible) << "frame " << frame + 1;
            EXPECT_EQ(MixVolume(loop[0]), AtTheMixer(expected.kitVolume)) << "frame " << frame + 1;
        }
    }
}

TEST_F(SoundCommandTest, ALoopThatPlaysAlreadyIsNotStartedAgain)
{
    // Sound 200 is already looping before the command runs.
    const int handle = SoundTable::table[200];
    const std::vector<int> playing = ChannelsStartedBy([&] { PlaySoundHandle(handle, PLAY_LOOPED, 1); });
    ASSERT_EQ(playing.size(), 1u);
    const auto command = Make("<sndloop>,200,100,0,10");
    // The first frame does not finish, starts no second voice and only moves the volume: 100 + 10
    // = 110.
    EXPECT_FALSE(command->Execute());
    EXPECT_EQ(Channels(), playing) << "the same one voice plays on";
    EXPECT_EQ(MixVolume(playing[0]), AtTheMixer(110));
}

// A new piece becomes the current one while the earlier plays on; a stop
// fades the current piece out and stops it alone.
TEST_F(SoundCommandTest, MusicPlaysAKnownPieceAndStopsTheCurrentOne)
{
    // Level 3 scales each volume to 3/10, rounded down.
    BGMPlayer::level = 3;
    std::vector<int> first;
    const auto playFirst = Make("<bgm>,10,true,120,10");
    // 120 + 10 = 130 gives 39 at the mixer, and a step that stays inside 0..255 does not finish.
    first = ChannelsStartedBy([&] { EXPECT_FALSE(playFirst->Execute()); });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(BGMPlayer::current, 10);
    EXPECT_EQ(BGMPlayer::volume, 130);
    EXPECT_EQ(MixVolume(first[0]), AtTheMixer(39));

    std::vector<int> second;
    const auto playSecond = Make("<bgm>,11,true,200,100");
    // 200 + 100 = 300 leaves the range, so the volume clamps to 255, which gives 76 at level 3,
    // and the command finishes on this frame.
    second = ChannelsStartedBy([&] { EXPECT_TRUE(playSecond->Execute()); });
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(BGMPlayer::current, 11);
    EXPECT_EQ(BGMPlayer::volume, 255);
    EXPECT_EQ(MixVolume(second[0]), AtTheMixer(76));
    EXPECT_TRUE(Audible(first[0]));
    EXPECT_EQ(MixVolume(first[0]), AtTheMixer(39));

    // Each frame lowers the current piece by 100: 155 gives 46, 55 gives 16, and -45 leaves the
    // range, stopping it at 0 and finishing.
    const auto stop = Make("<bgm>,0,false,0,-100");
    struct Frame {
        int kitVolume;
        bool finished;
    };
    for (const Frame& frame : {Frame{46, false}, Frame{16, false}, Frame{0, true}}) {
        EXPECT_EQ(stop->Execute(), frame.finished) << frame.kitVolume;
        EXPECT_EQ(MixVolume(second[0]), AtTheMixer(frame.kitVolume));
    }
    // Only piece 11 stopped: current goes back to -1 and volume to 0, while piece 10 keeps its 39.
    EXPECT_FALSE(Audible(second[0]));
    EXPECT_EQ(BGMPlayer::current, -1);
    EXPECT_EQ(BGMPlayer::volume, 0);
    EXPECT_TRUE(Audible(first[0])) << "the stop reaches the current piece only";
}

}  // namespace
