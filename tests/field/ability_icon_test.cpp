/*
 * Drives the ability icons of the information window through a fixture that feeds one mouse frame
 * at a time and runs the window's Update once per frame. Each test reads back the icon fields and
 * script variables 10 to 14, one per icon, which hold 1 while an icon is switched on. Lock tests
 * start a countdown with StartAbilityLock on the current script world and count frames until the
 * icon locks. A test that changes the game speed sets it back to 1 before it ends.
 */
#include <vector>

#include <gtest/gtest.h>

#include "field/ability_icon.h"
#include "field/field_context.h"
#include "field/information_window.h"
#include "script/script_variables.h"
#include "script/script_world.h"
#include "shell/save_data.h"
#include "tests/field/field_kit_fixture.h"

namespace {

// One fed mouse frame and the value the icon's variable must hold once that frame has run.
struct IconFrame {
    MouseFrame mouse;
    int expected;   // the icon's script variable after the frame
};

// One named click sequence on one icon, with the icon's availability forced before the first
// frame.
struct ClickRow {
    const char* name;
    int icon;
    bool available;
    std::vector<IconFrame> frames;
};

// Icon 0 covers (200..230, 120..150), icon 1 (250..280, 120..150).
const ClickRow kClickRows[] = {
    {"top-left edge: on, then off",
     0, true,
     {{{Mouse::Move, 200, 120}, 0}, {{Mouse::Press, 200, 120}, 1}, {{Mouse::Release, 200, 120}, 1},
      {{Mouse::Press, 200, 120}, 0}}},
    {"bottom-right edge", 0, true, {{{Mouse::Move, 230, 150}, 0}, {{Mouse::Press, 230, 150}, 1}}},
    {"one past the edge", 0, true, {{{Mouse::Move, 231, 150}, 0}, {{Mouse::Press, 231, 150}, 0}}},
    {"held down switches once",
     0, true,
     {{{Mouse::Move, 210, 130}, 0}, {{Mouse::Press, 210, 130}, 1}, {{Mouse::Hold, 210, 130}, 1},
      {{Mouse::Move, 220, 140}, 1}}},
    {"pressed outside and dragged in",
     0, true,
     {{{Mouse::Press, 100, 130}, 0}, {{Mouse::Move, 210, 130}, 0}, {{Mouse::Release, 210, 130}, 0},
      {{Mouse::Press, 210, 130}, 1}}},
    {"a skill not unlocked ignores clicks",
     1, false,
     {{{Mouse::Move, 260, 130}, 0}, {{Mouse::Press, 260, 130}, 0}, {{Mouse::Release, 260, 130}, 0},
      {{Mouse::Press, 260, 130}, 0}}},
};

class AbilityIconTest : public FieldKitTest {
protected:
    // The skill states are written before ResetField, which builds the icons from them: skill 0
    // announced and skill 2 new make icons 0 and 2 available, and skill 1 locked does not.
    void SetUp() override
    {
        FieldKitTest::SetUp();
        SaveData::skillStates[0] = SaveData::kStateAnnounced;
        SaveData::skillStates[1] = SaveData::kStateLocked;
        SaveData::skillStates[2] = SaveData::kStateNew;
        ResetField();
        // All five ability variables start at 0, so any 1 seen later can only come from a click.
        ClearScriptVariables();
    }

    static std::vector<AbilityIcon>& Icons() { return FieldContext::informationWindow->abilityIcons->icons; }

    // A step of 20 is the speed-1 movement unit, and what Update makes of it goes unchecked here.
    static void Frame()
    {
        int step = 20;
        FieldContext::informationWindow->Update(step);
    }

    static void SetSpeed(int speed)
    {
        FieldContext::speed = speed;
        // appliedSpeed is zeroed, a value no speed button holds, before ApplyGameSpeed turns speed
        // into the frame units the countdown uses.
        FieldContext::appliedSpeed = 0;
        ApplyGameSpeed();
    }
};

TEST_F(AbilityIconTest, EveryPlayMakesTheUnlockedSkillsAvailable)
{
    // Follows from SetUp: icons 0 and 2 are available, icon 1 is locked in the save, and skills 3
    // and 4 were left as ResetField finds them.
    const bool expected[] = {true, false, true, false, false};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Icons()[k].available, expected[k]) << k;
        EXPECT_EQ(Icons()[k].id, 10 + k);
        EXPECT_FALSE(Icons()[k].active);
        EXPECT_EQ(Icons()[k].lockSeconds, 5);
    }
}

TEST_F(AbilityIconTest, ClicksSwitchTheIconAndItsVariable)
{
    for (const ClickRow& row : kClickRows) {
        SCOPED_TRACE(row.name);
        // The button goes up first, so a press left over from the row before cannot count as held
        // and swallow this row's first press.
        Feed({Mouse::Release, 0, 0});
        ResetField();
        ClearScriptVariables();
        // Set after ResetField, since the reset would otherwise take availability from the save
        // states again.
        Icons()[row.icon].available = row.available;
        const int variable = 10 + row.icon;
        int index = 0;
        for (const IconFrame& frame : row.frames) {
            Feed(frame.mouse);
            Frame();
            EXPECT_EQ(ScriptVariables[variable], frame.expected) << "frame " << index;
            EXPECT_EQ(Icons()[row.icon].active, frame.expected == 1) << "frame " << index;
            ++index;
        }
        // A click switches its own icon and nothing else, so every other ability variable stays 0.
        for (int other = 10; other <= 14; ++other) {
            if (other != variable) {
                EXPECT_EQ(ScriptVariables[other], 0) << other;
            }
        }
    }
}

TEST_F(AbilityIconTest, TheLockCountdownRunsFiveSecondsOfFrameUnits)
{
    struct Row {
        int speed;
        int framesPerSecond;
    };
    // Frames per second of countdown at each speed. At speed 32 there are 2, so after frame f
    // lockSeconds reads 5 - f / 2: frame 3 shows 4, and frame 10 shows 0 and locks.
    const Row rows[] = {{1, 61}, {2, 31}, {8, 8}, {32, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        ResetField();
        SetSpeed(row.speed);
        CurrentScriptWorld()->StartAbilityLock(2);
        AbilityIcon& icon = Icons()[2];
        for (int frame = 1; frame <= 5 * row.framesPerSecond; ++frame) {
            // The icon must not lock early: it locks only in the frame that ends the fifth second.
            ASSERT_FALSE(icon.locked) << "frame " << frame;
            Frame();
            ASSERT_EQ(icon.lockSeconds, 5 - frame / row.framesPerSecond) << "frame " << frame;
        }
        EXPECT_TRUE(icon.locked);
        EXPECT_FALSE(icon.lockCountdown);
        // Only the icon that was counted down locks, and the other four stay open.
        for (const AbilityIcon& other : Icons()) {
            EXPECT_EQ(other.locked, other.id == icon.id) << other.id;
        }
    }
    // Leaves the game speed at 1 for whatever runs after this test.
    SetSpeed(1);
}

TEST_F(AbilityIconTest, ALockedIconKeepsItsStateAndIgnoresClicks)
{
    // Hover first with the button up, then press: the same order a person's click takes, and the
    // only one that switches.
    const MouseFrame click[] = {{Mouse::Move, 210, 130}, {Mouse::Release, 210, 130}, {Mouse::Press, 210, 130}};
    for (const MouseFrame& frame : click) {
        Feed(frame);
        Frame();
    }
    ASSERT_EQ(ScriptVariables[10], 1);
    // The button goes up again, so the click after the lock is a fresh press and not a hold.
    Feed({Mouse::Release, 210, 130});

    CurrentScriptWorld()->StartAbilityLock(0);
    AbilityIcon& icon = Icons()[0];
    // The countdown runs to its end at the current speed before the icon is clicked again.
    while (!icon.locked) {
        Frame();
    }
    for (const MouseFrame& frame : click) {
        Feed(frame);
        Frame();
    }
    EXPECT_TRUE(icon.active);
    EXPECT_EQ(ScriptVariables[10], 1);
}

TEST_F(AbilityIconTest, ACountdownStartedAgainOnALockedIconEndsAtOnce)
{
    // At speed 32 a second passes every two frames, so repeated starts soon cross a second
    // boundary.
    SetSpeed(32);
    AbilityIcon& icon = Icons()[0];
    CurrentScriptWorld()->StartAbilityLock(0);
    while (!icon.locked) {
        Frame();
    }
    // Again and again: the counter passes a second on the third start, and
    // the countdown must still not run on below 0.
    for (int start = 1; start <= 4; ++start) {
        CurrentScriptWorld()->StartAbilityLock(0);
        Frame();
        EXPECT_FALSE(icon.lockCountdown) << "start " << start;
        EXPECT_TRUE(icon.locked) << "start " << start;
    }
    SetSpeed(1);
}

TEST_F(AbilityIconTest, ACountdownOnAnIconNotUnlockedStillRunsAndIndicesOutsideTheListDoNothing)
{
    // There are five icons, so -1, 5 and 100 each name none, and no countdown may start.
    for (const int index : {-1, 5, 100}) {
        CurrentScriptWorld()->StartAbilityLock(index);
    }
    for (const AbilityIcon& icon : Icons()) {
        EXPECT_FALSE(icon.lockCountdown) << icon.id;
    }
    // Icon 1 is not available, but its countdown still starts.
    CurrentScriptWorld()->StartAbilityLock(1);
    ASSERT_FALSE(Icons()[1].available);
    EXPECT_TRUE(Icons()[1].lockCountdown);
    // 305 frames are five seconds at 61 frames a second, the speed-1 rate in the countdown table
    // above.
    for (int frame = 0; frame < 305; ++frame) {
        Frame();
    }
    EXPECT_TRUE(Icons()[1].locked);
}

}  // namespace
