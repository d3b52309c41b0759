// The replay of an ending (3120): the same play, drawn with the replay frame
// and without the information window; when it is over it saves and returns
// to the gallery without recording anything.
#pragma once

#include "shell/state_base.h"

class fStateLibrary : public StateBase {
public:
    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    void Enter() override;
};
