// The character message window driven the only way the game drives it: by
// "<chrw>" commands run once a frame over a play world, with the mouse fed
// as real SDL events.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/chara_message_command.h"
#include "script/chara_message_window.h"
#include "shell/click_latch.h"
#include "fake_script_world.h"
#include "message_kit.h"

namespace {

// Frames count from 1, so 0 can never be a real finishing frame.
constexpr int kNotDone = 0;

// A press and release inside the click area.
constexpr int kClickX = 400;
// ClickOutside presses at y 471, one row above the click area, whose top edge is 472.
constexpr int kClickY = 500;

enum class Mouse { Click, ClickOutside };

// One command of a scenario: the constructor arguments, the presses keyed by frame, and the frame
// on which it must finish.
struct Message {
    CharaMessageMode mode;
    std::string text;
    int autoWait;
    bool autoAdvance;
    std::map<int, Mouse> mouse;     // by frame of this command, from 1
    int doneFrame;                  // the frame whose Execute returns true
};

// The messages run in order on the same window, so each one starts from the state the previous one
// left.
struct Scenario {
    const char* name;
    int speed;
    bool userAuto;
    std::vector<Message> messages;
};

class CharaMessage : public MessageKitTest {
protected:
    CharaMessageWindow& Window() { return world.MessageWindow(); }

    // What the play world does on a speed change.
    void ApplySpeed(int speed)
    {
        // Any speed but 1 forces automatic advance; speed 32 becomes a step of 64, and the step
        // also multiplies the slide.
        const int step = speed == 32 ? 64 : speed;
        Window().forcedAuto = speed != 1;
        Window().autoStep = step;
        Window().slideMultiplier = step;
    }

    // One frame of input: the button goes down before the window looks and
    // up after it, so the next frame sees it released (a press in every
    // frame would be one long press).
    void Frame(const Mouse* mouse)
    {
        // A null mouse means no input this frame; the matching release is pushed only after
        // Execute, by Release.
        if (mouse != nullptr) {
            const int y = *mouse == Mouse::Click ? kClickY : 471;
            headless::PushMouseButton(MOUSE_LEFT, true, kClickX, y);
        }
        PumpWindowMessages();
    }

    void Release()
    {
        headless::PushMouseButton(MOUSE_LEFT, false, kClickX, kClickY);
        PumpWindowMessages();
    }

    // Runs the command until it is done, at most limit frames; the frame it
    // finished on, or kNotDone.
    int Run(CommandBase& command, const std::map<int, Mouse>& mouse, int limit = 400)
    {
        // Frames start at 1 to match the keys of Message::mouse, and a release follows only frames
        // that pressed.
        for (int frame = 1; frame <= limit; ++frame) {
            const auto input = mouse.find(frame);
            Frame(input == mouse.end() ? nullptr : &input->second);
            const bool done = command.Execute();
            if (input != mouse.end()) {
                Release();
            }
            if (done) {
                return frame;
            }
        }
        return kNotDone;
    }

    FakeScriptWorld world;
};

// Every command uses the name "name" and face id 3, which SlidesUpTypesAndSlidesDown maps to a
// graph in world.faces.
CharaMessageCommand Command(CharaMessageMode mode, const std::string& text = "abc", int autoWait = 0,
                            bool autoAdvance = false)
{
    return CharaMessageCommand(mode, "name", text, 3, autoWait, autoAdvance);
}

TEST_F(CharaMessage, FinishesOnTheFrameTheWindowSaysDone)
{
    const auto open = CharaMessageMode::Open;
    const auto cont = CharaMessageMode::Continue;
    const auto close = CharaMessageMode::Close;
    // At speed 1 the first scenario slides for five frames, types "abc" on frames 6 to 8,
    // completes on frame 9 and takes the click on frame 10. From speed 2 on, forced automatic
    // advance ends even a manual message after its wait: 120 finishes on frame 62 at speed 2, 17
    // at speed 8 and 3 at speed 32.
    const Scenario scenarios[] = {
        {"slide of 5 frames, typing one a frame, then a click",
         1,
         false,
         {{open, "abc", 0, false, {{10, Mouse::Click}}, 10}, {close, "", 0, false, {}, 5}}},
        {"a click before the text is typed shows it all; the next one finishes",
         1,
         false,
         {{open, "abcdef", 0, false, {{7, Mouse::Click}, {9, Mouse::Click}}, 9}}},
        {"a click in the slide shows the whole text when it ends",
         1,
         false,
         {{open, "abcdef", 0, false, {{2, Mouse::Click}, {6, Mouse::Click}}, 6}}},
        {"a press outside the area is spent",
         1,
         false,
         {{open, "", 0, false, {{7, Mouse::ClickOutside}, {9, Mouse::Click}}, 9}}},
        {"automatic advance ends the message on the frame after the wait, typed or not",
         1,
         false,
         {{open, "a long text that is still typing", 120, true, {}, 122}}},
        {"the fired advance leaves the next close its full slide",
         1,
         false,
         {{open, "abc", 10, true, {}, 12}, {close, "", 10, false, {}, 5}}},
        {"a continued message replaces the text in place and types again",
         1,
         false,
         {{open, "a", 0, false, {{7, Mouse::Click}}, 7}, {cont, "bc", 0, false, {{4, Mouse::Click}}, 4}}},
        {"the player's automatic advance cuts a close short",
         1,
         true,
         {{open, "", 1, false, {}, 3}, {close, "", 0, false, {}, 2}}},
        {"at speed 2 the advance counts two a frame", 2, false, {{open, "abc", 120, false, {}, 62}}},
        {"at speed 8", 8, false, {{open, "abc", 120, false, {}, 17}, {close, "", 0, false, {}, 1}}},
        {"at speed 32 the steps are 64", 32, false, {{open, "abc", 120, false, {}, 3}, {close, "", 0, false, {}, 1}}},
    };
    // The window persists across scenarios; only its speed fields and userAuto are set anew.
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        ApplySpeed(s.speed);
        Window().userAuto = s.userAuto;
        for (std::size_t i = 0; i < s.messages.size(); ++i) {
            const Message& m = s.messages[i];
            CharaMessageCommand command = Command(m.mode, m.text, m.autoWait, m.autoAdvance);
            // Every chrw command blocks.
            EXPECT_TRUE(command.blocking);
            EXPECT_EQ(Run(command, m.mouse), m.doneFrame) << "message " << i;
        }
    }
}

// The window frame by frame through an open at speed 1 and a close.
TEST_F(CharaMessage, SlidesUpTypesAndSlidesDown)
{
    world.faces = {{3, 42}};
    // The four-byte text counts as three characters, as totalChars shows below.
    CharaMessageCommand open = Command(CharaMessageMode::Open, "a\x83\x65z");
    struct State {
        int y;
        bool sliding;
        int revealed;
        bool complete;
        bool done;
    };
    // The box rises 32 a frame from 568 to 472, waits one frame on the target, types a character a
    // frame, then turns complete and stays undone until a click.
    const State opening[] = {
        {568, true, 0, false, false},  {536, true, 0, false, false}, {504, true, 0, false, false},
        {472, true, 0, false, false},  {472, false, 0, false, false},   // the step onto the target does not end it
        {472, false, 1, false, false}, {472, false, 2, false, false}, {472, false, 3, false, false},
        {472, false, 3, true, false},  {472, false, 3, true, false},
    };
    for (const State& expected : opening) {
        Frame(nullptr);
        const bool done = open.Execute();
        SCOPED_TRACE("frame at y " + std::to_string(Window().y));
        EXPECT_EQ(Window().y, expected.y);
        EXPECT_EQ(Window().sliding, expected.sliding);
        EXPECT_EQ(Window().box->revealed, expected.revealed);
        EXPECT_EQ(Window().box->complete, expected.complete);
        EXPECT_EQ(done, expected.done);
        EXPECT_EQ(Window().box->y, Window().y);
        // The text origin stays 440 above the box throughout the slide.
        EXPECT_EQ(Window().box->text->originY, Window().y - 440) << "the text moves with the box";
    }
    EXPECT_TRUE(Window().visible);
    EXPECT_EQ(Window().faceGraph, 42);
    EXPECT_EQ(Window().box->totalChars, 3);

    CharaMessageCommand close = Command(CharaMessageMode::Close);
    struct Closing {
        int y;
        bool done;
    };
    // The close falls 32 a frame from 472 to 600, and reports done one frame after reaching 600,
    // five frames in all.
    const Closing closing[] = {{504, false}, {536, false}, {568, false}, {600, false}, {600, true}};
    for (const Closing& expected : closing) {
        Frame(nullptr);
        EXPECT_EQ(close.Execute(), expected.done);
        EXPECT_EQ(Window().y, expected.y);
    }
    EXPECT_FALSE(Window().visible);
    EXPECT_TRUE(Window().box->complete) << "a close leaves the message as it was";
    EXPECT_EQ(Window().faceGraph, 42);

    // A command runs its mode again only after the next play start rewinds it.
    open.Reset();
    Frame(nullptr);
    // After Reset the open starts again from its first slide frame with nothing revealed.
    EXPECT_FALSE(open.Execute());
    EXPECT_TRUE(Window().visible);
    EXPECT_EQ(Window().y, 568);
    EXPECT_EQ(Window().box->revealed, 0);
}

TEST_F(CharaMessage, ContinueAndCloseOnAHiddenWindow)
{
    CharaMessageCommand cont = Command(CharaMessageMode::Continue, "a");
    Frame(nullptr);
    cont.Execute();
    EXPECT_TRUE(Window().visible) << "shown without a slide";
    // A continue on a hidden window places it at kRestY at once.
    EXPECT_EQ(Window().y, CharaMessageWindow::kRestY);
    EXPECT_EQ(Window().box->text->originY, CharaMessageWindow::kRestY - 440);

    Window().visible = false;
    CharaMessageCommand close = Command(CharaMessageMode::Close);
    // A close on an already hidden window still takes its five slide frames.
    EXPECT_EQ(Run(close, {}), 5) << "the unseen slide still runs";
    EXPECT_FALSE(Window().visible);
}

TEST_F(CharaMessage, TheClickAreaIncludesItsEdges)
{
    struct Case {
        int x;
        int y;
        bool finishes;
    };
    const Case cases[] = {
        {0, 472, true}, {799, 599, true}, {400, 471, false}, {0, 471, false},
    };
    // Each case forces a finished, still window, then runs a released update followed by a pressed
    // one. Only a fresh press inside the area, corners included, sets done; the last release keeps
    // the next case from starting with the button held.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Window().box->complete = true;
        Window().box->revealed = Window().box->totalChars;
        Window().sliding = false;
        Window().closing = false;
        headless::PushMouseButton(MOUSE_LEFT, false, c.x, c.y);
        PumpWindowMessages();
        Window().Update();
        headless::PushMouseButton(MOUSE_LEFT, true, c.x, c.y);
        PumpWindowMessages();
        Window().Update();
        EXPECT_EQ(Window().done, c.finishes);
        headless::PushMouseButton(MOUSE_LEFT, false, c.x, c.y);
        PumpWindowMessages();
    }
}

TEST_F(CharaMessage, OnlyTheHeroinesExactNameIsPink)
{
    struct Case {
        std::string name;
        int color;
    };
    const Case cases[] = {
        {"\x97\x4D\x93\xE2", 0xFF69B4},
        {"\x97\x4D\x93\xE2 ", 0xFFFFFF},
        {"\x97\x4D", 0xFFFFFF},
        {"", 0xFFFFFF},
    };
    // Only an exact match of the first name turns pink; a trailing space or a shorter prefix gives
    // white, and the name is stored unchanged.
    for (const Case& c : cases) {
        Window().SetName(c.name);
        EXPECT_EQ(Window().box->nameColor, c.color) << c.name;
        EXPECT_EQ(Window().box->name, c.name);
    }
}

TEST_F(CharaMessage, WithoutAWorldTheMessageEndsAtOnce)
{
    // With no world set, the first Execute returns true; the world is set back afterwards.
    SetScriptWorld(nullptr);
    CharaMessageCommand open = Command(CharaMessageMode::Open);
    EXPECT_TRUE(open.Execute());
    SetScriptWorld(&world);
}

// Drawing: box, face window and face follow the slide; the cursor stays put
// and blinks 32 frames off, 32 on, once the text is complete.
TEST_F(CharaMessage, DrawsBoxFaceAndBlinkingCursor)
{
    world.faces = {{3, LoadPicture("Data/FaceGraphic/Face.png", 0)}};
    ASSERT_GT(world.faces[3], 0);
    const auto pixel = [](int x, int y) { return headless::ReadBackBufferPixel(x, y); };
    const auto draw = [this] {
        ClearBackBuffer();
        Window().Draw();
    };

    draw();
    // A hidden window leaves the cleared buffer black.
    EXPECT_EQ(pixel(130, 352), 0u) << "hidden at the start";

    CharaMessageCommand open = Command(CharaMessageMode::Open, "");
    Frame(nullptr);
    open.Execute();
    draw();
    // After the first open frame at y 568, the box starts at x 127 and the face window at x 0. The
    // face sits one pixel inside the window, so (5, 573) is window again.
    EXPECT_EQ(pixel(127, 568), message_kit::kBoxColor);
    EXPECT_EQ(pixel(146, 577), message_kit::kBoxColor);
    EXPECT_EQ(pixel(0, 568), message_kit::kFaceWindowColor);
    EXPECT_EQ(pixel(1, 569), message_kit::kFaceColor);
    EXPECT_EQ(pixel(4, 572), message_kit::kFaceColor);
    EXPECT_EQ(pixel(5, 573), message_kit::kFaceWindowColor);
    EXPECT_EQ(pixel(450, 580), 0u) << "no cursor before the text is complete";

    // Runs the open until the text is complete, so the cursor can appear.
    while (!Window().box->complete) {
        Frame(nullptr);
        open.Execute();
    }
    for (int frame = 0; frame < 100; ++frame) {
        draw();
        // Each draw advances the blink: draws 0 to 31 are off, 32 to 63 on, 64 to 95 off.
        const bool shown = (frame / 32) % 2 == 1;
        ASSERT_EQ(pixel(450, 580) == message_kit::kCursorColor, shown) << "drawn frame " << frame;
        EXPECT_EQ(pixel(455, 585) == message_kit::kCursorColor, shown);
    }

    // A stopped blink keeps the phase it is in.
    Window().box->cursorBlink = false;
    // The loop above ended on draw 99, in an on phase, so the stopped cursor stays drawn.
    for (int frame = 0; frame < 40; ++frame) {
        draw();
        ASSERT_EQ(pixel(450, 580), message_kit::kCursorColor);
    }
}

}  // namespace
