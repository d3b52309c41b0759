/*
 * Checks the clock of the information window. Each Tick adds step, the game speed, to a counter
 * whose seconds last 60 units, and the colon dims during every second second. ResetField must set
 * every play to 16:10 with the counter at 0. Draw must produce the same back buffer as a reference
 * drawn by hand with the same font, colour and positions, with hours and minutes shown as two
 * digits.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "field/clock_display.h"
#include "field/field_context.h"
#include "field/information_window.h"
#include "platform/headless.h"
#include "tests/field/field_kit_fixture.h"

namespace {

TEST(ClockDisplayTest, TheColonDimsEveryOtherSecondOfFrameUnits)
{
    struct Row {
        int speed;
        int frames;
        bool dimmed;
    };
    // Worked: at speed 8, 7 ticks make 56 units, still in second 0, so the colon is lit, and 8
    // ticks make 64, in second 1, so it is dimmed. At speed 32, 4 ticks make 128 units, in second
    // 2, so it is lit again.
    const Row rows[] = {
        {1, 59, false}, {1, 60, true}, {1, 119, true}, {1, 120, false},
        {2, 30, true},  {8, 7, false}, {8, 8, true},   {32, 2, true},  {32, 4, false},
    };
    for (const Row& row : rows) {
        ClockDisplay clock;
        // A fresh clock for each row, so no count carries over from an earlier row.
        clock.step = row.speed;
        for (int frame = 0; frame < row.frames; ++frame) {
            clock.Tick();
        }
        EXPECT_EQ(clock.ColonDimmed(), row.dimmed) << "speed " << row.speed << ", frame " << row.frames;
    }
}

using ClockTextTest = FieldKitTest;

TEST_F(ClockTextTest, EveryPlayStartsAtTenPastFourAndShowsTwoDigits)
{
    // Values a fresh play never has, so the checks below show that ResetField rewrote them.
    FieldContext::informationWindow->clock->hours = 23;
    FieldContext::informationWindow->clock->frameCounter = 77;
    ResetField();
    const ClockDisplay& fresh = *FieldContext::informationWindow->clock;
    EXPECT_EQ(fresh.hours, 16);
    EXPECT_EQ(fresh.minutes, 10);
    EXPECT_EQ(fresh.frameCounter, 0);

    struct Row {
        int hours;
        int minutes;
        const char* hoursText;
        const char* minutesText;
    };
    const Row rows[] = {{16, 10, "16", "10"}, {9, 5, "09", "05"}, {5, 0, "05", "00"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hoursText << ":" << row.minutesText);
        ClockDisplay clock;
        clock.hours = row.hours;
        clock.minutes = row.minutes;
        // Each buffer is cleared before drawing, so the two compared images hold only the clock or
        // only its reference.
        ClearBackBuffer();
        clock.Draw();
        const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();

        ClearBackBuffer();
        const int font = FontHandles::OnePMedium(20);
        const unsigned white = MakeColor(255, 255, 255);
        DrawTextFormat(20, 75, white, font, "PM");
        DrawTextFormat(60, 75, white, font, "%s", row.hoursText);
        DrawTextFormat(90, 75, white, font, ":");
        DrawTextFormat(100, 75, white, font, "%s", row.minutesText);
        DrawTextFormat(90, 75, white, font, ":");
        // Guards against a match between two empty reads.
        ASSERT_FALSE(actual.empty());
        EXPECT_TRUE(actual == headless::ReadBackBuffer());
    }
}

}  // namespace
