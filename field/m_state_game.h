// The top-level scene of a play (3000).  Its only child is the field (3100);
// entering it starts a play.
#pragma once

#include <memory>

#include "shell/scene_container.h"

class mStateGame : public ContainerScene {
public:
    explicit mStateGame(std::unique_ptr<StateBase> field);

    void Enter() override;
};
