/*
 * Defines the two shared mouse latches, both starting disarmed, and their press-once test.
 */
#include "shell/click_latch.h"

bool LeftClickLatch = false;
bool RightClickLatch = false;

bool TakeClick(bool& latch, int mouseButton)
{
    if ((GetMouseButtons() & mouseButton) == 0) {
        latch = true;
        return false;
    }
    if (!latch) {
        return false;
    }
    latch = false;
    return true;
}
