// The brightness fade of the whole screen, applied as the kit's drawing tint.
#pragma once

namespace ScreenFade {

extern bool active;         // a fade runs
extern bool fadeIn;         // true: brighten toward 255; false: darken toward 0
extern int brightness;      // 0..255, the current tint
extern int step;            // change per step before the multiplier
extern int multiplier;      // the game speed during a play, else 1

// One step of the fade, which ends at 0 or 255, then the tint is set.  Its
// users stop calling it once the fade is no longer active.
void Step();
// Starts a fade in the given direction with the given step.
void Start(bool in, int stepSize);
// Sets brightness and tint together, with no fade.
void SetBrightness(int value);

}  // namespace ScreenFade
