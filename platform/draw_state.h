// The blend alpha and the drawing tint that colour every later picture and
// text draw until they are set again.
#pragma once

#include <SDL.h>

namespace kit {

// Readies a texture to be drawn in `colour` under the current blend alpha
// and tint.
void ApplyDrawState(SDL_Texture* texture, SDL_Color colour);

// Back to full alpha and no tint: the state of a freshly started kit.
void ResetDrawState();

}  // namespace kit
