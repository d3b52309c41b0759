/*
 * Tests ObjectManager, which holds scenery objects in layers keyed by id, with positions in tenths
 * of a pixel. LoadObjectList reads a comma-separated list, replacing the layers and building
 * copies and sprite handles. ResetAnimations and SetAnimation fill each object's play list with
 * references into its animation table. Scroll moves the current layer by step × scrollMultiplier ×
 * parallax until its leftmost object stands at 0, writes back what is left of the step, adds
 * objects within reach to the visible set and steps their animations. DrawBack and DrawFront draw
 * in-reach objects split by their front flag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "field/object_manager.h"
#include "platform/headless.h"
#include "shell/kit.h"
#include "tests/field/sprite_sheet_fixture.h"

namespace {

SpriteAnimation MakeAnimation(int cells, int firstHandle)
{
    SpriteAnimation animation;
    for (int cell = 0; cell < cells; ++cell) {
        animation.frames.push_back(firstHandle + cell);
    }
    return animation;
}

// Puts an object at layers[layer][id] with startX and x in tenths of a pixel, and a two-cell
// animation 0 whose handles start at 10 × id.
ObjectState& AddObject(ObjectManager& objects, int layer, int id, int x, int width, int parallax)
{
    ObjectState& object = objects.layers[layer][id];
    object.id = id;
    object.startX = x;
    object.x = x;
    object.width = width;
    object.parallax = parallax;
    object.animations[0] = MakeAnimation(2, 10 * id);
    return object;
}

class ObjectListTest : public SpriteSheetTest {};

TEST_F(ObjectListTest, CopiesStandSideBySideAndLaterLinesAddAnimations)
{
    WriteStrip("Pics/strip.png", 20, 10, {0xFF0000, 0x00FF00});
    // Copies of line one stand side by side to the left, each 20 pixels (200 tenths) past the
    // previous: -500, -700, -900. The door line adds animation 1 to object 5 only. The line
    // without a copies field and the line with 0 copies add no object, and the huge-number line
    // adds objects without cells.
    WriteList(ObjectManager::kListPath,
              {
                  "// layer,object,animation,name,sheet,w,h,cells,x,y,interval,parallax,front,copies",
                  "3,5,0,Strip,Pics/strip.png,20,10,2,-500,40,3,1,false,3",
                  "3,5,1,Door,Pics/strip.png,30,10,1,905,50,4,2,true,1",
                  "3,9,0,Short,Pics/strip.png,20,10,2,-500,40,3,1,false",
                  "3,20,0,NoCopies,Pics/strip.png,20,10,2,0,40,3,1,false,0",
                  "4,1,0,Missing,Pics/missing.png,20,10,2,100,40,3,2, true ,1",
                  "5,2147483647,0,Broken,Pics/strip.png,2000000000,10,2000000000,-2147483648,0,0,1,false,2000000000",
              });
    ObjectManager objects;
    // An old layer-8 object with a visible set, to show that loading drops layers but keeps
    // visible sets.
    objects.layers[8][1] = ObjectState{};
    objects.visible[8] = {1};

    objects.LoadObjectList();

    EXPECT_EQ(objects.layers.count(8), 0u) << "the old objects are gone";
    EXPECT_EQ(objects.visible.count(8), 1u) << "the visible sets are kept";
    ASSERT_EQ(objects.layers.size(), 3u);
    const auto& layer = objects.layers.at(3);
    ASSERT_EQ(layer.size(), 3u) << "objects 5, 6 and 7 only";
    const int expectedX[] = {-500, -700, -900};
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        const ObjectState& object = layer.at(5 + copy);
        EXPECT_EQ(object.id, 5 + copy);
        EXPECT_EQ(object.startX, expectedX[copy]);
        EXPECT_EQ(object.x, expectedX[copy]);
        // The door line's width 30, parallax 2 and front flag do not change the object, which
        // keeps the values of the line that created it.
        EXPECT_EQ(object.width, 20) << "from the first line";
        EXPECT_EQ(object.parallax, 1);
        EXPECT_FALSE(object.front);
        const SpriteAnimation& strip = object.animations.at(0);
        // Animation x is the object's tenths divided by 10: -500 gives -50, and each copy is 20
        // pixels further left.
        EXPECT_EQ(strip.x, -50 - 20 * copy);
        EXPECT_EQ(strip.y, 40);
        EXPECT_EQ(strip.interval, 3);
        ASSERT_EQ(strip.frames.size(), 2u);
        EXPECT_GT(strip.frames[0], 0);
        EXPECT_GT(strip.frames[1], 0);
        EXPECT_FALSE(strip.playing);
    }
    EXPECT_EQ(layer.at(5).animations.size(), 2u);
    const SpriteAnimation& door = layer.at(5).animations.at(1);
    // 905 tenths gives 90, with the remainder dropped.
    EXPECT_EQ(door.x, 90);
    EXPECT_EQ(door.y, 50);
    EXPECT_EQ(door.w, 30);
    EXPECT_EQ(door.frames.size(), 1u);
    EXPECT_EQ(layer.at(6).animations.size(), 1u);

    const ObjectState& missing = objects.layers.at(4).at(1);
    EXPECT_TRUE(missing.front);
    EXPECT_EQ(missing.parallax, 2);
    // A sheet that cannot be loaded still yields one handle per cell, each -1; the padded true
    // field is read as true.
    EXPECT_EQ(missing.animations.at(0).frames, (std::vector<int>{-1, -1}));

    // A broken line neither overflows nor asks for billions of cells.
    for (const auto& [id, object] : objects.layers.at(5)) {
        ASSERT_TRUE(object.animations.at(0).frames.empty()) << id;
    }

    // ResetAnimations leaves each play list holding one reference to the object's own animation 0.
    objects.ResetAnimations();
    for (const auto& [id, object] : layer) {
        ASSERT_EQ(object.playing.size(), 1u);
        EXPECT_EQ(&object.playing.front().get(), &object.animations.at(0)) << "standing on animation 0";
    }

    std::filesystem::remove(ObjectManager::kListPath);
    objects.LoadObjectList();
    EXPECT_EQ(objects.layers.size(), 3u) << "a list that cannot be opened changes nothing";
}

struct ScrollRow {
    const char* name;
    int gameSpeed;
    int walkingSpeed;
    int startX;        // of the leftmost object, tenths of a pixel
    int stopFrame;     // the frame in which the scenery reaches its end
    int landingStep;   // what that frame leaves of the step for the heroine
};

// Speed 1 from -130 moves 20 tenths a frame, is at -10 after six frames and passes 0 in the
// seventh; from -100, the fifth frame lands exactly on 0. The last row starts already past its
// end, so the first frame stops it and leaves the whole step of 20.
const ScrollRow kScrollRows[] = {
    {"speed 1 overshooting the end", 1, 1, -130, 7, 10},
    {"speed 1 landing on the end", 1, 1, -100, 5, 0},
    {"speed 32", 32, 1, -1000, 2, 360},
    {"speed 32 at walking speed 3", 32, 3, -5000, 3, 387},
    {"no walking speed with the scenery past its end", 1, 0, 50, 1, 20},
};

// Object 1 is the leftmost; object 2 stands far right with parallax 2.
TEST(ScrollTest, ParallaxMovesTheLayerUntilItsLeftmostObjectStandsAtZero)
{
    constexpr int kFarX = 30000;
    for (const ScrollRow& row : kScrollRows) {
        SCOPED_TRACE(row.name);
        ObjectManager objects;
        AddObject(objects, 0, 1, row.startX, 10, 1);
        AddObject(objects, 0, 2, kFarX, 10, 2);
        AddObject(objects, 1, 1, -200, 10, 1);
        objects.ResetAnimations();
        objects.scrollMultiplier = row.walkingSpeed;
        const int fullStep = 20 * row.gameSpeed;
        // A parallax-1 object moves walkingSpeed × step tenths a frame; the parallax-2 object
        // moves twice that.
        const int movement = row.walkingSpeed * fullStep;
        const ObjectState& leftmost = objects.layers[0][1];
        const ObjectState& right = objects.layers[0][2];

        bool active = true;
        for (int frame = 1; frame < row.stopFrame; ++frame) {
            int step = fullStep;
            objects.Scroll(step, active);
            ASSERT_TRUE(active) << "frame " << frame;
            EXPECT_EQ(step, fullStep);
            EXPECT_EQ(leftmost.x, row.startX + frame * movement);
            EXPECT_EQ(right.x, kFarX + 2 * frame * movement);
            // The animation's x is the object's x in pixels, tenths divided by 10.
            EXPECT_EQ(leftmost.animations.at(0).x, leftmost.x / 10);
        }
        if (row.walkingSpeed == 1 && row.stopFrame > 1) {
            EXPECT_EQ(leftmost.animations.at(0).x - row.startX / 10, 2 * row.gameSpeed * (row.stopFrame - 1))
                << "2 pixels a frame at speed 1, 64 at speed 32";
        }

        int step = fullStep;
        objects.Scroll(step, active);
        EXPECT_FALSE(active);
        EXPECT_EQ(step, row.landingStep);
        EXPECT_EQ(leftmost.x, 0);
        EXPECT_EQ(leftmost.animations.at(0).x, 0);
        // The stop pulls the whole layer back by the overshoot, so the leftmost object sits at 0
        // and the far object loses the same amount, not twice it.
        const int overshoot = row.startX + row.stopFrame * movement;
        EXPECT_EQ(right.x, kFarX + 2 * row.stopFrame * movement - overshoot);
        EXPECT_EQ(right.animations.at(0).x, right.x / 10);

        // Once stopped, Scroll moves nothing and leaves the step whole for the heroine.
        const int rightAfterStop = right.x;
        step = fullStep;
        objects.Scroll(step, active);
        EXPECT_FALSE(active);
        EXPECT_EQ(step, fullStep) << "the heroine walks the full step afterwards";
        EXPECT_EQ(leftmost.x, 0);
        EXPECT_EQ(right.x, rightAfterStop);

        // The next destination's layer has scenery still to scroll.
        objects.currentLayer = 1;
        objects.Scroll(step, active);
        // Switching currentLayer makes the scroll active again and clears aligned.
        EXPECT_TRUE(active);
        EXPECT_FALSE(objects.aligned);
        EXPECT_EQ(objects.layers[1][1].x, -200) << "nothing moves in the frame the layer changes";

        // A layer with no scenery stands at its end at once.
        objects.currentLayer = 7;
        step = fullStep;
        objects.Scroll(step, active);
        EXPECT_FALSE(active);
        EXPECT_EQ(step, fullStep);
    }
}

TEST(ScrollTest, AnObjectIsAnimatedOnlyOnceItComesWithinReach)
{
    ObjectManager objects;
    ObjectState& near = AddObject(objects, 0, 1, -8000, 0, 1);      // at -800 px: just within reach
    ObjectState& far = AddObject(objects, 0, 2, -20000, 100, 1);    // in reach from -900 px on
    objects.ResetAnimations();
    for (ObjectState* object : {&near, &far}) {
        // Each play list is emptied and then given animation 0 endlessly, so the frame checks
        // below see only that animation.
        objects.SetAnimation(0, object->id, -1, 0);
        objects.SetAnimation(0, object->id, 0, -1);
    }
    objects.scrollMultiplier = 1;

    // 64 pixels a frame: the far object is at -912 px after 17 frames and
    // at -848 px after 18.
    bool active = true;
    for (int frame = 1; frame <= 18; ++frame) {
        int step = 640;
        objects.Scroll(step, active);
        // Reach needs x plus width at -800 pixels or more: the far object gives -912 + 100 = -812
        // after 17 frames and -748 after 18.
        const bool farInReach = frame >= 18;
        EXPECT_EQ(objects.visible[0].count(2) == 1, farInReach) << "frame " << frame;
        // Scroll alone steps the animations of objects in reach. The near one alternates cells
        // from frame 1, and the far one takes its first step in the frame it enters reach.
        EXPECT_EQ(far.playing.front().get().frame, farInReach ? 1 : 0) << "frame " << frame;
        EXPECT_EQ(near.playing.front().get().frame, frame % 2) << "frame " << frame;
    }

    // Visible sets only grow: back at its start the object stays in the set.
    far.x = far.startX;
    near.x = near.startX;
    int step = 0;
    objects.Scroll(step, active);
    EXPECT_EQ(objects.visible[0], (std::set<int>{1, 2}));
}

TEST(ObjectAnimationTest, PlayListsOfObjectsFollowTheScripts)
{
    ObjectManager objects;
    ObjectState& object = AddObject(objects, 2, 4, 0, 10, 1);
    object.animations[1] = MakeAnimation(3, 100);
    objects.visible[2] = {4};
    objects.currentLayer = 2;
    // ResetAnimations puts animation 0 first in the play list, so animation 1 queued afterwards
    // waits behind it.
    objects.ResetAnimations();
    objects.speed = 8;

    objects.SetAnimation(2, 4, 1, 1);
    for (int frame = 0; frame < 5; ++frame) {
        objects.AdvanceAnimations();
    }
    ASSERT_EQ(object.playing.size(), 2u);
    EXPECT_EQ(object.playing.front().get().CurrentCell(), 40) << "behind the standing animation it never shows";

    // An id of -1 empties the play list whatever loop count is given.
    objects.SetAnimation(2, 4, -1, 7);
    EXPECT_TRUE(object.playing.empty());

    // Once through its three cells, then it is gone and nothing is drawn.
    objects.SetAnimation(2, 4, 1, 1);
    const SpriteAnimation& door = object.animations.at(1);
    // The play list refers to this table entry rather than a copy, so the entry itself takes the
    // manager's speed 8, is marked limited and keeps its loop count.
    EXPECT_EQ(door.speed, 8);
    EXPECT_TRUE(door.limited);
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_EQ(object.playing.size(), 1u) << "frame " << frame;
        objects.AdvanceAnimations();
    }
    EXPECT_TRUE(object.playing.empty());
    EXPECT_EQ(door.loops, 1);

    // Started again it keeps its loop count, so it ends after one loop.
    objects.SetAnimation(2, 4, 1, 2);
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_EQ(object.playing.size(), 1u) << "frame " << frame;
        objects.AdvanceAnimations();
    }
    EXPECT_TRUE(object.playing.empty());

    // Endless: it stays.
    objects.SetAnimation(2, 4, 1, -1);
    for (int frame = 0; frame < 7; ++frame) {
        objects.AdvanceAnimations();
    }
    ASSERT_EQ(object.playing.size(), 1u);
    // Seven advances over three cells end on the second cell, handle 101.
    EXPECT_EQ(object.playing.front().get().CurrentCell(), 101);

    // Ids that no list line defined change nothing.
    objects.SetAnimation(9, 4, 1, -1);
    objects.SetAnimation(2, 9, 1, -1);
    objects.SetAnimation(2, 4, 42, -1);
    // None of these creates a layer, an object or an animation entry.
    EXPECT_EQ(object.playing.size(), 1u);
    EXPECT_EQ(object.animations.count(42), 0u);
    EXPECT_EQ(objects.layers.size(), 1u);
    EXPECT_EQ(objects.layers[2].size(), 1u);
}

class ObjectDrawTest : public SpriteSheetTest {};

TEST_F(ObjectDrawTest, BackAndFrontObjectsDrawWithTheCameraOnlyOnceInReach)
{
    constexpr std::uint32_t kRed = 0xFF0000;
    constexpr std::uint32_t kBlue = 0x0000FF;
    constexpr std::uint32_t kGreen = 0x00FF00;
    WriteStrip("Pics/red.png", 20, 10, {kRed});
    WriteStrip("Pics/blue.png", 20, 10, {kBlue});
    WriteStrip("Pics/green.png", 20, 10, {kGreen});
    // With the camera 900 to the right: red at 100, blue over its right
    // half at 110, and green at 70 were it in reach (-830 < -800 - 20).
    WriteList(ObjectManager::kListPath, {
                                            "0,1,0,Red,Pics/red.png,20,10,1,-8000,50,10,1,false,1",
                                            "0,2,0,Blue,Pics/blue.png,20,10,1,-7900,50,10,1,true,1",
                                            "0,3,0,Green,Pics/green.png,20,10,1,-8300,50,10,1,true,1",
                                        });
    ObjectManager objects;
    objects.LoadObjectList();
    objects.ResetAnimations();
    int step = 20;
    bool active = true;
    objects.Scroll(step, active);

    // Clears the buffer, draws the back objects and optionally the front ones with camera
    // arguments 900 and 7, and reads one pixel on row 61.
    const auto drawnAt = [&](bool withFront, int x) {
        ClearBackBuffer();
        objects.DrawBack(900, 7);
        if (withFront) {
            objects.DrawFront(900, 7);
        }
        return headless::ReadBackBufferPixel(x, 61);
    };
    // Red covers 100 to 119 and blue 110 to 129, so 115 shows which object was drawn last, and 125
    // is blue only when front objects are drawn.
    EXPECT_EQ(drawnAt(false, 105), kRed);
    EXPECT_EQ(drawnAt(false, 115), kRed) << "the front object is not drawn behind";
    EXPECT_EQ(drawnAt(false, 125), 0u);
    EXPECT_EQ(drawnAt(true, 115), kBlue);
    EXPECT_EQ(drawnAt(true, 125), kBlue);
    EXPECT_EQ(drawnAt(true, 80), 0u) << "out of reach, never drawn";

    objects.SetAnimation(0, 1, -1, 0);
    // With its play list emptied, red is no longer drawn, even where it stood at 105.
    EXPECT_EQ(drawnAt(true, 105), 0u) << "an emptied play list draws nothing";
}

}  // namespace
