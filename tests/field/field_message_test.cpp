// A character message in the real field: a "<chrw>" command of an event run
// by the play scene's frames, and the window drawn by the free play and the
// replay alike.  What the frame shows below the play row must equal the
// kit's drawing of box, name, text, cursor and face at their places.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field/auto_toggle.h"
#include "field/field_context.h"
#include "field/g_state_field.h"
#include "field/speed_selector.h"
#include "script/chara_message_command.h"
#include "script/chara_message_window.h"
#include "script/event.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "tests/field/field_kit_fixture.h"
#include "tests/support/screen_check.h"

namespace {

constexpr std::uint32_t kBox = 0x202080;
constexpr std::uint32_t kCursor = 0x00FF00;
constexpr std::uint32_t kFaceWindow = 0xFFFF00;
constexpr std::uint32_t kFace = 0xFF00FF;
constexpr int kFaceId = 3;

// "柚凪", the heroine, and another speaker.
constexpr const char* kHeroine = "\x97\x4D\x93\xE2";
constexpr const char* kTeacher = "Sensei";
// "a漾b": the middle character has the lead byte 0xE0 and the trail byte '@'.
constexpr const char* kText = "a\xE0\x40" "b";
// Everything the message window may draw lies below this row; the
// information window and the play row lie above it.
constexpr int kFirstWindowRow = 300;

struct Shown {
    int y;                  // of box and face window
    const char* name;
    std::uint32_t nameColour;
    const char* text;       // the characters typed so far
    bool cursor;
};

unsigned Kit(std::uint32_t rgb)
{
    return MakeColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

struct MessageRow {
    const char* what;
    bool replay;
    int speed;
    const char* name;
    int frames;
    Shown shown;
};

class FieldMessageTest : public FieldKitTest {
protected:
    void SetUp() override
    {
        FieldKitTest::SetUp();
        CharaMessageWindow& window = *FieldContext::charaMessageWindow;
        window.box->boxGraph = screen_check::MakePicture("Data/SystemFiles/MessageWindow.png", 500, 100, kBox);
        window.box->cursorGraph = screen_check::MakePicture("Data/SystemFiles/Enter.png", 6, 6, kCursor);
        window.faceWindowGraph = screen_check::MakePicture("Data/SystemFiles/FaceWindow.png", 8, 8, kFaceWindow);
        face = screen_check::MakePicture("Data/FaceGraphic/face.png", 4, 4, kFace);
        FieldContext::faceGraphics[kFaceId] = face;
    }

    void TearDown() override
    {
        CharaMessageWindow& window = *FieldContext::charaMessageWindow;
        window.box->boxGraph = -1;
        window.box->cursorGraph = -1;
        window.faceWindowGraph = -1;
        window.visible = false;
        FieldContext::faceGraphics.erase(kFaceId);
        FieldContext::events.clear();
        FieldContext::autoToggle->locked = false;
        FieldKitTest::TearDown();
    }

    // The box, the name, the text, the cursor and the face as the window
    // places them, drawn by the kit alone.
    void DrawExpected(const Shown& shown) const
    {
        const CharaMessageWindow& window = *FieldContext::charaMessageWindow;
        DrawPicture(127, shown.y, window.box->boxGraph, 1);
        DrawTextFormat(137, shown.y + 15, Kit(shown.nameColour), FontHandles::OnePMedium(20), "%s", shown.name);
        DrawTextFormat(147, shown.y + 50, Kit(0xFFFFFF), FontHandles::OnePMedium(16), "%s", shown.text);
        if (shown.cursor) {
            DrawPicture(450, 580, window.box->cursorGraph, 1);
        }
        DrawPicture(0, shown.y, window.faceWindowGraph, 1);
        DrawPicture(1, shown.y + 1, face, 1);
    }

    int face = -1;
};

// One event that opens the window with a message that waits long enough
// for the automatic advance not to end it.
Event MessageEvent(const char* name)
{
    Event event;
    event.commands.push_back(
        CharaMessageCommand::Create({"<chrw>", "GEN", name, kText, std::to_string(kFaceId), "5000", "false"}));
    return event;
}

TEST_F(FieldMessageTest, AMessageSlidesInTypesAndShowsItsCursorInTheField)
{
    const MessageRow rows[] = {
        {"speed 1, first frame of the slide", false, 1, kTeacher, 1, {568, kTeacher, 0xFFFFFF, "", false}},
        {"speed 1, the slide lands on 472", false, 1, kTeacher, 4, {472, kTeacher, 0xFFFFFF, "", false}},
        {"speed 1, the slide ends and the typing starts", false, 1, kTeacher, 5,
         {472, kTeacher, 0xFFFFFF, "a", false}},
        {"speed 1, the double-byte character typed whole", false, 1, kTeacher, 6,
         {472, kTeacher, 0xFFFFFF, "a\xE0\x40", false}},
        {"speed 1, complete with the cursor", false, 1, kHeroine, 8, {472, kHeroine, 0xFF69B4, kText, true}},
        {"replay, complete with the cursor", true, 1, kHeroine, 8, {472, kHeroine, 0xFF69B4, kText, true}},
        {"speed 2, first frame of the slide", false, 2, kTeacher, 1, {536, kTeacher, 0xFFFFFF, "", false}},
        {"speed 2, the slide ends in its third frame", false, 2, kTeacher, 3,
         {472, kTeacher, 0xFFFFFF, "a", false}},
    };
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.what);
        FieldContext::events = {MessageEvent(row.name)};
        LibraryEndingId = row.replay ? 0 : -1;
        FieldStartScene = row.replay ? Scene::Replay : Scene::FreePlay;
        gStateField field(nullptr);
        field.Enter();
        // Counters the game never rewinds: no first-message wait, the
        // cursor in its shown phase when the text completes.
        CharaMessageWindow& window = *FieldContext::charaMessageWindow;
        window.box->revealCounter = 1;
        window.box->blinkCounter = 32;
        FieldContext::speedSelector->speed = row.speed;

        std::vector<std::uint32_t> actual;
        for (int frame = 1; frame <= row.frames; ++frame) {
            Feed({Mouse::Hold, 0, 0});
            field.Update();
            actual = screen_check::Capture([&] { field.Draw(); });
        }
        const std::vector<std::uint32_t> expected = screen_check::Capture([&] { DrawExpected(row.shown); });
        EXPECT_TRUE(screen_check::SameFrame(actual, expected, kFirstWindowRow));
    }
    LibraryEndingId = -1;
    FieldStartScene = Scene::FreePlay;
}

}  // namespace
