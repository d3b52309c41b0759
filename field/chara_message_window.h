// The character message window at the bottom of the play field: speaker
// name, message text typed out one character a frame, and a face picture to
// the left.  It slides up when a message opens and down when messages end.
//
// NOT BUILT YET: only the fields the play world and the game speed set are
// here.  Update does nothing and Draw draws nothing, and no picture is loaded,
// so the window never shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct MessageTextBox {
    int boxGraph = 0;
    int cursorGraph = 0;
    std::string name;             // Shift-JIS
    int totalChars = 0;
    int x = 127;
    int y = 440;
    int cursorX = 450;
    int cursorY = 580;
    int nameOffsetX = 10;
    int nameOffsetY = 15;
    int revealed = 0;             // 32767 means all
    std::uint8_t blinkCounter = 0;
    int revealStep = 1;
    int nameColor = 0xFFFFFF;
    bool complete = false;
    bool cursorBlink = true;      // the blink counter runs
    int revealInterval = 0;
    int revealCounter = 0;
};

class CharaMessageWindow {
public:
    std::unique_ptr<MessageTextBox> box = std::make_unique<MessageTextBox>();
    int faceWindowGraph = 0;
    int faceGraph = 0;
    bool closing = false;
    bool visible = false;
    bool done = false;
    bool messageAuto = false;     // the current message asks for the automatic advance
    bool forcedAuto = false;      // forced by a game speed other than 1
    bool userAuto = false;        // chosen by the player with the toggle
    int autoCounter = 0;
    int autoWait = 0;
    int autoStep = 1;
    int faceX = 0;
    bool sliding = false;
    int y = 352;
    int slideTarget = 352;
    int slideStep = 0;
    int slideMultiplier = 1;

    void Update();
    void Draw();
};
