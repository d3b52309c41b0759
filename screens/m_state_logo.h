// The logo (1000): the first scene.  Fades the logo in, holds it and fades
// it out over 257 frames; a fresh click after the 65th frame skips it.
#pragma once

#include "shell/state_base.h"

class mStateLogo : public StateBase {
public:
    int logoGraph;
    int counter = 0;      // frames shown, stops at 256
    int brightness = 0;   // tint of the logo

    // Loads the logo picture.
    mStateLogo();

    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
};
