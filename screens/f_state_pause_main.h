// The pause menu (3130), a child of the field: the frozen play under a
// dimming layer, the menu window with "再開", "各種設定" and "タイトル", and
// its two pages, the volume settings (3131) and the return confirmation
// (3132).  While no page is open the menu takes input itself; a page that
// answers anything outside the page table is closed and the answer handed
// up.
#pragma once

#include "screens/pause_menu.h"
#include "shell/scene_container.h"

class pStateSetting;

class fStatePauseMain : public StateBase {
public:
    StateBase* currentPage = nullptr;    // null while the menu takes input
    SceneTable pageTable;                // 3131 settings, 3132 return confirmation
    PauseMenu menu;
    int selection = -1;                  // item chosen this frame, -1 none
    int savedBrightness = 255;           // the screen's brightness when the pause opened
    bool rightClickResume = false;       // the resume was asked for by a right click

    // Builds both pages and the menu.
    fStatePauseMain();

    void Update() override;
    void Draw() override;
    void AfterDraw() override;
    SceneId NextScene() override;
    void BeforeNextScene() override;
    // Shows the pause at full brightness and reloads the settings levels;
    // no page is open.
    void Enter() override;

    // Hover, clicks and the right click of the menu itself.
    void UpdateMenu();

private:
    SceneId NextSceneOfPage();
    SceneId NextSceneOfMenu();
    void OpenPage(SceneId id);
    SceneId Resume();

    pStateSetting* settings;
};

// How a sound effect paused with the play goes on: once below the first loop
// id, looped from it up.
int ResumePlayType(int soundId);
