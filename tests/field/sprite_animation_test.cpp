/*
 * Tests the sprite animation and the code that uses it. One table steps single animations and
 * checks the cell, the loops and whether they finished. A play list is stepped to show that a
 * finished front entry gives way to the next within the same frame. Draw rows render a 4 x 4 red
 * cell into the headless back buffer with camera offsets, including sums that leave the int range.
 * List rows write a sprite sheet and an animation list, load them through the heroine and the
 * traffic light, and check which lines become table entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "field/heroin.h"
#include "field/sprite_animation.h"
#include "field/traffic_light.h"
#include "platform/headless.h"
#include "shell/kit.h"
#include "tests/field/sprite_sheet_fixture.h"

namespace {

// Cells carry made-up handles: stepping never draws.
SpriteAnimation MakeAnimation(int cells, int firstHandle)
{
    // Cell handles run from firstHandle upward, so CurrentCell returning firstHandle + frame shows
    // which cell is current.
    SpriteAnimation animation;
    for (int cell = 0; cell < cells; ++cell) {
        animation.frames.push_back(firstHandle + cell);
    }
    animation.playing = true;
    return animation;
}

struct StepRow {
    const char* name;
    int cells;
    int interval;
    int speed;
    bool playing;
    bool limited;
    int loopLimit;
    int loopsBefore;   // loops done before, as an object animation started again keeps them
    int steps;
    int frame;         // expected after the steps
    int loops;
    bool finished;
};

// Worked cases: with interval 10 at speed 1, ten steps leave frame 0 and the eleventh moves to 1.
// With 4 cells at speed 32, the fourth step wraps to frame 0 and counts one loop. A limited
// animation with limit 2 that already has 2 loops finishes at its next loop, ending with 3.
const StepRow kStepRows[] = {
    {"the counter must exceed the interval", 3, 10, 1, true, false, 1, 0, 10, 0, 0, false},
    {"one cell after interval + 1 frames", 3, 10, 1, true, false, 1, 0, 11, 1, 0, false},
    {"speed 2 with interval 10 moves every 6 frames", 3, 10, 2, true, false, 1, 0, 12, 2, 0, false},
    {"a speed above the interval moves one cell a frame", 4, 10, 32, true, false, 1, 0, 3, 3, 0, false},
    {"past the last cell comes the first and a loop", 4, 10, 32, true, false, 1, 0, 4, 0, 1, false},
    {"an endless animation never finishes", 2, 0, 1, true, false, 1, 0, 10, 0, 5, false},
    {"a stopped animation stands still", 3, 0, 1, false, false, 1, 0, 5, 0, 0, false},
    {"two loops are not done after three cells", 2, 0, 1, true, true, 2, 0, 3, 1, 1, false},
    {"two loops end with the fourth cell", 2, 0, 1, true, true, 2, 0, 4, 0, 2, true},
    {"a finished animation stands still", 2, 0, 1, true, true, 2, 0, 9, 0, 2, true},
    {"started again it keeps its loops and ends after one", 2, 0, 1, true, true, 2, 2, 2, 0, 3, true},
    {"without cells every advance is a loop", 0, 0, 1, true, true, 3, 0, 3, 0, 3, true},
};

TEST(SpriteAnimationTest, StepsCellsLoopsAndLimits)
{
    for (const StepRow& row : kStepRows) {
        SCOPED_TRACE(row.name);
        SpriteAnimation animation = MakeAnimation(row.cells, 100);
        animation.interval = row.interval;
        animation.speed = row.speed;
        animation.playing = row.playing;
        animation.limited = row.limited;
        animation.loopLimit = row.loopLimit;
        animation.loops = row.loopsBefore;

        // After every step the frame must stay between 0 and the last cell, or 0 when there are no
        // cells, so an overrun fails at the step that caused it.
        for (int step = 0; step < row.steps; ++step) {
            animation.Step();
            ASSERT_GE(animation.frame, 0);
            ASSERT_LE(animation.frame, std::max(row.cells - 1, 0)) << "frame past the cells after step " << step;
        }

        EXPECT_EQ(animation.frame, row.frame);
        EXPECT_EQ(animation.loops, row.loops);
        EXPECT_EQ(animation.finished, row.finished);
        // An animation without cells reports -1 as its current cell.
        EXPECT_EQ(animation.CurrentCell(), row.cells > 0 ? 100 + row.frame : -1);
    }
}

// The front of a play list shows until its loops are done; the next entry
// shows at its first cell in the frame the front is removed, and steps from
// the frame after.
TEST(SpriteAnimationTest, AFinishedFrontGivesWayInTheSameFrame)
{
    SpriteAnimation twice = MakeAnimation(2, 10);
    twice.limited = true;
    twice.loopLimit = 2;
    std::vector<SpriteAnimation> list = {twice, MakeAnimation(3, 20)};

    // The two-cell, two-loop front shows 11, 10, 11. On the fourth step it finishes and is
    // removed, and 20 shows in that same frame; the endless entry then goes 21, 22 and wraps to
    // 20.
    const int expectedFront[] = {11, 10, 11, 20, 21, 22, 20};
    for (const int expected : expectedFront) {
        StepPlayList(list);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().CurrentCell(), expected);
    }
    EXPECT_EQ(list.size(), 1u) << "the endless entry stays";

    std::vector<SpriteAnimation> alone = {twice};
    for (int frame = 0; frame < 4; ++frame) {
        // Four steps finish the only entry, and the list is then empty instead of keeping a
        // finished entry.
        StepPlayList(alone);
    }
    EXPECT_TRUE(alone.empty()) << "with nothing behind it, nothing is left to draw";
}

struct DrawRow {
    const char* name;
    int x;
    int y;
    int cameraX;
    int cameraY;
    bool onScreen;   // the 4 x 4 cell then covers (11..14, 21..24)
};

class AnimationDrawTest : public SpriteSheetTest {};

// Positions come from lists and script commands and the camera from a
// script, so their sums may leave the int range: those cells land off the
// screen instead of overflowing.
TEST_F(AnimationDrawTest, TheCellDrawsAtItsPositionMovedByTheCamera)
{
    constexpr std::uint32_t kRed = 0xFF0000;
    // The first row draws at 16 - 5 = 11 and 101 - 80 = 21, so pixel (12, 22) is red. The other
    // rows add the camera to INT_MAX, INT_MIN or a y of INT_MIN, and the cell must not appear.
    const DrawRow rows[] = {
        {"moved by the camera", 16, 101, -5, -80, true},
        {"a heroine placed at the largest x, the camera to the right", INT_MAX, 21, 1, 0, false},
        {"the smallest x, the camera to the left", INT_MIN, 21, -1, 0, false},
        {"an object at the lowest y in a replay", 11, INT_MIN, 0, -80, false},
    };
    WriteStrip("Pics/red.png", 4, 4, {kRed});
    for (const DrawRow& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteAnimation animation("Pics/red.png", 4, 4, 1, 1, row.x, row.y, 10);
        // The buffer is cleared for every row so that an earlier row's red cannot pass a later
        // check; pixel (10, 22), left of the cell, must always stay black.
        ClearBackBuffer();
        animation.Draw(row.cameraX, row.cameraY);
        EXPECT_EQ(headless::ReadBackBufferPixel(12, 22), row.onScreen ? kRed : 0u);
        EXPECT_EQ(headless::ReadBackBufferPixel(10, 22), 0u);
    }
}

struct AnimationListRow {
    const char* name;
    const char* listPath;
    int cellWidth;
    int cellHeight;
    int x;
    int y;
    // Reads the list into an owner that starts with table, and hands back
    // what the owner holds afterwards.
    std::function<void(std::unordered_map<int, SpriteAnimation>&)> load;
};

class AnimationListTest : public SpriteSheetTest {};

TEST_F(AnimationListTest, HeroineAndTrafficLightReadTheirListsIntoTables)
{
    // The heroine's list gives cells of 360 x 360 placed at (420, 260), and the traffic light's
    // gives 80 x 130 at (0, 180); the load lambda copies the table in, loads it and copies the
    // result back.
    const AnimationListRow rows[] = {
        {"heroine", Heroin::kListPath, 360, 360, 420, 260,
         [](std::unordered_map<int, SpriteAnimation>& table) {
             Heroin heroin;
             heroin.animations = table;
             heroin.LoadAnimationList();
             table = heroin.animations;
         }},
        {"traffic light", TrafficLight::kListPath, 80, 130, 0, 180,
         [](std::unordered_map<int, SpriteAnimation>& table) {
             TrafficLight light;
             light.animations = table;
             light.LoadAnimations();
             table = light.animations;
         }},
    };
    for (const AnimationListRow& row : rows) {
        SCOPED_TRACE(row.name);
        WriteStrip("Sheets/three.png", row.cellWidth, row.cellHeight, {0xFF0000, 0x00FF00, 0x0000FF});
        // Ids 10, 11, 13 and 15 load: 12 has four fields and 14 has six, so both are skipped. Id
        // 11 appears twice and the later line wins, and id 15 points at a missing sheet.
        WriteList(row.listPath, {
                                    "// id,name,sheet,columns,rows",
                                    "",
                                    "10,Three,Sheets/three.png,3,1",
                                    "11,Missing,Sheets/missing.png,2,1",
                                    "11,One,Sheets/three.png,1,1",
                                    "12,Short,Sheets/three.png,3",
                                    "13,Long,Sheets/three.png,3,1,",
                                    "14,Extra,Sheets/three.png,3,1,x",
                                    "15,Missing,Sheets/missing.png,2,1",
                                });

        // Entry 99 is there beforehand to show that loading empties the table first.
        std::unordered_map<int, SpriteAnimation> table = {{99, SpriteAnimation{}}};
        row.load(table);

        ASSERT_EQ(table.size(), 4u) << "the table is emptied first; lines of other than 5 fields are skipped";
        const SpriteAnimation& three = table.at(10);
        ASSERT_EQ(three.frames.size(), 3u);
        for (const int cell : three.frames) {
            EXPECT_GT(cell, 0);
        }
        EXPECT_NE(three.frames[0], three.frames[2]);
        EXPECT_EQ(three.w, row.cellWidth);
        EXPECT_EQ(three.h, row.cellHeight);
        EXPECT_EQ(three.x, row.x);
        EXPECT_EQ(three.y, row.y);
        EXPECT_EQ(three.interval, 10);
        EXPECT_TRUE(three.playing);
        EXPECT_EQ(three.speed, 1);
        EXPECT_FALSE(three.limited);
        EXPECT_EQ(table.at(11).frames.size(), 1u) << "a later line replaces an earlier one";
        EXPECT_EQ(table.at(13).frames.size(), 3u) << "a comma at the end adds no field";
        // The missing sheet still gives columns times rows cells, two here, each with handle -1.
        EXPECT_EQ(table.at(15).frames, (std::vector<int>{-1, -1})) << "a missing picture draws nothing";

        // With the list file removed, loading into the four-entry table must leave it as it was
        // rather than empty it.
        std::filesystem::remove(row.listPath);
        row.load(table);
        EXPECT_EQ(table.size(), 4u) << "a list that cannot be opened changes nothing";
    }
}

}  // namespace
