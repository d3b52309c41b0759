/*
 * Checks ApplyGameSpeed against a table of the four game speeds. When FieldContext::speed differs
 * from appliedSpeed, the speed must reach the scroll step, message window, auto toggle, in-game
 * effects, information-window widgets, heroine, scenery objects, traffic light, screen fade, flash
 * and command speed. When the two already match, only the scroll step is recomputed. The fixture
 * puts one animation into each list the speed reaches, plus a scenery object outside the visible
 * set, so the test can show that only visible objects are sped up.
 */
#include <gtest/gtest.h>

#include "field/ability_icon.h"
#include "field/auto_toggle.h"
#include "field/field_context.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/traffic_light.h"
#include "script/chara_message_window.h"
#include "script/command_creators.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/field/field_fixture.h"

namespace {

// One expected outcome of ApplyGameSpeed. scrollStep is 20 × speed. messageStep follows speed
// except at 32, where it is 64. forced holds above speed 1, and in-game effects stay on only at
// speeds 1 and 2.
struct SpeedRow {
    int speed;
    int scrollStep;
    int messageStep;   // slide multiplier and automatic-advance step
    bool forced;       // message window forced to advance, toggle locked
    bool effectsOn;
};

const SpeedRow kSpeedRows[] = {
    {1, 20, 1, false, true},
    {2, 40, 2, true, true},
    {8, 160, 8, true, false},
    {32, 640, 64, true, false},
};

// A value no speed produces, so a field still holding it after ApplyGameSpeed was left untouched.
constexpr int kStale = -7;

class GameSpeedTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ResetField();
        // One animation in every list the speed reaches, and one scenery
        // object that has never come into view.
        FieldContext::heroin->queue.assign(2, SpriteAnimation{});
        FieldContext::trafficLight->playing.assign(1, SpriteAnimation{});
        ObjectManager& objects = *FieldContext::objectManager;
        objects.layers.clear();
        objects.visible.clear();
        objects.currentLayer = 0;
        objects.layers[0][1].animations[0] = SpriteAnimation{};
        objects.layers[0][2].animations[0] = SpriteAnimation{};
        // Only object 1 is in layer 0's visible set; object 2 is the one that must keep its speed.
        objects.visible[0] = {1};
    }

    static int VisibleObjectSpeed() { return FieldContext::objectManager->layers[0][1].animations[0].speed; }
    static int HiddenObjectSpeed() { return FieldContext::objectManager->layers[0][2].animations[0].speed; }
};

TEST_F(GameSpeedTest, EverySpeedSetsItsMultipliersLocksAndEffects)
{
    for (const SpeedRow& row : kSpeedRows) {
        SCOPED_TRACE(row.speed);
        // Start from the other end of the table so every value must change.
        FieldContext::appliedSpeed = row.speed == 1 ? 32 : 1;
        FieldContext::speed = row.speed;
        // Effects, lock and forced flag start as the opposite of the row, so each must be written
        // by ApplyGameSpeed for its check to pass.
        SoundTable::inGameEffects = !row.effectsOn;
        FieldContext::autoToggle->locked = !row.forced;
        FieldContext::charaMessageWindow->forcedAuto = !row.forced;

        ApplyGameSpeed();

        EXPECT_EQ(FieldContext::scrollStep, row.scrollStep);
        EXPECT_EQ(FieldContext::appliedSpeed, row.speed);
        const CharaMessageWindow& window = *FieldContext::charaMessageWindow;
        EXPECT_EQ(window.slideMultiplier, row.messageStep);
        EXPECT_EQ(window.autoStep, row.messageStep);
        EXPECT_EQ(window.forcedAuto, row.forced);
        EXPECT_EQ(FieldContext::autoToggle->locked, row.forced);
        EXPECT_EQ(SoundTable::inGameEffects, row.effectsOn);

        const InformationWindow& info = *FieldContext::informationWindow;
        EXPECT_EQ(info.urgeGauge->speedMultiplier, row.speed);
        EXPECT_EQ(info.clock->step, row.speed);
        for (const AbilityIcon& icon : info.abilityIcons->icons) {
            EXPECT_EQ(icon.speed, row.speed);
        }
        EXPECT_EQ(FieldContext::heroin->speedMultiplier, row.speed);
        for (const SpriteAnimation& animation : FieldContext::heroin->queue) {
            EXPECT_EQ(animation.speed, row.speed);
        }
        EXPECT_EQ(FieldContext::objectManager->speed, row.speed);
        EXPECT_EQ(VisibleObjectSpeed(), row.speed);
        EXPECT_EQ(HiddenObjectSpeed(), 1) << "an object never in view keeps its speed";
        const TrafficLight& light = *FieldContext::trafficLight;
        EXPECT_EQ(light.slideMultiplier, row.speed);
        EXPECT_EQ(light.speedMultiplier, row.speed);
        EXPECT_EQ(light.playing.front().speed, row.speed);
        EXPECT_EQ(ScreenFade::multiplier, row.speed);
        EXPECT_EQ(FieldContext::flashMultiplier, row.speed);
        EXPECT_EQ(CommandSpeed, row.speed);
    }
    // ScreenFade::multiplier is a static that the last row leaves at 32; it is set back to 1 here.
    ScreenFade::multiplier = 1;
}

TEST_F(GameSpeedTest, TheSpeedAlreadyAppliedOnlyRenewsTheScrollStep)
{
    for (const SpeedRow& row : kSpeedRows) {
        SCOPED_TRACE(row.speed);
        FieldContext::speed = row.speed;
        // With appliedSpeed equal to speed, ApplyGameSpeed still rewrites scrollStep from the
        // speed, while heroine, message window and command speed keep kStale.
        FieldContext::appliedSpeed = row.speed;
        FieldContext::scrollStep = kStale;
        FieldContext::heroin->speedMultiplier = kStale;
        FieldContext::charaMessageWindow->slideMultiplier = kStale;
        CommandSpeed = kStale;

        ApplyGameSpeed();

        EXPECT_EQ(FieldContext::scrollStep, row.scrollStep);
        EXPECT_EQ(FieldContext::heroin->speedMultiplier, kStale);
        EXPECT_EQ(FieldContext::charaMessageWindow->slideMultiplier, kStale);
        EXPECT_EQ(CommandSpeed, kStale);
    }
}

}  // namespace
