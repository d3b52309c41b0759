// The yes/no menu of the return confirmation: "はい" (0) and "いいえ" (1).
#pragma once

#include <array>

#include "screens/menu_list.h"
#include "shell/button.h"

// The two answer buttons at (370, 240) and (370, 270).
extern const std::array<Button, 2> ConfirmItemButtons;

enum ConfirmAnswer { kConfirmYes = 0, kConfirmNo = 1 };

// Copies of the answer buttons, with their pictures loaded.
MenuList MakeConfirmMenu();
