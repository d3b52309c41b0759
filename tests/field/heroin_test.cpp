/*
 * Tests the heroine both through the field and on her own. In a play run by UpdateField, she
 * stands at x 420 while the scenery scrolls. She walks in the frame it stops by what that frame
 * left of the step, then 2 × gameSpeed pixels a frame to the left. PlayAnimation copies an entry
 * of the animations table into the queue with a loop count and interval; id -1 empties the queue,
 * and an unknown id adds nothing. StepAnimation advances only the front copy and drops it once its
 * loops are done.
 */
#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/speed_selector.h"
#include "tests/field/field_fixture.h"

namespace {

// Builds a table entry whose cells are consecutive handles from firstHandle, at interval 10 and
// already playing.
SpriteAnimation TableAnimation(int cells, int firstHandle)
{
    SpriteAnimation animation;
    for (int cell = 0; cell < cells; ++cell) {
        animation.frames.push_back(firstHandle + cell);
    }
    animation.interval = 10;
    animation.playing = true;
    return animation;
}

struct WalkRow {
    const char* name;
    int gameSpeed;
    int startX;          // of the only scenery object, tenths of a pixel
    int stopFrame;       // the frame in which the scenery reaches its end
    int landingPixels;   // the heroine's walk in that frame
};

// Speed 1 from -130 scrolls 20 tenths a frame: it is at -10 after six frames and passes 0 in the
// seventh, where she walks 1 pixel. From -100, the fifth frame lands on 0 and leaves her nothing.
const WalkRow kWalkRows[] = {
    {"speed 1, the scenery overshooting its end", 1, -130, 7, 1},
    {"speed 1, the scenery landing on its end", 1, -100, 5, 0},
    {"speed 32", 32, -1000, 2, 36},
};

class HeroinWalkTest : public FieldTest {
protected:
    // A play at the given speed on one scenery layer of one object, walking
    // at speed 1.
    static void StartPlay(const WalkRow& row)
    {
        ResetField();
        // Field speed and appliedSpeed start at 1, and the row's speed is set only on the speed
        // selector; the checks still expect steps of 2 × gameSpeed pixels after the stop.
        FieldContext::speed = 1;
        FieldContext::appliedSpeed = 1;
        FieldContext::scrollActive = true;
        FieldContext::speedSelector->speed = row.gameSpeed;

        Heroin& heroin = *FieldContext::heroin;
        heroin.animations.clear();
        heroin.animations[10] = TableAnimation(2, 50);
        heroin.queue.clear();
        // Animation 10 is queued endlessly, so exactly one copy stays in the queue through the
        // walk.
        heroin.PlayAnimation(10, -1, 10);
        heroin.walkSpeed = 1;

        ObjectManager& objects = *FieldContext::objectManager;
        objects.layers.clear();
        objects.visible.clear();
        ObjectState& object = objects.layers[0][1];
        object.startX = row.startX;
        object.x = row.startX;
        object.width = 10;
        object.parallax = 1;
        objects.scrollMultiplier = 1;
    }
};

TEST_F(HeroinWalkTest, SheWalksOnceTheSceneryStopsByWhatItLeftOfTheStep)
{
    for (const WalkRow& row : kWalkRows) {
        SCOPED_TRACE(row.name);
        StartPlay(row);
        const Heroin& heroin = *FieldContext::heroin;
        // Her full walk per frame in pixels: 2 at speed 1, 64 at speed 32.
        const int fullPixels = 2 * row.gameSpeed;

        for (int frame = 1; frame < row.stopFrame; ++frame) {
            UpdateField();
            ASSERT_TRUE(FieldContext::scrollActive) << "frame " << frame;
            EXPECT_EQ(heroin.x, 420) << "she stands while the scenery scrolls, frame " << frame;
        }
        int expectedX = 420 - row.landingPixels;
        UpdateField();
        EXPECT_FALSE(FieldContext::scrollActive);
        EXPECT_EQ(heroin.x, expectedX) << "the frame the scenery stops";
        for (int frame = 1; frame <= 2; ++frame) {
            expectedX -= fullPixels;
            UpdateField();
            EXPECT_EQ(heroin.x, expectedX) << frame << " frames after the stop";
        }
        // Both the queued copy and the table entry follow her x.
        ASSERT_EQ(heroin.queue.size(), 1u);
        EXPECT_EQ(heroin.queue.front().x, heroin.x);
        EXPECT_EQ(heroin.animations.at(10).x, heroin.x);
    }
    ResetField();
}

// Table entries are copied into the queue; only the front copy steps.
TEST(HeroinQueueTest, QueuedCopiesPlayTheirLoopsInTurn)
{
    Heroin heroin;
    heroin.animations[10] = TableAnimation(2, 10);
    heroin.animations[20] = TableAnimation(3, 20);
    heroin.animations[30] = TableAnimation(2, 30);
    heroin.speedMultiplier = 2;

    heroin.PlayAnimation(10, -1, 10);
    // Animation 20 waits behind the endless animation 10 for all 30 steps.
    heroin.PlayAnimation(20, 2, 0);
    for (int frame = 0; frame < 30; ++frame) {
        heroin.StepAnimation();
    }
    ASSERT_EQ(heroin.queue.size(), 2u);
    EXPECT_EQ(heroin.queue.front().frames.front(), 10) << "behind an endless animation nothing shows";

    heroin.PlayAnimation(-1, 0, 0);
    EXPECT_TRUE(heroin.queue.empty());
    heroin.PlayAnimation(77, -1, 10);
    EXPECT_TRUE(heroin.queue.empty()) << "an id the list does not define queues nothing";

    // Two loops of three cells at one cell a frame, then animation 30 at
    // its first cell in the same frame; at speed 2 and interval 5 it moves on
    // every third frame.
    heroin.PlayAnimation(20, 2, 0);
    heroin.PlayAnimation(30, 1, 5);
    // The copy takes the heroine's speedMultiplier of 2 when it is queued.
    EXPECT_EQ(heroin.queue.front().speed, 2);
    // Cells 21, 22, 20 finish the first loop of animation 20, and 21, 22 end the second. Animation
    // 30 then holds each of its cells for three steps.
    const int expectedCells[] = {21, 22, 20, 21, 22, 30, 30, 30, 31, 31, 31};
    for (const int expected : expectedCells) {
        heroin.StepAnimation();
        ASSERT_FALSE(heroin.queue.empty());
        EXPECT_EQ(heroin.queue.front().CurrentCell(), expected);
    }
    heroin.StepAnimation();
    EXPECT_TRUE(heroin.queue.empty()) << "with nothing behind the last loop she is not drawn";
    // Only queued copies step, so entry 20 in the table is still at frame 0 with no loops.
    EXPECT_EQ(heroin.animations.at(20).frame, 0) << "table entries never step";
    EXPECT_EQ(heroin.animations.at(20).loops, 0);

    heroin.SetX(300);
    heroin.PlayAnimation(30, -1, 10);
    EXPECT_EQ(heroin.queue.front().x, 300) << "a copy queued after a move starts there too";
}

}  // namespace
