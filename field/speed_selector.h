// The four speed buttons (x1, x2, x8, x32) with radio behaviour: the chosen
// one gives the game speed of the play.
#pragma once

#include <array>
#include <vector>

#include "field/image_button.h"

class SpeedButton : public ImageButton {
public:
    int value;   // 1, 2, 8 or 32

    SpeedButton(std::string onPicturePath, std::string offPicturePath, int x, int value);
};

// The templates the selector copies, in the order x1, x2, x8, x32; the play
// scenes move them to their row.
extern const std::array<SpeedButton, 4> SpeedButtonTemplates;

class SpeedSelector {
public:
    std::vector<SpeedButton> buttons;   // x1, x2, x8, x32
    int speed = 1;
    bool changed = false;               // a button was chosen in this poll

    // Copies the templates and loads their pictures; x1 is on.
    SpeedSelector();

    // Polls the buttons in order; the first click on a button that is off
    // makes its value the speed and turns the others off.
    void Update();
};
