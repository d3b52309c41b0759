// The field (3100): holds the free play (3110), the replay of an ending
// (3120) and the pause menu (3130).  Its Enter is the start of a play.
#pragma once

#include <memory>

#include "shell/scene_container.h"

class gStateField : public ContainerScene {
public:
    // The pause menu belongs to the menus above the field, so it is made
    // there and handed in; null leaves the field without one.
    explicit gStateField(std::unique_ptr<StateBase> pauseMenu);

    void Enter() override;
};

// The PauseButton's picture, loaded at every play start.
constexpr const char* kPausePicturePath = "Data/SystemFiles/Pause.png";
