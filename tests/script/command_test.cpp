/*
 * Checks the script command creators and the commands they make. CreateFrom splits a line into the
 * global CommandTokens and asks every registered creator, and the result is compared as Describe
 * lines. Other tests run commands frame by frame against a FakeScriptWorld, ScriptVariables,
 * ScreenFade or BGMPlayer, with CommandSpeed setting the pace. Each test registers the creators
 * first, because the creator table is global.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/command_creators.h"
#include "script/event_file_loader.h"
#include "script/script_variables.h"
#include "script/world_commands.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "command_description.h"
#include "fake_script_world.h"

namespace {

// CreateCommands appends one command for each creator that accepts the tokens; the result is empty
// when none accepts.
std::vector<std::shared_ptr<CommandBase>> CreateFrom(const std::string& line)
{
    SplitCommandLine(line);
    std::vector<std::shared_ptr<CommandBase>> made;
    CreateCommands(CommandTokens, made);
    return made;
}

std::vector<std::string> DescribeAll(const std::string& line)
{
    std::vector<std::string> described;
    for (const auto& command : CreateFrom(line)) {
        described.push_back(Describe(*command));
    }
    return described;
}

struct CreatorCase {
    const char* line;
    std::vector<std::string> made;
};

TEST(CommandCreators, TurnTokensIntoCommands)
{
    RegisterCommandCreators();
    // Twenty-one creators; the second registration must leave 21, not 42.
    ASSERT_EQ(CommandCreators.size(), 21u);
    RegisterCommandCreators();
    ASSERT_EQ(CommandCreators.size(), 21u) << "registering again refills the table";

    // A non-number token reads as 0 ("abc" gives snd 0), and a leading number is kept ("12metres"
    // gives 12). Overflow is clamped to the 32-bit bounds. A boolean flag is case-sensitive:
    // "untrue" reads as true and "TRUE" as false. For trns the sign gives the direction and 0 is
    // rejected.
    const CreatorCase cases[] = {
        // Tag anywhere in token 0, in its own letter case; exact token counts.
        {"<snd>,5,200", {"snd 5 200"}},
        {" x<snd> ,5,200", {"snd 5 200"}},
        {"<SND>,5,200", {}},
        {"<snd>,5", {}},
        {"<snd>,5,200,1", {}},
        {"<snd>,abc,200", {"snd 0 200"}},
        {"<sndloop>,3,250,99,5", {"sndloop 3 250 5 blocking"}},
        {"<bgm>,2,true,200,-5", {"bgm 2 play 200 -5 blocking"}},
        {"<bgm>,2,untrue,200,-5", {"bgm 2 play 200 -5 blocking"}},
        {"<bgm>,2,TRUE,200,-5", {"bgm 2 stop 200 -5 blocking"}},
        {"<trns>,-8", {"trns out 8 blocking"}},
        {"<trns>,16", {"trns in 16 blocking"}},
        {"<trns>,0", {}},
        {"<trns>,fast", {}},
        {"<var>,var20+=1", {"var add"}},
        {"<var>,var20=var21", {"var assign"}},
        {"<var>,5=var1", {"var assign"}},
        {"<var>,var20", {}},
        {"<var>,=1", {}},
        {"<var>,var20==1", {}},
        {"<var>,var100=1", {}},
        {"<title>", {"title"}},
        {"<title>,1", {}},
        {"<HeroinAni>,3,-1,10", {"HeroinAni 3 -1 10"}},
        {"<ChgSpd>,0,12,5,1", {"ChgSpd 0 12 5 1 blocking"}},
        {"<ChgPos>,300", {"ChgPos 300"}},
        {"<ChgLyrID>,2", {"ChgLyrID 2"}},
        {"<ObjAni>,1,2,3,4", {"ObjAni 1 2 3 4"}},
        {"<chrw>,GEN,name,one\\ntwo,x,120,it is true", {"chrw open [name] [one\ntwo] 0 120 auto blocking"}},
        {"<chrw>,CONT,a,b,4,60,TRUE", {"chrw continue [a] [b] 4 60 manual blocking"}},
        {"<chrw>,CONTDEL,a,b,4,60,true", {"chrw close [] [] -1 0 manual blocking"}},
        {"<chrw>,DEL", {"chrw close [] [] -1 0 manual blocking"}},
        {"<chrw>,DEL,a,b", {"chrw close [] [] -1 0 manual blocking"}},
        {"<chrw>,GEN,a,b,1,60", {}},
        {"<chrw>", {}},
        {"<mvTrf>,true", {"mvTrf show"}},
        {"<mvTrf>,True", {"mvTrf hide"}},
        {"<mvTrf>,untrue!", {"mvTrf show"}},
        // A lone CR or LF stays in a line; "." of the flag pattern stops at it.
        {"<mvTrf>,true\n", {"mvTrf hide"}},
        {"<bgm>,2,\rtrue,200,-5", {"bgm 2 stop 200 -5 blocking"}},
        {"<chrw>,GEN,a,b,4,60,true\r", {"chrw open [a] [b] 4 60 manual blocking"}},
        {"<ChgTrfAniID>,2,3", {"ChgTrfAniID 2 3"}},
        {"<AbltyLock>,4", {"AbltyLock 4"}},
        {"<MvIntia>,0,10,5,1", {"MvIntia 0 10 5 1 blocking"}},
        {"<SetDst>,12metres", {"SetDst 12"}},
        {"<SetDst>, -7", {"SetDst -7"}},
        {"<SetDst>,99999999999", {"SetDst 2147483647"}},
        {"<SetDst>,-99999999999", {"SetDst -2147483648"}},
        {"<SetYoku>,1000000,2000", {"SetYoku 1000000 2000"}},
        {"<SetTime>,17,5", {"SetTime 17 5"}},
        {"<SetEndID>,3", {"SetEndID 3"}},
        {"<flsh>,1,64", {"flsh 1 up 64"}},
        {"<flsh>,0,-64", {"flsh 0 down 64"}},
        {"<flsh>,0,0", {}},
        // Every creator is asked, in registration order.
        {"<SetDst><SetEndID>,7", {"SetDst 7", "SetEndID 7"}},
        {"<SetEndID><SetDst><AbltyLock><mvTrf><ChgLyrID><ChgPos><trns>,3",
         {"trns in 3 blocking", "ChgPos 3", "ChgLyrID 3", "mvTrf hide", "AbltyLock 3", "SetDst 3", "SetEndID 3"}},
        {"<unknown>,1", {}},
    };
    // Whole lists are compared, so an empty list means every creator refused the line.
    for (const CreatorCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DescribeAll(c.line), c.made);
    }
}

struct WorldCase {
    const char* line;
    std::vector<std::string> calls;
};

// Ids outside the fixed tables must never reach the world.
TEST(WorldCommands, ActOnTheWorldOnceAndFinish)
{
    RegisterCommandCreators();
    // Bounds as the cases show: layer 6 passes and 7 fails, lock 0 passes and 5 fails, ending -1
    // and 14 pass while -2 and 15 fail. Position += 5 on a travelled 10 gives 15, and Haisetsuyoku
    // = var5 gives 7.
    const WorldCase cases[] = {
        {"<ChgLyrID>,6", {"ChangeLayer 6"}},
        {"<ChgLyrID>,7", {}},
        {"<ChgLyrID>,-1", {}},
        {"<AbltyLock>,0", {"StartAbilityLock 0"}},
        {"<AbltyLock>,5", {}},
        {"<AbltyLock>,-1", {}},
        {"<SetEndID>,14", {"SetEndingId 14"}},
        {"<SetEndID>,-1", {"SetEndingId -1"}},
        {"<SetEndID>,15", {}},
        {"<SetEndID>,-2", {}},
        {"<mvTrf>,true", {"StartTrafficLightSlide -80 20 1"}},
        {"<mvTrf>,false", {"StartTrafficLightSlide 20 -80 -1"}},
        {"<HeroinAni>,3,-1,10", {"PlayHeroinAnimation 3 -1 10"}},
        {"<ChgPos>,300", {"PlaceHeroin 300"}},
        {"<ObjAni>,1,2,3,4", {"SetObjectAnimation 1 2 3 4"}},
        {"<ChgTrfAniID>,2,3", {"SetTrafficLightAnimation 2 3"}},
        {"<SetDst>,500", {"SetTravelledDistance 500"}},
        {"<SetYoku>,1000000,2000", {"SetUrgeTarget 1000000 2000"}},
        {"<SetTime>,17,5", {"SetClock 17 5"}},
        {"<title>", {"EndPlay"}},
        {"<var>,Position+=5", {"SetTravelledDistance 15"}},
        {"<var>,Haisetsuyoku=var5", {"SetUrgeValue 7"}},
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh world for each case, so its call list holds only this command's calls.
        FakeScriptWorld world;
        world.travelled = 10;
        ClearScriptVariables();
        ScriptVariables[5] = 7;
        const auto made = CreateFrom(c.line);
        ASSERT_EQ(made.size(), 1u);
        // Every world command finishes on its first Execute.
        EXPECT_TRUE(made[0]->Execute());
        EXPECT_EQ(world.calls, c.calls);
    }
}

TEST(WorldCommands, VariableOperations)
{
    RegisterCommandCreators();
    struct Case {
        const char* line;
        int var20;
    };
    // With var20 = 10 and var21 = 4: += var21 gives 14, and += 2147483647 gives 2147483657, which
    // wraps to -2147483639.
    const Case cases[] = {
        {"<var>,var20+=1", 11},
        {"<var>,var20=1", 1},
        {"<var>,var20=var21", 4},
        {"<var>,var20+=var21", 14},
        {"<var>,var20+=-3", 7},
        {"<var>,5=var20", 10},                  // a number on the left changes nothing
        {"<var>,var20+=2147483647", -2147483639},  // 32-bit wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearScriptVariables();
        ScriptVariables[20] = 10;
        ScriptVariables[21] = 4;
        const auto made = CreateFrom(c.line);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(made[0]->Execute());
        EXPECT_EQ(ScriptVariables[20], c.var20);
        // The right operand is only read.
        EXPECT_EQ(ScriptVariables[21], 4);
    }
}

struct RampCase {
    const char* line;
    int speed;
    int finishesOn;                     // 0: not within the frames run
    std::vector<std::string> calls;     // over all frames run
};

TEST(RampCommands, StepWithTheGameSpeed)
{
    RegisterCommandCreators();
    // ChgSpd 0 to 12 by 5 sets 0, 5, 10, then clamps to 12 on frame 4. Near INT_MAX it clamps to
    // 2147483647 without overflow, and step 0 jumps to the target on frame 1. MvIntia 0 to 10 by 5
    // finishes on frame 2 having set 0 and 5 but not 10; interval 0 or -4 acts like 1. Flash 64
    // steps clamp at 255. The unknown sound 999 makes no world call; rate 0 never finishes within
    // 40 frames.
    const RampCase cases[] = {
        {"<ChgSpd>,0,12,5,1", 1, 4,
         {"SetWalkingSpeed 0", "SetWalkingSpeed 5", "SetWalkingSpeed 10", "SetWalkingSpeed 12"}},
        {"<ChgSpd>,0,10,10,10", 2, 10, {"SetWalkingSpeed 0", "SetWalkingSpeed 10"}},
        {"<ChgSpd>,0,10,10,10", 32, 2, {"SetWalkingSpeed 0", "SetWalkingSpeed 10"}},
        {"<ChgSpd>,3,5,0,1", 1, 1, {"SetWalkingSpeed 5"}},
        {"<ChgSpd>,2147483640,2147483647,5,1", 1, 3,
         {"SetWalkingSpeed 2147483640", "SetWalkingSpeed 2147483645", "SetWalkingSpeed 2147483647"}},
        {"<MvIntia>,0,10,5,1", 1, 2, {"SetCameraX 0", "SetCameraX 5"}},
        {"<MvIntia>,0,100,5,10", 32, 7,
         {"SetCameraX 0", "SetCameraX 15", "SetCameraX 30", "SetCameraX 45", "SetCameraX 60", "SetCameraX 75",
          "SetCameraX 90"}},
        {"<MvIntia>,0,10,5,0", 1, 2, {"SetCameraX 0", "SetCameraX 5"}},
        {"<MvIntia>,0,10,5,-4", 1, 2, {"SetCameraX 0", "SetCameraX 5"}},
        {"<flsh>,0,64", 1, 4, {"SetFlash 64 1", "SetFlash 128 1", "SetFlash 192 1", "SetFlash 255 1"}},
        {"<flsh>,0,2147483647", 32, 1, {"SetFlash 255 1"}},
        {"<sndloop>,999,250,0,5", 1, 2, {}},
        {"<sndloop>,999,5,0,-5", 1, 2, {}},
        {"<sndloop>,999,100,0,0", 1, 0, {}},
        {"<snd>,999,100", 8, 1, {}},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.line);
        FakeScriptWorld world;
        // The flash keeps its own multiplier, so both it and CommandSpeed get the case's speed.
        world.flash.multiplier = c.speed;
        CommandSpeed = c.speed;
        const auto made = CreateFrom(c.line);
        ASSERT_EQ(made.size(), 1u);
        int finishedOn = 0;
        // At most 40 frames, stopping at the first that finishes.
        for (int frame = 1; frame <= 40 && finishedOn == 0; ++frame) {
            if (made[0]->Execute()) {
                finishedOn = frame;
            }
        }
        EXPECT_EQ(finishedOn, c.finishesOn);
        EXPECT_EQ(world.calls, c.calls);
    }
}

TEST(RampCommands, AFlashFallsFromWhereTheRiseLeftItAndHides)
{
    RegisterCommandCreators();
    FakeScriptWorld world;
    const auto rise = CreateFrom("<flsh>,1,64");
    const auto fall = CreateFrom("<flsh>,5,-64");
    // The rise ends at 255; only the fall's calls are kept.
    while (!rise[0]->Execute()) {
    }
    world.calls.clear();
    int frames = 1;
    while (!fall[0]->Execute()) {
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    // Falling by 64 from 255 gives 191, 127, 63, then 0 with the flash hidden.
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"SetFlash 191 1", "SetFlash 127 1", "SetFlash 63 1", "SetFlash 0 0"}));
    EXPECT_EQ(world.flash.kind, 1) << "kinds above 2 keep the picture shown before";
}

TEST(RampCommands, ATransitionGoesOnFromTheBrightnessOfTheMoment)
{
    RegisterCommandCreators();
    ScreenFade::SetBrightness(255);
    ScreenFade::multiplier = 1;
    const auto fadeOut = CreateFrom("<trns>,-8");
    int frames = 0;
    bool finished = false;
    while (!finished) {
        finished = fadeOut[0]->Execute();
        if (++frames == 31) {
            // Fading out by 8 from 255 leaves 7 after the 31st call, and the 32nd reaches 0.
            EXPECT_EQ(ScreenFade::brightness, 7);
        }
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(ScreenFade::brightness, 0);

    // Rewound for the next play, it starts its fade again.
    fadeOut[0]->Reset();
    ScreenFade::SetBrightness(100);
    EXPECT_FALSE(fadeOut[0]->Execute());
    // After Reset the fade starts again from the current brightness: 100 - 8 = 92.
    EXPECT_EQ(ScreenFade::brightness, 92);
    // Brightness is global, so it is put back to full.
    ScreenFade::SetBrightness(255);
}


// The fade step is fixed when the fade starts; the music table is empty, so
// the fade runs on the player's own volume and nothing plays.
TEST(SoundCommands, AMusicFadeKeepsTheStepItStartedWith)
{
    RegisterCommandCreators();
    const auto stop = CreateFrom("<bgm>,9,false,0,-5");
    ASSERT_EQ(stop.size(), 1u);
    BGMPlayer::current = -1;
    BGMPlayer::volume = 200;
    CommandSpeed = 8;
    EXPECT_FALSE(stop[0]->Execute());
    // At speed 8 the step is fixed at 5 * 8 = 40. Later frames at speed 1 still take 40: 120, 80,
    // 40, then 0 on the fifth call, which finishes.
    EXPECT_EQ(BGMPlayer::volume, 160);
    CommandSpeed = 1;
    EXPECT_FALSE(stop[0]->Execute());
    EXPECT_EQ(BGMPlayer::volume, 120);
    EXPECT_FALSE(stop[0]->Execute());
    EXPECT_FALSE(stop[0]->Execute());
    EXPECT_TRUE(stop[0]->Execute());
    EXPECT_EQ(BGMPlayer::volume, 0);
    EXPECT_FALSE(BGMPlayer::fading);

    // A stop whose fade speed is not negative raises the volume first.
    const auto rising = CreateFrom("<bgm>,9,false,0,0");
    BGMPlayer::volume = 255;
    // Starting from 255, this fade finishes on its first call.
    EXPECT_TRUE(rising[0]->Execute());
    const auto endless = CreateFrom("<bgm>,9,true,0,0");
    BGMPlayer::volume = 100;
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_FALSE(endless[0]->Execute()) << "a fade of step 0 below 255 never ends";
    }
    // The player's volume and fading flag are reset, since BGMPlayer is global.
    BGMPlayer::volume = 0;
    BGMPlayer::fading = false;
}

}  // namespace
