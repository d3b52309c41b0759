// The on/off switch of the automatic message advance.  Locked while the game
// speed is not 1, when the message window advances by itself anyway.
//
// NOT BUILT YET: Update does not poll the mouse, so the toggle stays as each
// play start sets it (on); it is drawn but does not react.
#pragma once

#include "field/image_button.h"

class AutoToggle : public ImageButton {
public:
    int lockGraph = 0;
    bool locked = false;

    AutoToggle();

    void Update();
};
