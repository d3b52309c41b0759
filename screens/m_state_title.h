// The title (2000): fades in with the title music, shows one by one the
// notices of skills and endings gained since the last visit, then offers
// "StartGame", "Library" and "Exit", and fades screen and music out before
// leaving.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "screens/menu_list.h"
#include "shell/state_base.h"

class mStateTitle : public StateBase {
public:
    enum Phase { kFadeIn = 0, kNotices = 1, kMenu = 2, kFadeOut = 3 };

    int phase = kFadeIn;
    int titleGraph;
    std::unique_ptr<MenuList> menu;
    int selection = -1;            // id of the item clicked this frame
    int noticeWindowGraph;
    std::vector<int> notices;      // notice ids to show, in order
    std::size_t noticeCursor = 0;  // the notice shown; notices.size() when all are dismissed

    // Loads the title and notice pictures and builds the menu.
    mStateTitle();

    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    void Enter() override;

    // Takes the newly unlocked skills and newly seen endings as notices,
    // marks them announced and writes the save file.  True when there is a
    // notice to show.
    bool BuildUnlockNotices();
};
