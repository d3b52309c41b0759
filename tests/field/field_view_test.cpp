// What the field shows and sounds, read from the back buffer and the mixer:
// every picture of the information window and the play row stands in for
// a small block of its own colour, the texts are compared with the kit's
// own drawing of the expected text at the expected place, and the back
// sound is counted per start.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field/ability_icon.h"
#include "field/auto_toggle.h"
#include "field/clock_display.h"
#include "field/field_context.h"
#include "field/haisetsuyoku_gauge.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/pause_button.h"
#include "field/play_row.h"
#include "field/speed_selector.h"
#include "field/traffic_light.h"
#include "platform/headless.h"
#include "script/chara_message_window.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"
#include "tests/field/field_kit_fixture.h"
#include "tests/support/screen_check.h"

namespace {

using screen_check::CornerAt;

// Every picture is a solid block of a colour used by nothing else in the frame, so a pixel's
// colour alone tells which picture covers it.
constexpr std::uint32_t kPanel = 0x0000FF;
// The seven destination colours differ only in the low byte; index k is the colour of destination
// id k, as the loop in LoadWindowPictures assigns them.
constexpr std::uint32_t kDestinations[7] = {0x100001, 0x100002, 0x100003, 0x100004, 0x100005, 0x100006, 0x100007};
constexpr std::uint32_t kMarker = 0xFF00FF;
constexpr std::uint32_t kUrgeFrame = 0x200001;    // UnkoGauge, under the fixed part
constexpr std::uint32_t kUrgeFixed = 0x200002;
constexpr std::uint32_t kUrgeMoving = 0x200003;
constexpr std::uint32_t kUrgeIcon = 0x200004;
constexpr std::uint32_t kIconOn = 0x300001;
constexpr std::uint32_t kIconOff = 0x300002;
constexpr std::uint32_t kIconInactive = 0x300003;
constexpr std::uint32_t kLock = 0x300004;
constexpr std::uint32_t kBalloon = 0x300005;

// Skill states on disk: skills 0 and 1 unlocked, the others not.
constexpr int kSkillsOnDisk[5] = {SaveData::kStateNew, SaveData::kStateAnnounced, 0, 0, 0};

// Each name yields an _Active and a _NonActive picture in the AbilityIcon folder, so the five
// icons share the on and off colours.
const char* const kIconPictureNames[5] = {"TrafficLight", "Train", "TrafficJam", "EmpToilet", "TrafficLightW"};

// Puts the skill states both into SaveData and into the save file, so whatever ResetField reads
// afterwards sees skills 0 and 1 unlocked and the rest not.
void WriteSkillsToDisk()
{
    for (int k = 0; k < 5; ++k) {
        SaveData::skillStates[k] = kSkillsOnDisk[k];
    }
    // The ASSERT only leaves this helper; a failed write still lets the caller go on, but the test
    // is already marked failed.
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
}

// Adds the information window pictures, the route travel and the field layers to the headless kit
// fixture; each test rebuilds the window through ResetField.
class FieldViewTest : public FieldKitTest {
protected:
    // Only globals that one of these tests changes are reset here; everything else is left to the
    // next ResetField.
    void TearDown() override
    {
        // The pictures die with the kit; nothing may keep their handles.
        InformationWindow& info = *FieldContext::informationWindow;
        info.panelGraph = -1;
        info.destinationGraphs.fill(-1);
        FieldContext::trafficLight->playing.clear();
        FieldContext::objectManager->layers.clear();
        FieldContext::objectManager->visible.clear();
        FieldContext::cameraX = 0;
        FieldContext::cameraY = 0;
        FieldContext::autoToggle->locked = false;
        // Run after the pictures' files are gone, so the gauge and icon handles it reloads come
        // back as -1 instead of handles the stopped kit no longer owns.
        ResetField();   // the pictures of the urge gauge and icons, now from an empty folder
        FieldKitTest::TearDown();
    }

    // The pictures of the information window, where the game loads them;
    // those built once at start-up are loaded into their places here.
    static void LoadWindowPictures()
    {
        using screen_check::MakePicture;
        using screen_check::WritePicture;
        // The gauge and icon pictures are only written here, not loaded; ResetField below loads
        // them from these paths.
        const std::string dir = "Data/SystemFiles/";
        WritePicture(dir + "UnkoGauge.png", 8, 2, kUrgeFrame);
        WritePicture(dir + "FixedGauge.png", 4, 4, kUrgeFixed);
        WritePicture(dir + "MoveGauge.png", 3, 3, kUrgeMoving);
        WritePicture(dir + "UnkoIcon.png", 3, 3, kUrgeIcon);
        WritePicture(dir + "PosIcon.png", 2, 2, kMarker);
        for (const char* name : kIconPictureNames) {
            WritePicture(dir + "AbilityIcon/" + name + "_Active.png", 4, 4, kIconOn);
            WritePicture(dir + "AbilityIcon/" + name + "_NonActive.png", 4, 4, kIconOff);
        }
        WritePicture(dir + "AbilityIcon/NonActiveIcon.png", 4, 4, kIconInactive);
        WritePicture(dir + "AbilityIcon/Lock.png", 3, 3, kLock);
        WritePicture(dir + "AbilityIcon/Fukidashi.png", 4, 4, kBalloon);
        // Must come before ResetField, which would otherwise build the icons from the locked
        // states FieldTest::SetUp leaves.
        WriteSkillsToDisk();
        ResetField();

        InformationWindow& info = *FieldContext::informationWindow;
        // The panel and destination pictures are loaded straight into the window after ResetField,
        // because ResetField would replace handles set any earlier.
        info.panelGraph = MakePicture(dir + "InformationWindow.png", 10, 10, kPanel);
        const char* const names[7] = {"School", "Bus", "Resident", "ConvStore", "Park", "OpenSpace", "House"};
        for (int id = 0; id < 7; ++id) {
            info.destinationGraphs[id] = MakePicture(dir + "Dist_" + names[id] + ".png", 6, 6, kDestinations[id]);
        }
    }

    // The window at a destination with that much of it travelled; the
    // route line follows in the window's own frame.
    static void Travel(int destination, int travelled)
    {
        // ChangeDestination comes first; setting travelled before it could be undone by the change
        // of destination.
        InformationWindow& info = *FieldContext::informationWindow;
        info.ChangeDestination(destination);
        info.activeGauge.travelled = travelled;
        // Speed 0 keeps the one Update below from moving the gauge, so the marker and texts
        // reflect exactly the travelled value given.
        info.activeGauge.speed = 0;
        // One update of 20 lets the route line follow the gauge without further frames.
        int step = 20;
        info.Update(step);
    }
};

// ---------------------------------------------------------------------------
// Pictures of the information window.

struct PictureRow {
    const char* what;
    std::function<void()> arrange;
    int x;
    int y;
    std::uint32_t colour;
};

// The picture under each row's point must be the row's colour after only the window is drawn.
TEST_F(FieldViewTest, TheInformationWindowPutsEveryPictureInItsPlace)
{
    // Each row holds a closure, so Travel runs at the row's turn, after LoadWindowPictures has
    // rebuilt the window, not while the table is built.
    const auto at = [](int destination, int travelled) { return [=] { Travel(destination, travelled); }; };
    const auto none = [] {};
    // The bar's value is on a scale where 1000000 is 100 %: the moving part sits at x 0 at 0 and
    // at x 431 at 1000000, so 1250000 lands at 431 × 1.25 ≈ 539.
    const auto urge = [](int value) { return [=] { FieldContext::informationWindow->urgeGauge->bar->value = value; }; };
    // Returns a reference, so the arranging lambdas change the live icon rather than a copy.
    const auto icon = [](int k) -> AbilityIcon& { return FieldContext::informationWindow->abilityIcons->icons[k]; };
    // For destination 2 the marker runs from x 425 at 0 to x 26 at 275000, so half of it, 137500,
    // lands at 226. Icons stand 50 pixels apart from x 200; a lock sits 16 right and 5 up of its
    // icon, a balloon 20 left and 25 down, so icon 3 at 350 puts its balloon at 330.
    const PictureRow rows[] = {
        {"panel", none, 0, 0, kPanel},
        {"destination 0: school", at(0, 0), 20, 15, kDestinations[0]},
        {"destination 1: bus", at(1, 0), 20, 15, kDestinations[1]},
        {"destination 2: resident", at(2, 0), 20, 15, kDestinations[2]},
        {"destination 3: convenience store", at(3, 0), 20, 15, kDestinations[3]},
        {"destination 4: park", at(4, 0), 20, 15, kDestinations[4]},
        {"destination 5: open space", at(5, 0), 20, 15, kDestinations[5]},
        {"destination 6: house", at(6, 0), 20, 15, kDestinations[6]},
        {"marker at the start of destination 0", at(0, 0), 768, 30, kMarker},
        {"marker halfway to destination 1", at(1, 500000), 573, 30, kMarker},
        {"marker at the start of destination 2", at(2, 0), 425, 30, kMarker},
        {"marker halfway to destination 2", at(2, 137500), 226, 30, kMarker},
        {"marker at the end of destination 2", at(2, 275000), 26, 30, kMarker},
        {"urge frame under the fixed part", urge(1000000), 4, 69, kUrgeFrame},
        {"fixed part of the urge bar", urge(1000000), 0, 69, kUrgeFixed},
        {"moving part at urge 0", urge(0), 0, 69, kUrgeMoving},
        {"moving part at 100 %", urge(1000000), 431, 69, kUrgeMoving},
        {"moving part at the top of the scale", urge(1250000), 539, 69, kUrgeMoving},
        {"urge icon", none, 190, 70, kUrgeIcon},
        {"icon 0 on", [&] { icon(0).active = true; }, 200, 120, kIconOn},
        {"icon 1 off", none, 250, 120, kIconOff},
        {"icon 2 not unlocked", none, 300, 120, kIconInactive},
        {"icon 4 not unlocked", none, 400, 120, kIconInactive},
        {"lock over locked icon 1", [&] { icon(1).locked = true; }, 266, 115, kLock},
        {"balloon under icon 0 counting down", [&] { icon(0).lockCountdown = true; }, 180, 145, kBalloon},
        {"balloon under icon 3 not unlocked", [&] { icon(3).lockCountdown = true; }, 330, 145, kBalloon},
    };
    for (const PictureRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Reloading for every row wipes the previous row's arrangement, such as an icon left
        // active or locked.
        LoadWindowPictures();
        row.arrange();
        // The captured frame is discarded; CornerAt checks the back buffer that this draw leaves.
        screen_check::Capture([] { FieldContext::informationWindow->Draw(); });
        EXPECT_TRUE(CornerAt(row.x, row.y, row.colour));
    }
}

// For destinations 3 to 6 the marker must not reach a single pixel of the frame.
TEST_F(FieldViewTest, TheMarkerLeavesTheWindowPastTheRouteDestinations)
{
    LoadWindowPictures();
    for (const int destination : {3, 4, 5, 6}) {
        SCOPED_TRACE(destination);
        Travel(destination, 0);
        const std::vector<std::uint32_t> frame =
            screen_check::Capture([] { FieldContext::informationWindow->Draw(); });
        // Counting the marker colour over the whole frame also catches a marker drawn partly off
        // its expected place.
        EXPECT_EQ(std::count(frame.begin(), frame.end(), kMarker), 0);
    }
}

TEST_F(FieldViewTest, LockedAndUnavailableIconsShowNoLockPicture)
{
    LoadWindowPictures();
    AbilityIconList& icons = *FieldContext::informationWindow->abilityIcons;
    icons.icons[2].locked = true;   // not unlocked: the common picture, without the lock
    // Icon 2 is not unlocked on disk, so locking it must still show only the common not-unlocked
    // picture.
    const std::vector<std::uint32_t> frame = screen_check::Capture([] { FieldContext::informationWindow->Draw(); });
    EXPECT_EQ(std::count(frame.begin(), frame.end(), kLock), 0);
}

// ---------------------------------------------------------------------------
// Texts of the information window.  Without pictures the window draws only
// its texts, which must match the kit's drawing of the expected ones.

struct Text {
    int x;
    int y;
    std::uint32_t colour;
    int size;   // of the M+ 1p medium face
    const char* bytes;
};

// Draws each expected text with the kit alone, in the given order, so a later text overwrites an
// earlier one where they overlap, as the window's own drawing would.
void DrawTexts(const std::vector<Text>& texts)
{
    for (const Text& text : texts) {
        // The colour is split into its red, green and blue bytes for MakeColor, so 0x3CB371
        // becomes 0x3C, 0xB3, 0x71.
        DrawTextFormat(text.x, text.y,
                       MakeColor(static_cast<int>(text.colour >> 16), static_cast<int>((text.colour >> 8) & 0xFF),
                                 static_cast<int>(text.colour & 0xFF)),
                       FontHandles::OnePMedium(text.size), "%s", text.bytes);
    }
}

// Short for white, the colour of most window texts.
constexpr std::uint32_t W = 0xFFFFFF;
// These byte strings are only compared through the kit's drawing of them, so they must match the
// window's strings byte for byte.
constexpr const char* kToSchoolStop = "\x8A\x77\x8D\x5A\x91\x4F\x82\xCC\x83\x6F\x83\x58\x92\xE2\x82\xDC\x82\xC5";
constexpr const char* kToBusStop =
    "\x8D\x7E\x8E\xD4\x97\x5C\x92\xE8\x82\xCC\x83\x6F\x83\x58\x92\xE2\x82\xDC\x82\xC5";
constexpr const char* kToHouseToilet = "\x8E\xA9\x91\xEE\x83\x67\x83\x43\x83\x8C\x82\xDC\x82\xC5";
constexpr const char* kToOpenSpaceEnd = "\x8B\xF3\x92\x6E\x92\x5B\x82\xDC\x82\xC5";
constexpr const char* kLockUntil = "\x4C\x6F\x63\x6B\x82\xDC\x82\xC5";

struct TextRow {
    const char* what;
    std::function<void()> arrange;
    std::vector<Text> expected;   // in drawing order
};

// Without pictures the window's frame holds only its texts, so the whole frame must equal the
// kit's drawing of the row's list.
TEST_F(FieldViewTest, TheInformationWindowWritesItsTextsInPlace)
{
    InformationWindow& info = *FieldContext::informationWindow;
    // Sets the urge value and starts a pop with that many frames left; the rows show 18 and 13
    // drawn at size 24 at (410, 68), 12 and 7 at 22 at (414, 70), 6 and 1 at 20 at (418, 71).
    const auto pop = [&info](int value, int frames) {
        info.urgeGauge->bar->value = value;
        info.urgeGauge->popping = true;
        info.urgeGauge->popFrames = frames;
    };
    // frameCounter drives the second, grey colon: the rows show it grey at 60 and 119 and white at
    // 0 and 120.
    const auto time = [&info](int hours, int minutes, int frames) {
        info.clock->hours = hours;
        info.clock->minutes = minutes;
        info.clock->frameCounter = frames;
    };
    // The percent colour follows the value: red at 100 %, 0xFF7F50 at 80 %, 0xFF8C00 at 60 %,
    // 0xCCAD00 at 40 %, and 0x3CB371 below 40 %; caution turns red only at 100 %.
    const TextRow rows[] = {
        {"a play start",
         [] {},
         {{20, 110, W, 12, kToSchoolStop}, {80, 130, W, 20, "50"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "16"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "10"},
          {90, 75, W, 20, ":"},
          {418, 71, 0x3CB371, 22, "00%"},
          {640, 58, 0x696969, 12, "caution"}}},
        {"halfway to the bus stop at 100 %, a large pop, a grey colon",
         [&] {
             // Halfway to destination 1 the distance text reads 1050, against 50 at a play start.
             Travel(1, 500000);
             time(17, 5, 60);
             pop(1000000, 18);
         },
         {{20, 110, W, 12, kToBusStop}, {80, 130, W, 20, "1050"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "17"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "05"},
          {90, 75, 0x777777, 20, ":"},
          {410, 68, 0xFF0000, 24, "100%"},
          {640, 58, 0xFF0000, 12, "caution"}}},
        {"the last frame of the large pop at 80 %",
         [&] {
             // Rows after the first keep what earlier arrangements left in the window only where
             // ResetField does not rebuild it; this row sets its clock again for that reason.
             time(16, 10, 119);
             pop(800000, 13);
         },
         {{20, 110, W, 12, kToSchoolStop}, {80, 130, W, 20, "50"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "16"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "10"},
          {90, 75, 0x777777, 20, ":"},
          {410, 68, 0xFF7F50, 24, "80%"},
          {640, 58, 0x696969, 12, "caution"}}},
        {"the middle pop at 60 %, the colon white again",
         [&] {
             time(16, 10, 120);
             pop(600000, 12);
         },
         {{20, 110, W, 12, kToSchoolStop}, {80, 130, W, 20, "50"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "16"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "10"},
          {90, 75, W, 20, ":"},
          {414, 70, 0xFF8C00, 22, "60%"},
          {640, 58, 0x696969, 12, "caution"}}},
        {"the last middle pop frame at 40 %",
         [&] { pop(400000, 7); },
         {{20, 110, W, 12, kToSchoolStop}, {80, 130, W, 20, "50"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "16"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "10"},
          {90, 75, W, 20, ":"},
          {414, 70, 0xCCAD00, 22, "40%"},
          {640, 58, 0x696969, 12, "caution"}}},
        {"the small pop just below 40 %, past the house toilet",
         [&] {
             // Past the house toilet by 20000 the distance text reads 0; the percent keeps two
             // digits, 39 %.
             Travel(6, 20000);
             pop(399999, 6);
         },
         {{20, 110, W, 12, kToHouseToilet}, {80, 130, W, 20, "0"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "16"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "10"},
          {90, 75, W, 20, ":"},
          {418, 71, 0x3CB371, 20, "39%"},
          {640, 58, 0x696969, 12, "caution"}}},
        {"the last small pop frame, an icon counting down",
         [&] {
             // At 6125 along destination 5 the distance reads 10, and 50000 shows as 05 %.
             Travel(5, 6125);
             pop(50000, 1);
             AbilityIcon& icon = info.abilityIcons->icons[2];
             // A counting icon adds two texts before caution: the lock label at (285, 165) and its
             // seconds at (300, 180).
             icon.lockCountdown = true;
             icon.lockSeconds = 3;
         },
         {{20, 110, W, 12, kToOpenSpaceEnd}, {80, 130, W, 20, "10"}, {140, 135, W, 16, "m"},
          {20, 75, W, 20, "PM"}, {60, 75, W, 20, "16"}, {90, 75, W, 20, ":"}, {100, 75, W, 20, "10"},
          {90, 75, W, 20, ":"},
          {418, 71, 0x3CB371, 20, "05%"},
          {285, 165, W, 12, kLockUntil}, {300, 180, W, 12, "3"},
          {640, 58, 0x696969, 12, "caution"}}},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from a fresh window, so one row's travel, clock or pop never leaks into
        // the next.
        ResetField();
        row.arrange();
        const std::vector<std::uint32_t> expected = screen_check::Capture([&] { DrawTexts(row.expected); });
        // More than 1000 lit pixels prove the fonts drew; otherwise two blank frames would compare
        // equal and the row would pass unseen.
        ASSERT_GT(expected.size() - std::count(expected.begin(), expected.end(), 0u), 1000u) << "the texts show";
        // The window's draw advances the pop, so it is captured once per row, after the expected
        // frame.
        const std::vector<std::uint32_t> actual = screen_check::Capture([&] { info.Draw(); });
        EXPECT_TRUE(screen_check::SameFrame(actual, expected));
    }
}

// Each DrawPercent call spends one pop frame, so 18 calls end an 18-frame pop and the 19th draws
// the plain 22-point red 100 % at (418, 71).
TEST_F(FieldViewTest, ThePopEndsAfterEighteenDrawnFrames)
{
    HaisetsuyokuGauge& urge = *FieldContext::informationWindow->urgeGauge;
    urge.bar->value = 1000000;
    urge.popping = true;
    urge.popFrames = 18;
    const auto percentOnly = [&] { urge.DrawPercent(); };
    for (int frame = 1; frame <= 18; ++frame) {
        screen_check::Capture(percentOnly);
    }
    // The frame without a pop, drawn by the kit alone for the comparison.
    const std::vector<std::uint32_t> normal = screen_check::Capture(
        [] { DrawTexts({{418, 71, 0xFF0000, 22, "100%"}}); });
    EXPECT_TRUE(screen_check::SameFrame(screen_check::Capture(percentOnly), normal));
}

// ---------------------------------------------------------------------------
// The field around the window: traffic light, scenery order and play row.

constexpr std::uint32_t kLight = 0x400001;
// The two scenery objects share a place, so only the one drawn last shows at (300, 300).
constexpr std::uint32_t kObjectLow = 0x400002;
constexpr std::uint32_t kObjectHigh = 0x400003;
// The toggle, speed and pause pictures have their own colours so each play row state is told apart
// by one pixel.
constexpr std::uint32_t kToggleOn = 0x500001;
constexpr std::uint32_t kToggleOff = 0x500002;
constexpr std::uint32_t kToggleLock = 0x500003;
constexpr std::uint32_t kSpeedOff = 0x500004;
constexpr std::uint32_t kPause = 0x500005;
constexpr std::uint32_t kPauseHover = 0x500006;

// A one-cell animation at (x, y) showing only the given picture.
SpriteAnimation OneCell(int handle, int x, int y)
{
    SpriteAnimation animation;
    animation.frames.push_back(handle);
    animation.x = x;
    animation.y = y;
    return animation;
}

struct LayerRow {
    const char* what;
    std::function<void()> arrange;
    int x;
    int y;
    std::uint32_t colour;
};

// Each row checks the colour at one point after a full field draw.
TEST_F(FieldViewTest, TrafficLightSceneryAndPlayRowDrawWhereTheyBelong)
{
    // These handles live until the kit stops at the end of the test, across all rows.
    const int light = screen_check::MakePicture("light.png", 4, 4, kLight);
    const int low = screen_check::MakePicture("low.png", 6, 6, kObjectLow);
    const int high = screen_check::MakePicture("high.png", 6, 6, kObjectHigh);
    AutoToggle& toggle = *FieldContext::autoToggle;
    SpeedSelector& speeds = *FieldContext::speedSelector;
    const auto freePlay = [] { PlacePlayButtons(kFreePlayButtonRowY); };
    const LayerRow rows[] = {
        {"traffic light moved by the camera",
         [&] {
             // The light is drawn at its place plus the camera offset: (20 + 7, 180 − 80) gives
             // (27, 100).
             FieldContext::trafficLight->playing = {OneCell(light, 20, 180)};
             FieldContext::cameraX = 7;
             FieldContext::cameraY = -80;
         },
         27, 100, kLight},
        {"the higher object id over the lower one",
         [&] {
             ObjectManager& objects = *FieldContext::objectManager;
             // The higher id is inserted first, so the insertion order cannot be what puts it on
             // top.
             for (const auto& [id, handle] : {std::pair{2, high}, std::pair{1, low}}) {
                 ObjectState& object = objects.layers[0][id];
                 object.animations[0] = OneCell(handle, 300, 300);
                 object.playing = {object.animations[0]};
             }
             objects.visible[0] = {1, 2};
         },
         300, 300, kObjectHigh},
        {"toggle on", [&] { freePlay(); toggle.active = true; }, 730, 120, kToggleOn},
        {"toggle off", [&] { freePlay(); toggle.active = false; }, 730, 120, kToggleOff},
        {"toggle locked", [&] { freePlay(); toggle.locked = true; }, 730, 120, kToggleLock},
        {"x2 off on the replay row", [] { PlacePlayButtons(kReplayButtonRowY); }, 590, 20, kSpeedOff},
        {"pause button", [&] { PauseButton.hover = false; freePlay(); }, 480, 120, kPause},
        {"pause button hovered", [&] { PauseButton.hover = true; freePlay(); }, 480, 120, kPauseHover},
    };
    // Every row rebuilds the field and clears scenery, heroine and camera, so only the row's own
    // arrangement draws.
    for (const LayerRow& row : rows) {
        SCOPED_TRACE(row.what);
        ResetField();
        FieldContext::objectManager->layers.clear();
        FieldContext::objectManager->visible.clear();
        FieldContext::heroin->queue.clear();
        FieldContext::cameraX = 0;
        FieldContext::cameraY = 0;
        toggle.locked = false;
        // The play row pictures are loaded again for every row, because ResetField may reset them.
        toggle.onGraph = screen_check::MakePicture("on.png", 5, 5, kToggleOn);
        toggle.offGraph = screen_check::MakePicture("off.png", 5, 5, kToggleOff);
        toggle.lockGraph = screen_check::MakePicture("lock.png", 5, 5, kToggleLock);
        // All speed buttons share the off colour; the replay row checks x2 at (590, 20).
        for (SpeedButton& button : speeds.buttons) {
            button.offGraph = screen_check::MakePicture("speed.png", 5, 5, kSpeedOff);
        }
        // PauseButton is not reset by ResetField or TearDown, so its pictures are set here and
        // cleared after the loop.
        PauseButton.picture = screen_check::MakePicture("pause.png", 5, 5, kPause);
        PauseButton.hoverPicture = screen_check::MakePicture("hover.png", 3, 3, kPauseHover);
        row.arrange();
        screen_check::Capture([] { FieldContext::Draw(); });
        EXPECT_TRUE(CornerAt(row.x, row.y, row.colour));
    }
    // The pictures die with the kit, so these handles and the hover flag must not outlive the
    // test.
    PauseButton.hover = false;
    PauseButton.picture = -1;
    PauseButton.hoverPicture = -1;
    toggle.onGraph = toggle.offGraph = toggle.lockGraph = -1;
    for (SpeedButton& button : speeds.buttons) {
        button.offGraph = -1;
    }
}

// ---------------------------------------------------------------------------
// The back sound of the play row and the icons.

struct SoundRow {
    const char* what;
    std::function<void()> arrange;
    int x;
    int y;
    int backSounds;
};

// A click sounds the back sound only when it changes a speed, the toggle or an unlocked icon;
// clicking what is already on, locked, not unlocked or the pause button does not.
TEST_F(FieldViewTest, ClicksThatChangeSomethingSoundTheBackSoundOnce)
{
    // A real tone file is written so that SystemSounds::Load gets a handle whose starts can be
    // counted.
    screen_check::WriteTone("Data/SystemFiles/Sound/ButtonBack.wav");
    SystemSounds::Load();
    // With no valid handle every count would be 0 and the rows expecting no sound would pass
    // unseen.
    ASSERT_GT(SystemSounds::ButtonBack, 0);
    // Skills 0 and 1 unlocked make icon 0 a clickable icon and icon 2 one not unlocked.
    WriteSkillsToDisk();
    const auto nothing = [] {};
    // Only x2 is left on, so a click on x1 is a change; the toggle row expects speed 2 alone to
    // lock the toggle, since this sets no lock.
    const auto atSpeed2 = [] { FieldContext::speedSelector->buttons[1].active = true;
                               FieldContext::speedSelector->buttons[0].active = false;
                               FieldContext::speedSelector->speed = 2; };
    const SoundRow rows[] = {
        {"x8 while x1 is on", nothing, 660, 140, 1},
        {"x32 while x1 is on", nothing, 710, 140, 1},
        {"x1 while it is on", nothing, 560, 140, 0},
        {"x1 while x2 is on", atSpeed2, 560, 140, 1},
        {"the toggle at speed 1", nothing, 750, 130, 1},
        {"the toggle locked at speed 2", atSpeed2, 750, 130, 0},
        {"an unlocked icon", nothing, 215, 135, 1},
        {"an icon not unlocked", nothing, 315, 135, 0},
        {"a locked icon", [] { FieldContext::informationWindow->abilityIcons->icons[1].locked = true; }, 265, 135, 0},
        {"the pause button", nothing, 490, 130, 0},
    };
    // Each row resets the speeds and the toggle, so a row never starts from the previous row's
    // click.
    for (const SoundRow& row : rows) {
        SCOPED_TRACE(row.what);
        ResetField();
        FieldContext::speed = 1;
        FieldContext::appliedSpeed = 1;
        FieldContext::autoToggle->active = true;
        FieldContext::autoToggle->locked = false;
        PlacePlayButtons(kFreePlayButtonRowY);
        row.arrange();
        // The move brings the pointer over the target and the release makes sure the button is up,
        // so the press is the single click counted.
        for (const MouseFrame& frame : {MouseFrame{Mouse::Move, row.x, row.y}, MouseFrame{Mouse::Release, row.x, row.y},
                                        MouseFrame{Mouse::Press, row.x, row.y}}) {
            Feed(frame);
            UpdateField();
        }
        Feed({Mouse::Hold, row.x, row.y});
        UpdateField();   // a held press clicks no more
        // The starts are counted over the whole row, including the held frame.
        EXPECT_EQ(screen_check::TakeStarts(SystemSounds::ButtonBack), row.backSounds);
        // The button is let go away from every field button, so the next row's first frame sees no
        // press.
        Feed({Mouse::Release, 0, 0});
    }
    FieldContext::autoToggle->locked = false;
    // The sound dies with the kit, so its handle must not outlive the test.
    SystemSounds::ButtonBack = -1;
}

}  // namespace
