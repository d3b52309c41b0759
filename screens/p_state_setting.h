// The volume settings page (3131) of the pause menu.  Only a right click
// leaves it, which also applies the sound-effect level.
#pragma once

#include "screens/setting_panel.h"
#include "shell/state_base.h"

class pStateSetting : public StateBase {
public:
    SettingPanel panel;

    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    // Takes the levels from the save record: at every pause and at every
    // opening of the page.
    void Enter() override;
};
