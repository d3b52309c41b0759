// The character message window at the bottom of the play field: a box with
// the speaker's name and the message typed out one character a frame, a
// blinking cursor once the text is complete, and the speaker's face to the
// left.  It slides up from below the screen when a message opens and back
// down when the messages end.
//
// There is one, owned by the play world, which draws it every frame.  Only
// the running "<chrw>" command changes its message and calls Update; the
// play world writes the speed and automatic-advance fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "script/message_text.h"

// The box with the name, the text and the cursor.
class MessageTextBox {
public:
    MessageTextBox(const char* boxPicturePath, const char* cursorPicturePath, std::string name, int x, int y,
                   int cursorX, int cursorY);

    // One typewriter step: one more character once the counter has passed
    // the interval; complete once everything is shown.
    void Type();
    void Draw();

    int boxGraph = 0;
    int cursorGraph = 0;
    std::string name;                   // Shift-JIS
    std::unique_ptr<MessageText> text;
    int totalChars = 0;
    int x;
    int y;
    int cursorX;
    int cursorY;
    int nameOffsetX = 10;
    int nameOffsetY = 15;
    int revealed = 0;                   // characters shown; kRevealAll shows everything
    std::uint8_t blinkCounter = 0;      // wraps; the cursor shows while bit 5 is set
    int revealStep = 1;
    int nameColor = 0xFFFFFF;
    bool complete = false;
    bool cursorBlink = true;            // the blink counter runs
    int revealInterval = 0;
    int revealCounter = 0;              // a new message does not rewind it: only the first one waits a frame

    static constexpr int kRevealAll = 32767;
};

class CharaMessageWindow {
public:
    CharaMessageWindow();

    // One frame of a running message: click, automatic advance, slide,
    // typewriter, end of a close.  Sets done when the message is finished.
    void Update();
    void Draw();

    // The heroine's name is drawn pink, every other name white.
    void SetName(const std::string& name);
    void SetText(const std::string& text);

    std::unique_ptr<MessageTextBox> box;
    int faceWindowGraph = 0;
    int faceGraph = 0;                  // 0 when the message has no face
    bool closing = false;               // hides once the slide ends
    bool visible = false;
    bool done = false;                  // this frame's Update finished the message
    bool messageAuto = false;           // the message asks for the automatic advance
    bool forcedAuto = false;            // forced by a game speed other than 1
    bool userAuto = false;              // chosen by the player with the auto toggle
    int autoCounter = 0;                // frame units toward the automatic advance
    int autoWait = 0;                   // the advance comes once the counter exceeds it
    int autoStep = 1;                   // the game speed (64 at speed 32)
    int faceX = 0;
    bool sliding = false;
    int y = kRestY;                     // top of box and face window
    int slideTarget = kRestY;
    int slideStep = 0;                  // signed pixels per step
    int slideMultiplier = 1;            // steps per frame: the game speed (64 at speed 32)

    static constexpr int kRestY = 352;  // where a play start leaves the window
    static constexpr int kShownY = 472;
    static constexpr int kHiddenY = 600;
    static constexpr int kSlideSpeed = 32;

private:
    void TakeClick();
    void AdvanceAutomatically();
    void Slide();
    void PlaceBox();
};
