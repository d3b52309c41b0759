// The free play (3110): runs the play frame by frame and, when it is over,
// records the ending and the skill unlocks, saves and returns to the title.
#pragma once

#include "shell/state_base.h"

class fStateFree : public StateBase {
public:
    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    void Enter() override;
};
