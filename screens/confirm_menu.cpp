/*
 * Defines the two answer buttons, one above the other 30 pixels apart with a shared cursor
 * picture, and builds the confirmation menu from copies of them.
 */
#include "screens/confirm_menu.h"

namespace {

constexpr const char* kAnswerCursorPath = "Data/SystemFiles/PauseSelCursolS.png";
constexpr int kAnswerX = 370;
constexpr int kAnswerWidth = 80;
constexpr int kAnswerHeight = 30;

}  // namespace

const std::array<Button, 2> ConfirmItemButtons = {
    Button("", kAnswerCursorPath, kAnswerX, 240, kAnswerWidth, kAnswerHeight),
    Button("", kAnswerCursorPath, kAnswerX, 270, kAnswerWidth, kAnswerHeight),
};

MenuList MakeConfirmMenu()
{
    MenuList menu;
    menu.items = {
        {kConfirmYes, "\x82\xCD\x82\xA2", ConfirmItemButtons[0]},          // はい
        {kConfirmNo, "\x82\xA2\x82\xA2\x82\xA6", ConfirmItemButtons[1]},   // いいえ
    };
    // The pictures are loaded on the copies, the array itself being const.
    for (MenuItem& item : menu.items) {
        item.button.LoadPictures();
    }
    return menu;
}
