// The on/off switch of the automatic message advance.  Locked while the game
// speed is not 1, when the message window advances by itself anyway.
#pragma once

#include "field/image_button.h"

class AutoToggle : public ImageButton {
public:
    int lockGraph = 0;
    bool locked = false;

    AutoToggle();

    // A click flips the toggle unless it is locked.
    void Update();
};
