/*
 * Holds the title menu's buttons and labels, plus the hover logic every MenuList shares. The
 * buttons are copied into the items, so each menu keeps its own hover state. The ids are what the
 * title compares its selection with: 0, 1 and 2.
 */
#include "screens/menu_list.h"

#include "shell/kit.h"
#include "shell/sound_table.h"

namespace {

constexpr const char* kTitleCursorPath = "Data/SystemFiles/TitleSelCursol.png";
constexpr int kTitleMenuX = 50;
constexpr int kTitleMenuWidth = 197;
constexpr int kTitleMenuHeight = 50;

}  // namespace

// All three buttons share x, width and height, and their rows are 55 pixels apart. Each has no
// picture of its own, only the cursor as its hover picture.
const std::array<Button, 3> TitleMenuButtons = {
    Button("", kTitleCursorPath, kTitleMenuX, 350, kTitleMenuWidth, kTitleMenuHeight),
    Button("", kTitleCursorPath, kTitleMenuX, 405, kTitleMenuWidth, kTitleMenuHeight),
    Button("", kTitleCursorPath, kTitleMenuX, 460, kTitleMenuWidth, kTitleMenuHeight),
};

MenuList MakeTitleMenu()
{
    MenuList menu;
    menu.items = {
        {0, "StartGame", TitleMenuButtons[0]},
        {1, "Library", TitleMenuButtons[1]},
        {2, "Exit", TitleMenuButtons[2]},
    };
    return menu;
}

void MenuList::UpdateHover()
{
    hovered = -1;
    // The scan stops at the first item under the mouse; the items after it keep their hover flag
    // for this frame.
    for (MenuItem& item : items) {
        Button& button = item.button;
        GetMousePosition(&button.mouseX, &button.mouseY);
        button.hover = false;
        if (button.Contains(button.mouseX, button.mouseY)) {
            button.hover = true;
            hovered = item.id;
            break;
        }
    }
    if (hovered != lastHovered) {
        // Moving off every item is silent.
        if (hovered != -1) {
            SystemSounds::Play(SystemSounds::ButtonCursol);
        }
        lastHovered = hovered;
    }
}
