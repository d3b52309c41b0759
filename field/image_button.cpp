/*
 * Reports a click once per left press inside its rectangle; the latch is disarmed whenever the
 * mouse is outside.
 */
#include "field/image_button.h"

#include <utility>

#include "shell/click_latch.h"
#include "shell/kit.h"

ImageButton::ImageButton(std::string onPicturePath, std::string offPicturePath, int x, int w, int h)
    : onPath(std::move(onPicturePath)), offPath(std::move(offPicturePath)), x(x), w(w), h(h)
{
}

bool ImageButton::PollClick()
{
    if (!ReadMouseInside()) {
        // A press that starts outside and is dragged in must not click.
        latch = false;
        return false;
    }
    return TakePressInside();
}

bool ImageButton::ReadMouseInside()
{
    GetMousePosition(&mouseX, &mouseY);
    // Edges are inclusive: with x 10 and w 40, mouseX 50 is still inside.
    return x <= mouseX && mouseX <= x + w && y <= mouseY && mouseY <= y + h;
}

bool ImageButton::TakePressInside()
{
    return TakeClick(latch, MOUSE_LEFT);
}
