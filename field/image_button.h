// The on/off picture button under the speed buttons, the automatic-message
// toggle and the ability icons.  Its owner loads the two pictures, decides
// when to poll it and what a click does.
#pragma once

#include <string>

class ImageButton {
public:
    std::string onPath;
    std::string offPath;
    int onGraph = 0;
    int offGraph = 0;
    int mouseX = 0;
    int mouseY = 0;
    int x = 0;
    int y = 120;
    int w = 0;
    int h = 0;
    bool active = false;
    bool latch = true;   // the left button was seen up inside since the last click

    ImageButton(std::string onPicturePath, std::string offPicturePath, int x, int w, int h);

    // True once per press of the left button inside the button.
    bool PollClick();

protected:
    // Reads the mouse position into mouseX and mouseY; true when it lies
    // inside.  The right and bottom edges belong to the button.
    bool ReadMouseInside();
    // The latch rule for a mouse already found inside: armed while the left
    // button is up, a click on the first frame it is found down.
    bool TakePressInside();
};
