// The pause button of a play, placed by the play scenes on their row.
#pragma once

#include "shell/button.h"

extern Button PauseButton;

// True once per press on the PauseButton.  Its hover flag follows the mouse
// even while the button is disabled.
bool IsPauseButtonClicked();
