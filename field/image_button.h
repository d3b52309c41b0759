// The on/off picture button under the speed buttons, the automatic-message
// toggle and the ability icons.  Its owner loads the two pictures.
//
// NOT BUILT YET: PollClick never reports a click, so none of these buttons
// reacts to the mouse yet.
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
};
