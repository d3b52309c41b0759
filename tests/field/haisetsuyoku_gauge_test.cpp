/*
 * Tests HaisetsuyokuGauge. Step moves bar->value toward target by rate × speedMultiplier, keeps it
 * within 0..1250000, and raises popping once in the frame the target is reached. PercentColor
 * picks a colour band by value, and PlacePercent gives the percent text's position and size during
 * the pop. DrawPercent and DrawCaution are compared pixel for pixel with direct DrawTextFormat
 * calls on the headless back buffer.
 */
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/haisetsuyoku_gauge.h"
#include "field/information_window.h"
#include "platform/headless.h"
#include "tests/field/field_kit_fixture.h"

namespace {

struct ApproachRow {
    const char* name;
    int start;
    int target;
    int rate;
    int speed;
    int arrivalFrame;   // the frame the pop starts, 0 for never
    int finalValue;
};

// Each frame moves the value by rate × speed, clamped to the bounds. Example: a fall of 3000 × 32
// = 96000 a frame from 1000000 reaches 424000 after six frames, and the seventh stops on 400000
// instead of 328000. Targets past either bound are never reached, so they never pop.
const ApproachRow kApproachRows[] = {
    {"climb to 100 %", 0, 1000000, 500, 1, 2000, 1000000},
    {"the rate is multiplied, not the frames", 0, 1000000, 500, 2, 1000, 1000000},
    {"fall stops exactly on the target", 1000000, 400000, -3000, 32, 7, 400000},
    {"a rate of 0 stays", 0, 500000, 0, 1, 0, 0},
    {"a rising rate above the target stays", 600000, 500000, 100, 8, 0, 600000},
    {"a falling rate below the target stays", 100000, 500000, -100, 8, 0, 100000},
    {"already on the target", 500000, 500000, 500, 1, 0, 500000},
    {"a target past the top holds the top", 0, 1300000, 10000, 8, 0, 1250000},
    {"a target below 0 holds 0", 0, -10, -500, 1, 0, 0},
    {"a huge rate arrives without overflow", 0, 1000000, 2000000000, 32, 1, 1000000},
    {"a huge fall arrives without overflow", 1250000, 0, -2000000000, 32, 1, 0},
};

TEST(HaisetsuyokuGaugeTest, TheUrgeApproachesItsTargetAndPopsOncePerArrival)
{
    constexpr int kFrames = 3000;
    for (const ApproachRow& row : kApproachRows) {
        SCOPED_TRACE(row.name);
        HaisetsuyokuGauge gauge;
        gauge.bar->value = row.start;
        gauge.target = row.target;
        gauge.rate = row.rate;
        gauge.speedMultiplier = row.speed;

        int arrival = 0;
        int pops = 0;
        // Each pop is counted and cleared at once, so popping raised again in a later frame shows
        // up as a second pop.
        for (int frame = 1; frame <= kFrames; ++frame) {
            gauge.Step();
            // Checked every frame, including rows whose rate × speed is beyond the int range.
            ASSERT_GE(gauge.bar->value, 0);
            ASSERT_LE(gauge.bar->value, 1250000);
            if (gauge.popping) {
                ++pops;
                arrival = arrival == 0 ? frame : arrival;
                gauge.popping = false;
                gauge.popFrames = 0;
            }
        }
        EXPECT_EQ(arrival, row.arrivalFrame);
        EXPECT_EQ(pops, row.arrivalFrame == 0 ? 0 : 1);
        EXPECT_EQ(gauge.bar->value, row.finalValue);
    }
}

TEST(HaisetsuyokuGaugeTest, AValueWrittenByAScriptDoesNotPopAndTheClimbGoesOnFromIt)
{
    HaisetsuyokuGauge gauge;
    gauge.target = 1000000;
    gauge.rate = 500;
    gauge.Step();
    // After one Step the value is 500. Writing 300000 directly must not count as arriving, and the
    // next Step adds 500 to the written value.
    gauge.bar->value = 300000;
    EXPECT_FALSE(gauge.popping);
    gauge.Step();
    EXPECT_EQ(gauge.bar->value, 300500);
    EXPECT_FALSE(gauge.popping);
}

TEST(HaisetsuyokuGaugeTest, ColourThresholds)
{
    struct Row {
        int value;
        unsigned color;
    };
    // Bands change at 400000, 600000, 800000 and 1000000; each pair brackets one edge, and values
    // up to the 1250000 top stay in the last band.
    const Row rows[] = {
        {0, 0x3CB371},       {399999, 0x3CB371}, {400000, 0xCCAD00},  {599999, 0xCCAD00},
        {600000, 0xFF8C00},  {799999, 0xFF8C00}, {800000, 0xFF7F50},  {999999, 0xFF7F50},
        {1000000, 0xFF0000}, {1250000, 0xFF0000},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(HaisetsuyokuGauge::PercentColor(row.value), row.color) << row.value;
    }
}

// The pop lasts 18 drawn frames whatever the speed, and starts in the frame
// the target is reached, since the window updates before it draws.
TEST(HaisetsuyokuGaugeTest, ThePopShrinksOverEighteenDrawnFrames)
{
    const PercentPlacement large{410, 68, 24};
    const PercentPlacement middle{414, 70, 22};
    const PercentPlacement small{418, 71, 20};
    const PercentPlacement normal{418, 71, 22};

    HaisetsuyokuGauge gauge;
    gauge.target = 1000000;
    gauge.rate = 500000;
    // 500000 × 32 reaches 1000000 in the first Step, so the pop starts before anything is drawn.
    gauge.speedMultiplier = 32;
    gauge.Step();
    ASSERT_TRUE(gauge.popping);
    for (int drawn = 1; drawn <= 19; ++drawn) {
        // Six drawn frames each of large, middle and small, then the normal placement from the
        // 19th on; speed 32 does not shorten it.
        const PercentPlacement expected = drawn <= 6 ? large : drawn <= 12 ? middle : drawn <= 18 ? small : normal;
        const PercentPlacement placed = HaisetsuyokuGauge::PlacePercent(gauge.popping, gauge.popFrames);
        EXPECT_EQ(placed, expected) << "drawn frame " << drawn;
        // PlacePercent is read before DrawPercent and Step in each iteration, so iteration n
        // checks drawn frame n.
        gauge.DrawPercent();
        gauge.Step();   // at the target: no second pop
    }
    EXPECT_FALSE(gauge.popping);
}

using UrgeTextTest = FieldKitTest;

std::vector<std::uint32_t> Drawn(const std::function<void()>& draw)
{
    // Clearing first means two calls compare only what each draw function wrote.
    ClearBackBuffer();
    draw();
    return headless::ReadBackBuffer();
}

// What the panel writes: the percentage with two digits, and the caution
// label, in the colours of the value.
TEST_F(UrgeTextTest, PercentAndCautionAsWritten)
{
    struct Row {
        int value;
        const char* percent;
        unsigned percentColor;
        unsigned cautionColor;
    };
    const Row rows[] = {
        {50000, "05%", 0x3CB371, 0x696969},
        {999999, "99%", 0xFF7F50, 0x696969},
        {1000000, "100%", 0xFF0000, 0xFF0000},
    };
    // Splits 0xRRGGBB into the red, green and blue channels that MakeColor takes.
    const auto kit = [](unsigned rgb) {
        return MakeColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.percent);
        HaisetsuyokuGauge gauge;
        gauge.bar->value = row.value;
        const auto actual = Drawn([&] {
            gauge.DrawPercent();
            gauge.DrawCaution();
        });
        const auto expected = Drawn([&] {
            DrawTextFormat(418, 71, kit(row.percentColor), FontHandles::OnePMedium(22), "%s", row.percent);
            DrawTextFormat(640, 58, kit(row.cautionColor), FontHandles::OnePMedium(12), "caution");
        });
        ASSERT_FALSE(actual.empty());
        EXPECT_TRUE(actual == expected);
        // Compared against an empty drawing, so a blank result cannot pass by matching a blank
        // expectation.
        EXPECT_FALSE(actual == Drawn([] {})) << "something was drawn";
    }
}

}  // namespace
