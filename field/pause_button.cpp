#include "field/pause_button.h"

#include "field/g_state_field.h"

Button PauseButton(kPausePicturePath, kPausePicturePath, 50, 110, 30, 30);

// The pause menu is not part of the game yet: a click would lead nowhere.
bool IsPauseButtonClicked()
{
    return false;
}
