/*
 * Drives TrafficLight by calling Update by hand. One test slides the panel from a start to a
 * target at several game speeds and checks each position, the frame it lands on and the frame the
 * slide stops. The other starts animations by id and checks that each plays as a copy that carries
 * the light's speed, its own interval and its loop limit, and that a limited copy gives way to the
 * endless one queued after it. Both tests build their animations with TableAnimation instead of
 * loading them from files.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "field/traffic_light.h"

namespace {

// Frames are consecutive handles from firstHandle up to firstHandle+cells-1, so CurrentCell values
// can be read back directly; for example (3, 20, 0) gives cells 20, 21 and 22.
SpriteAnimation TableAnimation(int cells, int firstHandle, int interval)
{
    SpriteAnimation animation;
    for (int cell = 0; cell < cells; ++cell) {
        animation.frames.push_back(firstHandle + cell);
    }
    animation.interval = interval;
    animation.playing = true;
    return animation;
}

struct SlideRow {
    const char* name;
    int gameSpeed;
    int start;
    int target;
    int step;
    // Each Update moves the panel by step times gameSpeed and holds it at the target. At speed 32
    // from -80 the positions are -48, -16 and 16; the next step would reach 48 and pass 20, so
    // frame 4 lands on 20. Sliding out at speed 8, frame 12 is at -76 and frame 13 is held at -80.
    int frames;                               // until the panel reaches the target
    std::initializer_list<int> firstPositions;
};

const SlideRow kSlideRows[] = {
    {"in at speed 1", 1, -80, 20, 1, 100, {-79, -78, -77}},
    {"in at speed 32", 32, -80, 20, 1, 4, {-48, -16, 16, 20}},
    {"out at speed 32", 32, 20, -80, -1, 4, {-12, -44, -76, -80}},
    {"out at speed 8", 8, 20, -80, -1, 13, {12, 4, -4}},
};

TEST(TrafficLightTest, ThePanelSlidesToItsTargetAndStops)
{
    for (const SlideRow& row : kSlideRows) {
        SCOPED_TRACE(row.name);
        TrafficLight light;
        // One animation must be playing, because the test checks that its x follows the panel.
        light.playing.push_back(TableAnimation(1, 5, 10));
        light.slideMultiplier = row.gameSpeed;
        light.position = row.start;
        light.target = row.target;
        light.step = row.step;
        light.moving = true;

        int frame = 0;
        for (const int expected : row.firstPositions) {
            light.Update();
            ++frame;
            EXPECT_EQ(light.position, expected) << "frame " << frame;
        }
        for (; frame < row.frames; ++frame) {
            ASSERT_TRUE(light.moving) << "frame " << frame;
            light.Update();
        }
        EXPECT_EQ(light.position, row.target);
        EXPECT_EQ(light.playing.front().x, row.target) << "the panel's picture goes with it";
        // Landing exactly on the target, the slide ends only when the next
        // frame would pass it.
        light.Update();
        EXPECT_EQ(light.position, row.target);
        EXPECT_FALSE(light.moving);
    }
}

TEST(TrafficLightTest, AnimationsPlayAsCopiesWithTheirOwnInterval)
{
    TrafficLight light;
    light.animations[0] = TableAnimation(1, 10, 10);
    light.animations[2] = TableAnimation(3, 20, 0);
    light.speedMultiplier = 8;

    // Animation 2 starts with loop limit 2. Animation 0 starts with -1, which the checks below
    // show to be unlimited. Id 5 is not among the defined entries.
    light.SetAnimation(2, 2);
    light.SetAnimation(0, -1);
    light.SetAnimation(5, -1);
    ASSERT_EQ(light.playing.size(), 2u) << "an id the list does not define plays nothing";
    const SpriteAnimation& change = light.playing.front();
    EXPECT_EQ(change.interval, 0);
    EXPECT_EQ(change.speed, 8);
    EXPECT_TRUE(change.limited);
    EXPECT_EQ(change.loopLimit, 2);
    EXPECT_FALSE(light.playing.back().limited);

    // Two loops of three cells, then the endless red light.
    const int expectedCells[] = {21, 22, 20, 21, 22, 10, 10};
    // Cell 20 shows before the first Update, so the first Update gives 21. After the sixth cell of
    // the two loops the limited copy leaves, and the red light's cell 10 comes to the front.
    for (const int expected : expectedCells) {
        light.Update();
        ASSERT_FALSE(light.playing.empty());
        EXPECT_EQ(light.playing.front().CurrentCell(), expected);
    }

    // Id -1 stops everything that is playing.
    light.SetAnimation(-1, 0);
    EXPECT_TRUE(light.playing.empty());
}

}  // namespace
