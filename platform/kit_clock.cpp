// The millisecond clock and Sleep.  Under the virtual clock of the test
// controls, Sleep moves the clock on instead of waiting.
#include "platform/kit_context.h"
#include "shell/kit.h"

int GetMillisecondCount()
{
    const kit::KitContext& context = kit::Kit();
    std::uint64_t elapsed = 0;
    if (context.headless.virtualClock) {
        elapsed = context.headless.virtualMilliseconds;
    } else if (context.initialised) {
        elapsed = SDL_GetTicks64() - context.startTicks;
    }
    // The count wraps as a 32-bit signed value.
    return static_cast<int>(static_cast<std::uint32_t>(elapsed));
}

void Sleep(unsigned milliseconds)
{
    kit::HeadlessState& headless = kit::Kit().headless;
    if (headless.virtualClock) {
        headless.virtualMilliseconds += milliseconds;
        return;
    }
    SDL_Delay(milliseconds);
}
