// A picture with a line of text over it: the question of the return
// confirmation.
#pragma once

#include <string>

class MessageWindow {
public:
    int graph;
    std::string text;      // Shift-JIS, drawn as data text
    int x;
    int y;
    int textOffsetX;       // of the text, from (x, y)
    int textOffsetY;

    // Keeps a copy of the text and loads the picture.
    MessageWindow(const std::string& picturePath, std::string text, int x, int y, int textOffsetX, int textOffsetY);

    // The picture opaque, then the text in white.
    void Draw(int fontHandle) const;
};
