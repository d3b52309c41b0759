// Between window and screen coordinates: the back buffer is shown scaled
// into the window, and the game sees the mouse in screen coordinates.
#pragma once

#include <SDL.h>

namespace kit {

SDL_Point WindowToScreen(int windowX, int windowY);
SDL_Point ScreenToWindow(int screenX, int screenY);

}  // namespace kit
