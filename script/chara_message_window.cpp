#include "script/chara_message_window.h"

#include <utility>

#include "shell/click_latch.h"
#include "shell/data_text.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "script/token_reading.h"

namespace {

constexpr const char* kBoxPicturePath = "Data/SystemFiles/MessageWindow.png";
constexpr const char* kCursorPicturePath = "Data/SystemFiles/Enter.png";
constexpr const char* kFaceWindowPicturePath = "Data/SystemFiles/FaceWindow.png";

constexpr int kBoxX = 127;
constexpr int kBoxBuiltY = 440;
constexpr int kCursorX = 450;
constexpr int kCursorY = 580;

// The text sits 20 pixels right of the box and 50 below its top; lines are
// 26 pixels apart.  It is laid out for the box at kBoxBuiltY and moved with
// the slide by its draw offset.
constexpr int kTextOffsetX = 20;
constexpr int kTextOffsetY = 50;
constexpr int kLineHeight = 26;

constexpr int kNameFontSize = 20;
constexpr int kTransparent = 1;
constexpr std::uint8_t kCursorShownBit = 32;

// The whole width of the screen along the bottom 129 rows, both edges
// included, wherever the slide stands.
constexpr int kClickLeft = 0;
constexpr int kClickRight = 800;
constexpr int kClickTop = 472;
constexpr int kClickBottom = 600;

// "柚凪" in Shift-JIS.
constexpr const char* kHeroinName = "\x97\x4D\x93\xE2";
constexpr int kHeroinNameColor = 0xFF69B4;
constexpr int kNameColor = 0xFFFFFF;

bool InClickArea(int x, int y)
{
    return x >= kClickLeft && x <= kClickRight && y >= kClickTop && y <= kClickBottom;
}

}  // namespace

MessageTextBox::MessageTextBox(const char* boxPicturePath, const char* cursorPicturePath, std::string name, int x,
                               int y, int cursorX, int cursorY)
    : boxGraph(LoadPicture(boxPicturePath, 0)), cursorGraph(LoadPicture(cursorPicturePath, 0)),
      name(std::move(name)), text(std::make_unique<MessageText>(x + kTextOffsetX, y + kTextOffsetY, kLineHeight, 0, 0)),
      x(x), y(y), cursorX(cursorX), cursorY(cursorY)
{
}

void MessageTextBox::Type()
{
    if (revealed >= totalChars) {
        complete = true;
        return;
    }
    if (revealCounter > revealInterval) {
        revealed += revealStep;
        revealCounter = 0;
    }
    revealCounter += 1;
}

void MessageTextBox::Draw()
{
    DrawPicture(x, y, boxGraph, kTransparent);
    DrawDataText(x + nameOffsetX, y + nameOffsetY, static_cast<unsigned>(nameColor),
                 FontHandles::OnePMedium(kNameFontSize), name);
    text->Draw(revealed);
    if (!complete) {
        return;
    }
    // The cursor stays where the slide does not move it; a stopped blink
    // keeps whichever phase it was in.
    if ((blinkCounter & kCursorShownBit) != 0) {
        DrawPicture(cursorX, cursorY, cursorGraph, kTransparent);
    }
    if (cursorBlink) {
        ++blinkCounter;
    }
}

CharaMessageWindow::CharaMessageWindow()
    : box(std::make_unique<MessageTextBox>(kBoxPicturePath, kCursorPicturePath, "", kBoxX, kBoxBuiltY, kCursorX,
                                           kCursorY)),
      faceWindowGraph(LoadPicture(kFaceWindowPicturePath, 0))
{
}

void CharaMessageWindow::Update()
{
    done = false;
    TakeClick();
    AdvanceAutomatically();
    Slide();
    PlaceBox();
    if (!sliding) {
        box->Type();
    }
    if (closing && !sliding) {
        visible = false;
        done = true;
    }
}

void CharaMessageWindow::Draw()
{
    if (!visible) {
        return;
    }
    box->Draw();
    DrawPicture(faceX, y, faceWindowGraph, kTransparent);
    DrawPicture(faceX + 1, y + 1, faceGraph, kTransparent);
}

void CharaMessageWindow::SetName(const std::string& name)
{
    box->name = name;
    box->nameColor = name == kHeroinName ? kHeroinNameColor : kNameColor;
}

void CharaMessageWindow::SetText(const std::string& text)
{
    box->text->SetText(text);
    box->totalChars = box->text->totalChars;
}

// A click while the text is still typed shows all of it; a click on the
// complete text finishes the message.  A press outside the area is spent.
void CharaMessageWindow::TakeClick()
{
    if (!TakeLeftClick()) {
        return;
    }
    int x = 0;
    int y = 0;
    GetMousePosition(&x, &y);
    if (!InClickArea(x, y)) {
        return;
    }
    if (box->complete) {
        done = true;
    } else {
        box->revealed = MessageTextBox::kRevealAll;
    }
}

// Counts from the first frame of a message, whatever the window is doing,
// so a short wait can end a message before its text is complete.
void CharaMessageWindow::AdvanceAutomatically()
{
    if (!messageAuto && !forcedAuto && !userAuto) {
        return;
    }
    if (autoCounter > autoWait) {
        done = true;
        messageAuto = false;
        autoCounter = 0;
    }
    autoCounter = WrappingAdd(autoCounter, autoStep);
}

// A step that lands exactly on the target does not end the slide; the next
// one passes it and is pulled back.
void CharaMessageWindow::Slide()
{
    if (!sliding) {
        return;
    }
    y += slideStep * slideMultiplier;
    const bool passed = slideStep > 0 ? y > slideTarget : y < slideTarget;
    if (passed) {
        sliding = false;
        y = slideTarget;
    }
}

void CharaMessageWindow::PlaceBox()
{
    box->y = y;
    box->x = kBoxX;
    box->text->originX = 0;
    box->text->originY = y - kBoxBuiltY;
}
