/*
 * Hit-tests the mouse against an inclusive rectangle and reports clicks through the button's own
 * latch. IsClicked must run every frame, because leaving the rectangle disarms the latch, so a
 * press counts only after the button has been seen up inside.
 */
#include "shell/button.h"

#include <utility>

#include "shell/click_latch.h"
#include "shell/kit.h"

Button::Button(std::string picturePath, std::string hoverPicturePath, int x, int y, int w, int h)
    : x(x), y(y), w(w), h(h), picturePath(std::move(picturePath)), hoverPicturePath(std::move(hoverPicturePath))
{
}

bool Button::Contains(int px, int py) const
{
    // For example, x = 10 and w = 20 accept px from 10 through 30.
    return x <= px && px <= x + w && y <= py && py <= y + h;
}

bool Button::IsClicked()
{
    // Returns before hover is updated, so a disabled button keeps its last hover state.
    if (disabled) {
        return false;
    }
    GetMousePosition(&mouseX, &mouseY);
    hover = false;
    if (!Contains(mouseX, mouseY)) {
        latch = false;
        return false;
    }
    hover = true;
    // Armed only by the button seen up inside: a press that started
    // elsewhere or on an earlier screen reports nothing.
    return TakeClick(latch, MOUSE_LEFT);
}

void Button::LoadPictures()
{
    if (!picturePath.empty()) {
        picture = LoadPicture(picturePath.c_str(), 0);
    }
    if (!hoverPicturePath.empty()) {
        hoverPicture = LoadPicture(hoverPicturePath.c_str(), 0);
    }
}

void Button::Draw() const
{
    DrawPicture(x, y, picture, 1);
    if (hover) {
        DrawPicture(x, y, hoverPicture, 1);
    }
}
