// The pause button of a play, placed by the play scenes on their row.
//
// NOT BUILT YET: the pause menu it opens is not part of the game yet, so
// IsPauseButtonClicked never reports a click and the button is not drawn.
#pragma once

#include "shell/button.h"

extern Button PauseButton;

bool IsPauseButtonClicked();
