/*
 * Draws a picture with text at a fixed offset. The picture is loaded once, in the constructor, and
 * Draw puts the text over it in white, drawn as data text with the font the caller passes.
 */
#include "screens/message_window.h"

#include <utility>

#include "shell/data_text.h"
#include "shell/kit.h"

MessageWindow::MessageWindow(const std::string& picturePath, std::string text, int x, int y, int textOffsetX,
                             int textOffsetY)
    : graph(LoadPicture(picturePath.c_str(), 0)),
      text(std::move(text)),
      x(x),
      y(y),
      textOffsetX(textOffsetX),
      textOffsetY(textOffsetY)
{
}

void MessageWindow::Draw(int fontHandle) const
{
    DrawPicture(x, y, graph, 0);
    DrawDataText(x + textOffsetX, y + textOffsetY, MakeColor(255, 255, 255), fontHandle, text);
}
