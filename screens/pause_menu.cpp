/*
 * Sets up the pause menu's three items (resume, settings, return) in the constructor. Each item is
 * tied to one of the shared item buttons, and its id equals that button's array index. Then the
 * item buttons' pictures and the window picture are loaded.
 */
#include "screens/pause_menu.h"

#include "shell/kit.h"

namespace {

constexpr const char* kItemCursorPath = "Data/SystemFiles/PauseSelCursol.png";
constexpr int kItemX = 50;
constexpr int kItemWidth = 140;
constexpr int kItemHeight = 30;

}  // namespace

// The buttons share x, size and cursor picture; y steps by 30 from 200, equal to the height, so
// the three hit boxes stack edge to edge.
const std::array<Button, 3> PauseItemButtons = {
    Button("", kItemCursorPath, kItemX, 200, kItemWidth, kItemHeight),
    Button("", kItemCursorPath, kItemX, 230, kItemWidth, kItemHeight),
    Button("", kItemCursorPath, kItemX, 260, kItemWidth, kItemHeight),
};

PauseMenu::PauseMenu()
{
    items = {
        {kResume, "\x8D\xC4\x8AJ", PauseItemButtons[0]},                         // 再開
        {kSettings, "\x8A" "e\x8E\xED\x90\xDD\x92\xE8", PauseItemButtons[1]},     // 各種設定
        {kReturn, "\x83^\x83" "C\x83g\x83\x8B", PauseItemButtons[2]},             // タイトル
    };
    for (MenuItem& item : items) {
        item.button.LoadPictures();
    }
    windowGraph = LoadPicture("Data/SystemFiles/PauseWindowMain.png", 0);
}
