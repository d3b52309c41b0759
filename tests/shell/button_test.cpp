/*
 * Tests Button's hit area and click detection over the headless kit, plus the shared left and
 * right click latches. Each frame pushes at most one mouse event and then pumps window messages,
 * after which the button's state is read. The cases show that the button arms its latch once it
 * sees the pointer over it with the mouse up, and a click is reported only on the press frame that
 * follows while still over it. A press already held when the button appears, or pressed outside
 * and carried in, gives no click until a release and a new press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit_session.h"
#include "shell/button.h"
#include "shell/click_latch.h"

namespace {

TEST(ButtonTest, BothEdgesAreInside)
{
    // x spans 50 to 50 + 197 = 247 and y spans 350 to 400, both ends included; 248 and 401 fall
    // outside.
    const Button button("", "", 50, 350, 197, 50);
    struct Case {
        int x;
        int y;
        bool inside;
    };
    const Case cases[] = {
        {50, 350, true}, {247, 400, true}, {248, 400, false}, {247, 401, false}, {49, 375, false}, {100, 349, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(button.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

// One frame of mouse input: events pushed, then the window messages read.
struct Frame {
    // Hold pushes no event and only pumps messages, modelling a frame with the mouse kept as it
    // was.
    enum Kind { Move, Press, Release, Hold } kind;
    int x;
    int y;
    bool expectClick;
    bool expectHover;
};

// The mouse button defaults to the left one; the latch test passes the right one too.
void Feed(const Frame& frame, int button = MOUSE_LEFT)
{
    switch (frame.kind) {
    case Frame::Move: headless::PushMouseMotion(frame.x, frame.y); break;
    case Frame::Press: headless::PushMouseButton(button, true, frame.x, frame.y); break;
    case Frame::Release: headless::PushMouseButton(button, false, frame.x, frame.y); break;
    case Frame::Hold: break;
    }
    PumpWindowMessages();
}

TEST(ButtonTest, ClickSequences)
{
    KitSession kit;
    ASSERT_TRUE(kit.Started());
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // Holding gives no second click; the first case clicks again only after a release and a fresh
    // press at the new position.
    const Case cases[] = {
        {"press, hold, press again",
         {{Frame::Move, 100, 370, false, true},
          {Frame::Press, 100, 370, true, true},
          {Frame::Hold, 100, 370, false, true},
          {Frame::Move, 120, 380, false, true},
          {Frame::Release, 120, 380, false, true},
          {Frame::Press, 120, 380, true, true}}},
        {"pressed outside and dragged in",
         {{Frame::Move, 10, 10, false, false},
          {Frame::Press, 10, 10, false, false},
          {Frame::Move, 100, 370, false, true},
          {Frame::Release, 100, 370, false, true},
          {Frame::Press, 100, 370, true, true}}},
        {"armed inside, moved out and pressed back in",
         {{Frame::Move, 100, 370, false, true},
          {Frame::Move, 248, 370, false, false},
          {Frame::Press, 248, 370, false, false},
          {Frame::Move, 247, 370, false, true}}},
        {"held down from an earlier screen",
         {{Frame::Press, 100, 370, false, true},
          {Frame::Hold, 100, 370, false, true},
          {Frame::Release, 100, 370, false, true},
          {Frame::Press, 100, 370, true, true}}},
    };
    for (const Case& c : cases) {
        // Every sequence starts with the button up, away from the button, on
        // a new button whose latch is clear.
        Feed({Frame::Release, 0, 0, false, false});
        // Built fresh after the release so no latch or hover carries over from the case before.
        Button button("", "", 50, 350, 197, 50);
        int index = 0;
        for (const Frame& frame : c.frames) {
            Feed(frame);
            // IsClicked is asked once per frame, right after that frame's messages.
            EXPECT_EQ(button.IsClicked(), frame.expectClick) << c.name << ", frame " << index;
            EXPECT_EQ(button.hover, frame.expectHover) << c.name << ", frame " << index;
            ++index;
        }
    }
}

TEST(ButtonTest, ADisabledButtonReportsNothingAndKeepsItsFlags)
{
    KitSession kit;
    ASSERT_TRUE(kit.Started());
    Button button("", "", 50, 350, 197, 50);
    // A move over the button arms it: hover and latch are both set.
    Feed({Frame::Move, 100, 370, false, true});
    EXPECT_FALSE(button.IsClicked());
    ASSERT_TRUE(button.hover && button.latch);

    // While disabled, a press far outside reports no click and leaves hover, latch and the stored
    // mouse x as they were.
    button.disabled = true;
    Feed({Frame::Press, 600, 10, false, false});
    EXPECT_FALSE(button.IsClicked());
    EXPECT_TRUE(button.hover);
    EXPECT_TRUE(button.latch);
    EXPECT_EQ(button.mouseX, 100);
    // Releases the left button so it is not left down.
    Feed({Frame::Release, 600, 10, false, false});
}

// The latches act once per press and are shared: a press accepted by one
// user must be released before the next user accepts one.
TEST(ClickLatchTest, ActsOncePerPress)
{
    KitSession kit;
    ASSERT_TRUE(kit.Started());
    struct Step {
        Frame::Kind kind;
        int button;
        bool expectLeft;
        bool expectRight;
    };
    const Step steps[] = {
        {Frame::Press, MOUSE_LEFT, false, false},    // held from before: the latches start clear
        {Frame::Release, MOUSE_LEFT, false, false},
        {Frame::Press, MOUSE_LEFT, true, false},
        {Frame::Hold, MOUSE_LEFT, false, false},
        {Frame::Press, MOUSE_RIGHT, false, true},
        {Frame::Hold, MOUSE_RIGHT, false, false},
        {Frame::Release, MOUSE_LEFT, false, false},
        {Frame::Release, MOUSE_RIGHT, false, false},
        {Frame::Press, MOUSE_RIGHT, false, true},
    };
    // The latches are shared globals, so they are cleared before the steps and again at the end.
    LeftClickLatch = false;
    RightClickLatch = false;
    int index = 0;
    for (const Step& step : steps) {
        // Every step happens at the same point; only the button and the kind of event change.
        Feed({step.kind, 400, 300, false, false}, step.button);
        EXPECT_EQ(TakeLeftClick(), step.expectLeft) << index;
        EXPECT_EQ(TakeRightClick(), step.expectRight) << index;
        ++index;
    }
    // The right button is still down after the last step, so it is released before the latches are
    // cleared.
    Feed({Frame::Release, 400, 300, false, false}, MOUSE_RIGHT);
    LeftClickLatch = false;
    RightClickLatch = false;
}

}  // namespace
