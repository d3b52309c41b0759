// The laid-out text of a character message: coloured runs placed on lines,
// made once when the message is set, of which any leading part can be drawn
// so that the window can type the message out.
//
// Markup: "[color=RRGGBB]" (exactly that lower-case form, six hexadecimal
// digits) colours everything after it up to the next tag; every text starts
// white.  A newline byte starts a new line.  Characters are counted the
// Shift-JIS way: a lead byte and the byte after it are one character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One run of text in one colour on one line.
struct MessageTextSegment {
    MessageTextSegment(int x, int y, int color, std::string text);

    int x;              // before the draw offset
    int y;
    int color;          // 0xRRGGBB
    std::string text;   // never holds a newline or a colour tag
    int charCount;
};

class MessageText {
public:
    MessageText(int left, int top, int lineHeight, int originX, int originY);

    // Replaces the whole layout with that of the text.
    void SetText(const std::string& text);
    // Draws the first n characters of the laid-out text.
    void Draw(int n) const;

    int left;           // x at which every line after the first starts
    int top;            // y of the first line
    int originX;        // added to every segment when drawing
    int originY;
    int lineHeight;
    int totalChars = 0;
    std::vector<MessageTextSegment> segments;
    int color = 0xFFFFFF;   // colour of the segments made next

private:
    // Appends the segments of a piece without colour tags at the running
    // position (x, y) and advances it.
    void AddLines(const std::string& piece, int& x, int& y);
};

// The leading bytes of text that hold its first n characters.
std::string TakeLeadingChars(std::string_view text, int n);
// The characters of text; a lead byte at the very end is no character.
int CountChars(std::string_view text);
