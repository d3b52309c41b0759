// A list of labelled buttons with the item under the mouse: the title menu
// and the return confirmation are made of it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/button.h"

struct MenuItem {
    int id;
    std::string label;   // Shift-JIS
    Button button;
};

class MenuList {
public:
    std::vector<MenuItem> items;   // display order
    int hovered = -1;              // id of the item under the mouse, -1 none
    int lastHovered = -1;

    // Finds the item under the mouse and sounds the cursor when the mouse
    // has moved onto another item.
    void UpdateHover();
};

// The three title-menu buttons at y 350, 405 and 460.
extern const std::array<Button, 3> TitleMenuButtons;

// "StartGame" (0), "Library" (1), "Exit" (2).
MenuList MakeTitleMenu();
