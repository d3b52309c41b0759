// The two one-action-per-press latches of the mouse buttons.  They are shared
// by the scenes: a press accepted by one must be released before the next
// scene using the same latch accepts one.
#pragma once

#include "shell/kit.h"

extern bool LeftClickLatch;
extern bool RightClickLatch;

// The latch pattern: button up arms the latch and returns false; button down
// with the latch armed disarms it and returns true (act once); down with the
// latch disarmed returns false.  mouseButton: MOUSE_LEFT or MOUSE_RIGHT.
bool TakeClick(bool& latch, int mouseButton);

inline bool TakeLeftClick() { return TakeClick(LeftClickLatch, MOUSE_LEFT); }
inline bool TakeRightClick() { return TakeClick(RightClickLatch, MOUSE_RIGHT); }
