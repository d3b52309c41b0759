/*
 * Plays the field's buttons through whole field frames: the fixture resets the field, sets the
 * speed to 1 and the auto toggle on, and places the play buttons on the free-play or replay row.
 * ClickFrames feeds a hover, a button-up and a press, and runs UpdateField after each, so clicks
 * act as a person's clicks would. The tests check that a speed button changes the speed, scroll
 * step and urge gauge in the frame of the click, and that x2 locks the auto toggle until x1 frees
 * it. They check that the pause button sends NextScene to the pause menu once per fresh press
 * inside its square, edges included. A disabled pause button ignores clicks but still tracks
 * hover.
 */
#include <vector>

#include <gtest/gtest.h>

#include "field/auto_toggle.h"
#include "script/chara_message_window.h"
#include "field/f_state_free.h"
#include "field/f_state_library.h"
#include "field/information_window.h"
#include "field/field_context.h"
#include "field/pause_button.h"
#include "field/play_row.h"
#include "field/speed_selector.h"
#include "tests/field/field_kit_fixture.h"

namespace {

class FieldButtonsTest : public FieldKitTest {
protected:
    void SetUp() override
    {
        FieldKitTest::SetUp();
        // Every test starts as a free play with the buttons on the free-play row.
        StartPlay(kFreePlayButtonRowY);
    }

    // What gStateField::Enter and the play scene's Enter leave behind.
    static void StartPlay(int rowY)
    {
        // ResetField comes first, and the fields below are then set after it.
        ResetField();
        FieldContext::speed = 1;
        FieldContext::appliedSpeed = 1;
        FieldContext::runOver = false;
        FieldContext::autoToggle->active = true;
        // A play start keeps the lock an earlier play left at another speed.
        FieldContext::autoToggle->locked = false;
        // The pause and speed positions in these tests are measured from this row's y.
        PlacePlayButtons(rowY);
    }

    // Up over the point for a frame, then down: each frame runs the play.
    static void ClickFrames(int x, int y)
    {
        // A press counts only after a frame with the button up over the point, so a press dragged
        // in from elsewhere never clicks.
        for (const MouseFrame& frame : {MouseFrame{Mouse::Move, x, y}, MouseFrame{Mouse::Release, x, y},
                                        MouseFrame{Mouse::Press, x, y}}) {
            Feed(frame);
            UpdateField();
        }
    }

    // The values of the speed buttons drawn as active; after any click exactly one should remain.
    static std::vector<int> ActiveSpeeds()
    {
        std::vector<int> active;
        for (const SpeedButton& button : FieldContext::speedSelector->buttons) {
            if (button.active) {
                active.push_back(button.value);
            }
        }
        return active;
    }
};

TEST_F(FieldButtonsTest, SpeedButtonsChooseTheGameSpeedInTheFrameOfTheClick)
{
    struct Row {
        const char* name;
        int x;
        int y;
        int speed;   // expected after the click
    };
    // The buttons sit at x 540, 590, 640, 690 on the row y 120, 40 x 40.
    const Row rows[] = {
        {"x8", 650, 130, 8},
        {"x8 again changes nothing", 660, 140, 8},
        {"x32 at its bottom-right edge", 730, 160, 32},
        {"the gap between x1 and x2", 585, 130, 32},
        {"x2", 600, 121, 2},
        {"x1 at its right edge", 580, 140, 1},
        {"below the row", 650, 161, 1},
    };
    // Rows run in order on one play, so a row that misses every button expects the speed left by
    // the row before: 32 after the gap, 1 below the row. Edges are inside: 580 is x1's right edge
    // and 730, 160 the corner of x32.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickFrames(row.x, row.y);
        EXPECT_EQ(FieldContext::speed, row.speed);
        // 20 units a frame at speed 1, so x8 gives 160 at once, not a frame later.
        EXPECT_EQ(FieldContext::scrollStep, 20 * row.speed) << "the new speed applies in the same frame";
        EXPECT_EQ(FieldContext::informationWindow->urgeGauge->speedMultiplier, row.speed);
        EXPECT_EQ(ActiveSpeeds(), std::vector<int>{row.speed});

        // A held button does not click again.
        Feed({Mouse::Hold, row.x, row.y});
        UpdateField();
        EXPECT_EQ(FieldContext::speed, row.speed) << "held down";
        Feed({Mouse::Release, row.x, row.y});
        UpdateField();
    }
}

TEST_F(FieldButtonsTest, APressDraggedOntoASpeedButtonDoesNotClick)
{
    // Pressed on empty ground and moved onto x8 while still down: no click.
    Feed({Mouse::Press, 400, 300});
    UpdateField();
    Feed({Mouse::Move, 650, 130});
    UpdateField();
    EXPECT_EQ(FieldContext::speed, 1);
    Feed({Mouse::Release, 650, 130});
    UpdateField();
    // After a frame with the button up, a fresh press over x8 does switch.
    Feed({Mouse::Press, 650, 130});
    UpdateField();
    EXPECT_EQ(FieldContext::speed, 8);
    Feed({Mouse::Release, 650, 130});
}

TEST_F(FieldButtonsTest, TheAutoToggleFlipsOnlyWhileUnlocked)
{
    // The toggle: (730, 120), 51 x 29; the message window sees it a frame later.
    ClickFrames(781, 149);
    // 781, 149 is the toggle's bottom-right corner, 730 + 51 and 120 + 29, and counts as inside.
    EXPECT_FALSE(FieldContext::autoToggle->active);
    // One more frame passes the toggle's state on to the message window.
    UpdateField();
    EXPECT_FALSE(FieldContext::charaMessageWindow->userAuto);

    ClickFrames(600, 130);   // x2 locks the toggle
    ASSERT_TRUE(FieldContext::autoToggle->locked);
    // A click on the toggle while x2 holds it locked.
    ClickFrames(750, 130);
    EXPECT_FALSE(FieldContext::autoToggle->active) << "locked: no change";

    // x1 frees the toggle, and the next click flips it back on.
    ClickFrames(550, 130);   // back to x1
    EXPECT_FALSE(FieldContext::autoToggle->locked);
    ClickFrames(750, 130);
    EXPECT_TRUE(FieldContext::autoToggle->active);
    // Held down after the flip: the toggle does not flip again.
    Feed({Mouse::Hold, 750, 130});
    UpdateField();
    EXPECT_TRUE(FieldContext::autoToggle->active) << "once per press";
}

TEST_F(FieldButtonsTest, ThePauseButtonOpensThePauseMenuOncePerPress)
{
    struct Row {
        const char* name;
        int rowY;
        SceneId playScene;
    };
    // The same presses are run on the free-play row in a free play and on the replay row in a
    // replay.
    const Row rows[] = {{"free play", kFreePlayButtonRowY, Scene::FreePlay},
                        {"replay", kReplayButtonRowY, Scene::Replay}};
    fStateFree freePlay;
    fStateLibrary replay;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The button goes up between rows so the first step's press is fresh.
        Feed({Mouse::Release, 0, 0});
        StartPlay(row.rowY);
        StateBase& scene = row.playScene == Scene::FreePlay ? static_cast<StateBase&>(freePlay) : replay;
        // Set to Title first, so the check at the end shows that the click wrote the play scene.
        FieldContext::pauseReturnScene = Scene::Title;
        // Inside the square from (480, rowY) to (510, rowY + 30), corners included.
        const int x = 495;
        const int y = row.rowY + 10;

        struct Step {
            MouseFrame mouse;
            SceneId answer;
        };
        const Step steps[] = {
            {{Mouse::Press, 100, 300}, row.playScene},
            {{Mouse::Move, x, y}, row.playScene},           // dragged in
            {{Mouse::Release, x, y}, row.playScene},
            {{Mouse::Press, x, y}, Scene::Pause},
            {{Mouse::Hold, x, y}, row.playScene},           // held
            {{Mouse::Release, x, y}, row.playScene},
            {{Mouse::Press, 480, row.rowY}, Scene::Pause},   // top-left corner
            {{Mouse::Release, 510, row.rowY + 30}, row.playScene},
            {{Mouse::Press, 510, row.rowY + 30}, Scene::Pause},   // bottom-right corner
            {{Mouse::Release, 511, row.rowY + 30}, row.playScene},
            {{Mouse::Press, 511, row.rowY + 30}, row.playScene},
            {{Mouse::Release, 510, row.rowY + 31}, row.playScene},
            {{Mouse::Press, 510, row.rowY + 31}, row.playScene},   // just below
        };
        int index = 0;
        for (const Step& step : steps) {
            Feed(step.mouse);
            // NextScene reads the fed frame without UpdateField: the pause menu only for a fresh
            // press inside the square, the play scene for everything else.
            EXPECT_EQ(scene.NextScene(), step.answer) << "step " << index;
            ++index;
        }
        // Opening the pause menu records the play it came from.
        EXPECT_EQ(FieldContext::pauseReturnScene, row.playScene);
    }
}

TEST_F(FieldButtonsTest, ADisabledPauseButtonStillFollowsTheMouse)
{
    // Disabled before any frame, so the press at 490, 130, inside the button, must not click.
    PauseButton.disabled = true;
    Feed({Mouse::Move, 490, 130});
    Feed({Mouse::Release, 490, 130});
    EXPECT_FALSE(IsPauseButtonClicked());
    Feed({Mouse::Press, 490, 130});
    EXPECT_FALSE(IsPauseButtonClicked());
    // Hover still follows the mouse while disabled, and clears once the mouse leaves.
    EXPECT_TRUE(PauseButton.hover);
    Feed({Mouse::Move, 600, 300});
    EXPECT_FALSE(IsPauseButtonClicked());
    EXPECT_FALSE(PauseButton.hover);
    // PauseButton outlives the test, so it is enabled again for the tests after it.
    PauseButton.disabled = false;
}

}  // namespace
