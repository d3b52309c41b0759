// The start of a play and what a play's frames wire together: what every
// play start puts back and what it keeps, the auto toggle reaching the
// message window, sound effects at a speed change, the end of a play and
// the pause.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "field/ability_icon.h"
#include "field/auto_toggle.h"
#include "field/clock_display.h"
#include "field/f_state_free.h"
#include "field/f_state_library.h"
#include "field/field_context.h"
#include "field/g_state_field.h"
#include "field/haisetsuyoku_gauge.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/play_row.h"
#include "field/speed_selector.h"
#include "field/traffic_light.h"
#include "script/chara_message_window.h"
#include "script/command_creators.h"
#include "script/script_variables.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/field/field_kit_fixture.h"
#include "tests/support/screen_check.h"

namespace {

// One value to check after a play start; each reader returns a long long, so bools and sizes are
// compared after conversion.
struct StartRow {
    const char* what;
    std::function<long long()> read;
    long long expected;
};

CharaMessageWindow& Window() { return *FieldContext::charaMessageWindow; }
InformationWindow& Info() { return *FieldContext::informationWindow; }
// Layer 0, slot 1 of the object manager, which LeaveAPlayBehind changes and the start test checks.
ObjectState& Scenery() { return FieldContext::objectManager->layers[0][1]; }

// Everything a play can leave changed, changed.
void LeaveAPlayBehind()
{
    // Each value here differs from what a play start sets, for example window y 600 against 352
    // and speed 8 against 1, so every row of the start test can tell a reset from a value that was
    // left alone.
    CharaMessageWindow& window = Window();
    window.visible = true;
    window.box->cursorBlink = false;
    window.y = 600;
    window.slideTarget = 472;
    window.slideStep = 32;
    window.sliding = true;
    window.slideMultiplier = 8;
    window.autoStep = 8;
    window.forcedAuto = true;
    window.messageAuto = true;
    window.autoCounter = 9;
    window.autoWait = 9;
    window.closing = true;
    window.faceGraph = 9;
    window.faceX = 9;
    window.userAuto = false;
    FieldContext::autoToggle->active = false;
    FieldContext::autoToggle->locked = true;
    FieldContext::speed = 8;
    FieldContext::appliedSpeed = 8;
    CommandSpeed = 8;
    SoundTable::inGameEffects = false;
    FieldContext::runOver = true;
    FieldContext::scrollActive = false;
    FieldContext::endingId = 3;
    FieldContext::cameraX = 9;
    FieldContext::flashMultiplier = 8;
    ScriptVariables[10] = 1;
    ScriptVariables[99] = 1;

    // The heroine gets a queue of three entries and an extra animation 10; the start must leave
    // the queue holding just the standing animation.
    Heroin& heroin = *FieldContext::heroin;
    heroin.x = 100;
    heroin.walkSpeed = 2;
    heroin.speedMultiplier = 8;
    heroin.queue.assign(3, SpriteAnimation{});
    heroin.animations[10].frames.assign(2, -1);
    heroin.animations[10].x = 100;

    ObjectManager& objects = *FieldContext::objectManager;
    objects.scrollMultiplier = 2;
    objects.currentLayer = 3;
    objects.speed = 8;
    objects.aligned = true;
    ObjectState& object = Scenery();
    object.startX = 5000;
    object.x = -3000;
    object.animations[0].frame = 2;
    object.animations[0].frames.assign(4, -1);
    object.animations[7].playing = true;
    // The playing list refers to animation 7 of the object; after the start it must refer to
    // animation 0, compared by address in the start test.
    object.playing = {object.animations[7]};

    TrafficLight& light = *FieldContext::trafficLight;
    light.playing.assign(2, SpriteAnimation{});
    light.speedMultiplier = 8;
    light.y = 9;
    light.position = 11;
    light.moving = true;

    SpeedSelector& speeds = *FieldContext::speedSelector;
    speeds.speed = 8;
    // Only the button whose value is 8 is turned on, to match the speed of 8 set above.
    for (SpeedButton& button : speeds.buttons) {
        button.active = button.value == 8;
    }

    InformationWindow& info = Info();
    info.ChangeDestination(4);
    info.activeGauge.travelled = 100;
    info.urgeGauge->bar->value = 900000;
    info.urgeGauge->target = 1000000;
    info.urgeGauge->rate = 10;
    info.urgeGauge->popping = true;
    info.urgeGauge->speedMultiplier = 8;
    info.clock->hours = 17;
    info.clock->minutes = 45;
    info.clock->step = 8;
    for (AbilityIcon& icon : info.abilityIcons->icons) {
        icon.active = true;
        icon.locked = true;
        icon.lockCountdown = true;
        icon.lockSeconds = 1;
    }

    // Levels of 10 against 3 and 4 in the file show that the play start sets the sound levels from
    // the save file.
    BGMPlayer::level = 10;
    SoundTable::level = 10;
}

// Packs each button's active flag as one decimal digit, first button first, so flags on, off, off,
// off give 1000; off entries at the front drop out as leading zeros.
long long ActiveSpeedButtons()
{
    long long mask = 0;
    for (const SpeedButton& button : FieldContext::speedSelector->buttons) {
        mask = mask * 10 + (button.active ? 1 : 0);
    }
    return mask;
}

// Same packing for the ability icons' available flags: on, off, off, on gives 1001.
long long AvailableIcons()
{
    long long mask = 0;
    for (const AbilityIcon& icon : Info().abilityIcons->icons) {
        mask = mask * 10 + (icon.available ? 1 : 0);
    }
    return mask;
}

class PlayStartTest : public FieldTest {
protected:
    // Undoes what the play start keeps on purpose (toggle lock, slide multiplier and state,
    // traffic light motion, camera x) and what LeaveAPlayBehind added, so later tests do not
    // inherit them.
    void TearDown() override
    {
        FieldContext::objectManager->layers.clear();
        FieldContext::heroin->animations.erase(10);
        FieldContext::heroin->queue.clear();
        FieldContext::autoToggle->locked = false;
        Window().slideMultiplier = 1;
        Window().sliding = false;
        FieldContext::trafficLight->moving = false;
        FieldContext::cameraX = 0;
        FieldTest::TearDown();
    }
};

TEST_F(PlayStartTest, EveryPlayStartsAfreshButKeepsWhatThePreviousSpeedLeft)
{
    // Skills 1 and 4 unlocked and levels 3 and 4 on disk; memory says
    // otherwise, and the play start reads the file again.
    SaveData::skillStates[1] = SaveData::kStateNew;
    // These states and levels are serialized and written before ResetSaveRecord, so from here on
    // only the file holds them.
    SaveData::skillStates[4] = SaveData::kStateAnnounced;
    SaveData::bgmLevel = 3;
    SaveData::seLevel = 4;
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
    ResetSaveRecord();
    // Memory now says skill 0 and levels 7 and 8; the expected icons 1001 and levels 3 and 4 can
    // only come from the file.
    SaveData::skillStates[0] = SaveData::kStateAnnounced;
    SaveData::bgmLevel = 7;
    SaveData::seLevel = 8;

    gStateField field(nullptr);
    LibraryEndingId = -1;
    FieldStartScene = Scene::FreePlay;
    // The state is changed after the globals above are set and before Enter, so Enter is what has
    // to put everything back.
    LeaveAPlayBehind();
    field.Enter();

    // These references are taken after Enter and captured by the lambdas below, so each row reads
    // the live values after the start.
    const HaisetsuyokuGauge& urge = *Info().urgeGauge;
    const AbilityIcon& icon = Info().abilityIcons->icons[3];
    const StartRow rows[] = {
        {"auto toggle on", [] { return FieldContext::autoToggle->active; }, true},
        {"message window hidden", [] { return Window().visible; }, false},
        {"cursor blinking", [] { return Window().box->cursorBlink; }, true},
        {"window y", [] { return Window().y; }, 352},
        {"window slide target", [] { return Window().slideTarget; }, 352},
        {"window slide step", [] { return Window().slideStep; }, 0},
        {"automatic advance step", [] { return Window().autoStep; }, 1},
        {"forced automatic advance", [] { return Window().forcedAuto; }, false},
        {"message's own automatic advance", [] { return Window().messageAuto; }, false},
        {"automatic advance counter", [] { return Window().autoCounter; }, 0},
        {"automatic advance wait", [] { return Window().autoWait; }, 0},
        {"window closing", [] { return Window().closing; }, false},
        {"face", [] { return Window().faceGraph; }, 0},
        {"face window x", [] { return Window().faceX; }, 0},
        {"game speed", [] { return FieldContext::speed; }, 1},
        {"applied speed", [] { return FieldContext::appliedSpeed; }, 1},
        {"command speed", [] { return CommandSpeed; }, 1},
        {"in-game effects", [] { return SoundTable::inGameEffects; }, true},
        {"play running", [] { return FieldContext::runOver; }, false},
        {"scenery scrolls", [] { return FieldContext::scrollActive; }, true},
        {"no ending", [] { return FieldContext::endingId; }, -1},
        {"camera y of a free play", [] { return FieldContext::cameraY; }, 0},
        {"flash multiplier", [] { return FieldContext::flashMultiplier; }, 1},
        {"ability variable", [] { return ScriptVariables[10]; }, 0},
        {"last variable", [] { return ScriptVariables[99]; }, 0},
        {"heroine x", [] { return FieldContext::heroin->x; }, 420},
        {"heroine walking speed", [] { return FieldContext::heroin->walkSpeed; }, 0},
        {"heroine speed", [] { return FieldContext::heroin->speedMultiplier; }, 1},
        {"heroine queue: the standing animation", [] { return FieldContext::heroin->queue.size(); }, 1},
        {"standing animation's cells", [] { return FieldContext::heroin->queue.front().frames.size(); }, 2},
        {"standing animation endless", [] { return FieldContext::heroin->queue.front().limited; }, false},
        {"standing animation's interval", [] { return FieldContext::heroin->queue.front().interval; }, 10},
        {"standing animation at the heroine", [] { return FieldContext::heroin->queue.front().x; }, 420},
        {"scenery walking speed", [] { return FieldContext::objectManager->scrollMultiplier; }, 0},
        {"scenery layer", [] { return FieldContext::objectManager->currentLayer; }, 0},
        {"scenery animation speed", [] { return FieldContext::objectManager->speed; }, 1},
        {"scenery alignment", [] { return FieldContext::objectManager->aligned; }, false},
        {"scenery back at its start", [] { return Scenery().x; }, 5000},
        {"scenery shows one animation", [] { return Scenery().playing.size(); }, 1},
        {"scenery shows animation 0",
         [] { return &Scenery().playing.front().get() == &Scenery().animations[0]; }, true},
        {"animation 0 at its first cell", [] { return Scenery().animations[0].frame; }, 0},
        {"traffic light list empty", [] { return FieldContext::trafficLight->playing.size(); }, 0},
        {"traffic light speed", [] { return FieldContext::trafficLight->speedMultiplier; }, 1},
        {"traffic light y", [] { return FieldContext::trafficLight->y; }, 180},
        {"speed buttons: x1 alone on", ActiveSpeedButtons, 1000},
        {"selector speed", [] { return FieldContext::speedSelector->speed; }, 1},
        {"destination", [] { return Info().currentDestination; }, 0},
        {"travelled", [] { return Info().activeGauge.travelled; }, 0},
        {"urge", [&] { return urge.bar->value; }, 0},
        {"urge target", [&] { return urge.target; }, 0},
        {"urge rate", [&] { return urge.rate; }, 0},
        {"urge pop", [&] { return urge.popping; }, false},
        {"urge speed", [&] { return urge.speedMultiplier; }, 1},
        {"clock hours", [] { return Info().clock->hours; }, 16},
        {"clock minutes", [] { return Info().clock->minutes; }, 10},
        {"clock step", [] { return Info().clock->step; }, 1},
        {"icons available as the file says", AvailableIcons, 1001},
        {"icon off", [&] { return icon.active; }, false},
        {"icon not locked", [&] { return icon.locked; }, false},
        {"icon not counting down", [&] { return icon.lockCountdown; }, false},
        {"icon seconds", [&] { return icon.lockSeconds; }, 5},
        {"music level from the save record", [] { return BGMPlayer::level; }, 3},
        {"effect level from the save record", [] { return SoundTable::level; }, 4},
        // Kept until the player changes the speed again.
        {"toggle lock kept", [] { return FieldContext::autoToggle->locked; }, true},
        {"slide multiplier kept", [] { return Window().slideMultiplier; }, 8},
        {"slide state kept", [] { return Window().sliding; }, true},
        {"camera x kept", [] { return FieldContext::cameraX; }, 9},
        {"traffic light position kept", [] { return FieldContext::trafficLight->position; }, 11},
        {"traffic light slide kept", [] { return FieldContext::trafficLight->moving; }, true},
    };
    // Every row is checked with EXPECT rather than ASSERT, so one run reports every value that the
    // start did not set.
    for (const StartRow& row : rows) {
        EXPECT_EQ(row.read(), row.expected) << row.what;
    }
}

// ---------------------------------------------------------------------------

constexpr int kOneShot = 5;
// Two SoundTable ids: kOneShot is always played once and kLoop looped, so the speed test can tell
// the two kinds apart.
constexpr int kLoop = 200;

class PlayFlowTest : public FieldKitTest {
protected:
    // Each effect gets a tone file written and loaded into SoundTable, and a handle that is not
    // positive stops the test at once. ButtonEnter is loaded for the pause check, and the field
    // then starts at speed 1 with the auto toggle on and unlocked.
    void SetUp() override
    {
        FieldKitTest::SetUp();
        for (const int id : {kOneShot, kLoop}) {
            const std::string path = "Data/Sound/effect" + std::to_string(id) + ".wav";
            screen_check::WriteTone(path);
            SoundTable::table[id] = LoadSoundHandle(path.c_str(), 3, -1);
            ASSERT_GT(SoundTable::table[id], 0);
        }
        screen_check::WriteTone("Data/SystemFiles/Sound/ButtonEnter.wav");
        SystemSounds::Load();
        ResetField();
        FieldContext::speed = 1;
        FieldContext::appliedSpeed = 1;
        FieldContext::runOver = false;
        FieldContext::autoToggle->active = true;
        FieldContext::autoToggle->locked = false;
    }

    // Puts back every global the tests change: sound tables, in-game effects, the ButtonEnter
    // handle, the fade multiplier and the end and lock flags.
    void TearDown() override
    {
        SoundTable::table.clear();
        SoundTable::paused.clear();
        SoundTable::inGameEffects = true;
        SystemSounds::ButtonEnter = -1;
        ScreenFade::multiplier = 1;
        FieldContext::runOver = false;
        FieldContext::autoToggle->locked = false;
        FieldKitTest::TearDown();
    }

    static void PlayEffects()
    {
        PlaySoundHandle(SoundTable::table[kOneShot], PLAY_ONCE, 1);
        PlaySoundHandle(SoundTable::table[kLoop], PLAY_LOOPED, 1);
    }

    // Compares with 1 explicitly, so only a playing handle counts.
    static bool Playing(int id) { return IsSoundHandlePlaying(SoundTable::table[id]) == 1; }
};

TEST_F(PlayFlowTest, TheMessageWindowFollowsTheToggleFromTheNextFrame)
{
    // With no click, one UpdateField is enough for the window's userAuto to take up the toggle's
    // value.
    FieldContext::autoToggle->active = false;
    UpdateField();
    EXPECT_FALSE(Window().userAuto);
    FieldContext::autoToggle->active = true;
    UpdateField();
    EXPECT_TRUE(Window().userAuto);

    // A click on the toggle reaches the window one frame later.
    PlacePlayButtons(kFreePlayButtonRowY);
    // A release and then a press at the toggle's place on the free-play row make one click; the
    // press turns the toggle off in that frame, but the window keeps the old value until the next
    // UpdateField.
    Feed({Mouse::Release, 750, 130});
    UpdateField();
    Feed({Mouse::Press, 750, 130});
    UpdateField();
    EXPECT_FALSE(FieldContext::autoToggle->active);
    EXPECT_TRUE(Window().userAuto);
    UpdateField();
    EXPECT_FALSE(Window().userAuto);
}

struct SpeedSoundRow {
    int speed;
    bool oneShotPlays;
};

TEST_F(PlayFlowTest, FastSpeedsStopOneShotEffectsAndLeaveLoopsPlaying)
{
    // At speed 2 the one-shot keeps playing, while at 8 and 32 it is stopped; the loop plays on at
    // every speed.
    const SpeedSoundRow rows[] = {{2, true}, {8, false}, {32, false}};
    for (const SpeedSoundRow& row : rows) {
        SCOPED_TRACE(row.speed);
        FieldContext::speedSelector->speed = row.speed;
        // The applied speed is set back to 1 on every row, so the UpdateField sees a change from 1
        // to the selector's speed.
        FieldContext::appliedSpeed = 1;
        PlayEffects();
        UpdateField();
        EXPECT_EQ(Playing(kOneShot), row.oneShotPlays);
        EXPECT_TRUE(Playing(kLoop));
        // Both effects are stopped, so the next row starts with nothing playing.
        StopSoundHandle(SoundTable::table[kOneShot]);
        StopSoundHandle(SoundTable::table[kLoop]);
    }
}

// The scene of a free play or of a gallery replay.
std::unique_ptr<StateBase> MakePlayScene(bool replay)
{
    if (replay) return std::make_unique<fStateLibrary>();
    return std::make_unique<fStateFree>();
}

struct EndRow {
    const char* what;
    bool replay;
    SceneId next;
};

TEST_F(PlayFlowTest, TheEndOfAPlayStopsEverySoundAndTheFadeSpeed)
{
    // A free play ends at the title and a replay at the gallery.
    const EndRow rows[] = {{"free play", false, Scene::Title}, {"replay", true, Scene::Gallery}};
    for (const EndRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<StateBase> scene = MakePlayScene(row.replay);
        scene->Enter();
        PlayEffects();
        // The fade multiplier is raised and the play is marked over without an ending, so
        // NextScene alone must stop both effects and set the multiplier back to 1.
        ScreenFade::multiplier = 8;
        FieldContext::runOver = true;
        FieldContext::endingId = -1;
        EXPECT_EQ(scene->NextScene(), row.next);
        EXPECT_FALSE(Playing(kOneShot));
        EXPECT_FALSE(Playing(kLoop));
        EXPECT_EQ(ScreenFade::multiplier, 1);
        // Cleared here so that the next row's Enter starts with a running play.
        FieldContext::runOver = false;
    }
}

struct PauseRow {
    const char* what;
    bool replay;
    bool blinkAfterPause;
};

TEST_F(PlayFlowTest, APauseStopsTheCursorBlinkInAFreePlayOnly)
{
    // The pause button is hit at x 490, at y 130 in a free play and y 30 in a replay; only a free
    // play turns the cursor blink off.
    const PauseRow rows[] = {{"free play", false, false}, {"replay", true, true}};
    for (const PauseRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<StateBase> scene = MakePlayScene(row.replay);
        scene->Enter();
        Window().box->cursorBlink = true;
        const int y = row.replay ? 30 : 130;
        Feed({Mouse::Release, 490, y});
        // A release alone does not pause; the pause comes on the press that follows it, with
        // exactly one ButtonEnter sound started.
        EXPECT_NE(scene->NextScene(), Scene::Pause);
        Feed({Mouse::Press, 490, y});
        EXPECT_EQ(scene->NextScene(), Scene::Pause);
        EXPECT_EQ(Window().box->cursorBlink, row.blinkAfterPause);
        EXPECT_EQ(screen_check::TakeStarts(SystemSounds::ButtonEnter), 1);
        // A release away from the button and one more NextScene end the click, so the next row
        // starts with the button free.
        Feed({Mouse::Release, 0, 0});
        scene->NextScene();
    }
}

}  // namespace
