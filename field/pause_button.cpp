/*
 * Polls the play's pause button: the mouse position and hover are refreshed first, and only an
 * enabled button passes on the result of IsClicked.
 */
#include "field/pause_button.h"

#include "field/g_state_field.h"
#include "shell/kit.h"

Button PauseButton(kPausePicturePath, kPausePicturePath, 50, 110, 30, 30);

bool IsPauseButtonClicked()
{
    GetMousePosition(&PauseButton.mouseX, &PauseButton.mouseY);
    PauseButton.hover = PauseButton.Contains(PauseButton.mouseX, PauseButton.mouseY);
    if (PauseButton.disabled) {
        return false;
    }
    return PauseButton.IsClicked();
}
