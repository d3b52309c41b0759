// The gallery (4000), "Library" on the title menu: a container with a fade
// of its own around its only child, the endings grid (4100).  It fades in
// on entry, lets the grid take input only once the fade has ended, and
// fades out before handing the title (2000) or a replay (3000) up.
#pragma once

#include "shell/scene_container.h"

class glStateSelection;

class mStateGallary : public ContainerScene {
public:
    enum Phase { kFadeIn = 0, kRunning = 1, kFadeOut = 2 };

    int phase = kFadeIn;
    SceneId exitScene = Scene::Title;           // where to go once the fade out ends
    SceneId lastChildScene = Scene::EndingsGrid;

    // Builds the grid and loads every picture of the gallery.
    mStateGallary();

    // Fade steps while fading (the grid is not updated then), the grid's
    // Update while running.  Draw and the hooks always reach the grid.
    void Update() override;
    SceneId NextScene() override;
    void Enter() override;

    glStateSelection& Selection() const { return *selection; }

private:
    glStateSelection* selection;
};
