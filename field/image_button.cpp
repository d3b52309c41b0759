#include "field/image_button.h"

#include <utility>

ImageButton::ImageButton(std::string onPicturePath, std::string offPicturePath, int x, int w, int h)
    : onPath(std::move(onPicturePath)), offPath(std::move(offPicturePath)), x(x), w(w), h(h)
{
}

// The mouse handling of the field buttons comes with their own work.
bool ImageButton::PollClick()
{
    return false;
}
