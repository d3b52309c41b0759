// The pause button of a play, placed by the play scenes on their row.
//
// NOT BUILT YET: the pause menu it opens is not part of the game yet, so
// IsPauseButtonClicked never reports a click; the play draws the button but
// it does not react.
#pragma once

#include "shell/button.h"

extern Button PauseButton;

bool IsPauseButtonClicked();
