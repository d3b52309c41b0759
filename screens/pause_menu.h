// The pause menu's window and its three items: "再開" (resume), "各種設定"
// (the settings page) and "タイトル" (the return confirmation).  The hover
// scan is the menu list's.
#pragma once

#include <array>

#include "screens/menu_list.h"
#include "shell/button.h"

// The three item buttons at (50, 200), (50, 230) and (50, 260).
extern const std::array<Button, 3> PauseItemButtons;

class PauseMenu : public MenuList {
public:
    enum Item { kResume = 0, kSettings = 1, kReturn = 2 };

    int windowGraph = -1;

    // Copies the item buttons and loads their pictures and the window's.
    PauseMenu();
};
