/*
 * Table tests for pure helpers: level-scaled volume, one volume fade step, the screen fade's step
 * count, and percent unescaping in data text. Each case checks that out-of-range input ends at the
 * bounds rather than overflowing.
 */
#include <gtest/gtest.h>

#include "shell/data_text.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

namespace {

TEST(VolumeTest, LevelledVolumeIsLevelTimesVolumeOverTenClampedToTheKitsRange)
{
    struct Case {
        int level;
        int volume;
        int expected;
    };
    // Results clamp to 0–255 after level × volume / 10. 11 × 255 / 10 = 280 becomes 255, -1 × 255
    // gives 0, and two int maxima give 255 with no overflow.
    const Case cases[] = {
        {10, 255, 255}, {5, 255, 127}, {0, 255, 0},  {3, 100, 30}, {7, 1, 0},
        // A save file or script outside the ranges never reaches the kit.
        {11, 255, 255}, {-1, 255, 0}, {10, 300, 255}, {10, -5, 0}, {2147483647, 2147483647, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelledVolume(c.level, c.volume), c.expected) << c.level << " x " << c.volume;
    }
}

TEST(VolumeTest, FadeStepsEndAtTheBounds)
{
    struct Case {
        int volume;
        int step;
        bool fadeIn;
        int expected;
        bool stillFading;
    };
    // Reaching or passing a bound clamps to it and clears fading, as with 250 + 8 → 255 and 5 - 8
    // → 0. A start below 0 just moves by the step: -5 + 8 = 3, still fading.
    const Case cases[] = {
        {250, 8, true, 255, false}, {100, 8, true, 108, true}, {247, 8, true, 255, false},
        {5, 8, false, 0, false},    {100, 8, false, 92, true}, {8, 8, false, 0, false},
        {0, 255, true, 255, false},
        // A script's start volume and fade speed are any int: the step never
        // overflows and still ends at the bound.
        {2000000000, 2147483647, true, 255, false}, {-2000000000, 2147483647, false, 0, false},
        {-5, 8, true, 3, true},
    };
    for (const Case& c : cases) {
        bool fading = true;
        EXPECT_EQ(StepVolumeFade(c.volume, c.step, c.fadeIn, fading), c.expected) << c.volume;
        EXPECT_EQ(fading, c.stillFading) << c.volume;
    }
}

TEST(ScreenFadeTest, StepsCountAndEndAtTheBounds)
{
    struct Case {
        int start;
        bool fadeIn;
        int step;
        int multiplier;
        int expectedSteps;
    };
    // The effective step is step × multiplier. 255 / 8 takes 31 steps to reach 7, then a 32nd. A
    // step of 16 takes 16 steps. 8 × 32 = 256 ends at once. A fade in from 0 with 8 × 2 = 16 per
    // step takes 16 steps.
    const Case cases[] = {
        {255, false, 8, 1, 32}, {0, true, 8, 1, 32}, {255, false, 16, 1, 16},
        {255, false, 8, 32, 1},     // 255 - 256 ends at once
        {255, true, 8, 1, 1},       // already bright: ends at the first step
        {0, true, 8, 2, 16},
    };
    for (const Case& c : cases) {
        ScreenFade::brightness = c.start;
        ScreenFade::multiplier = c.multiplier;
        ScreenFade::Start(c.fadeIn, c.step);
        int steps = 0;
        while (ScreenFade::active && steps < 1000) {
            ScreenFade::Step();
            ++steps;
        }
        EXPECT_EQ(steps, c.expectedSteps) << c.start << (c.fadeIn ? " in" : " out") << " step " << c.step;
        EXPECT_EQ(ScreenFade::brightness, c.fadeIn ? 255 : 0);
    }
    // Puts the static fade state back for later tests.
    ScreenFade::multiplier = 1;
    ScreenFade::SetBrightness(255);
}

TEST(DataTextTest, DoubledPercentDrawsAsOneAndAnyOtherAsItStands)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Only a %% pair becomes one %. A single % followed by anything else stays as written, so
    // "%%%" gives "%%". Bytes before a pair pass through untouched.
    const Case cases[] = {
        {"100%%", "100%"}, {"100%", "100%"}, {"%s%d%n", "%s%d%n"}, {"%%%", "%%"}, {"%%%%", "%%"}, {"", ""},
        {"\x83\x74%%", "\x83\x74%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnescapeDataText(c.text), c.shown) << c.text;
    }
}

}  // namespace
