/*
 * Moves the whole-screen brightness toward 0 or 255 by step * multiplier on each call and copies
 * every change into the kit's drawing tint. Start only arms a fade; the brightness first changes
 * at the next Step.
 */
#include "shell/screen_fade.h"

#include "shell/kit.h"

namespace ScreenFade {

bool active = false;
bool fadeIn = false;
int brightness = 255;
int step = 8;
int multiplier = 1;

namespace {

constexpr int kFull = 255;

}  // namespace

void Step()
{
    // Example: with step 8 and multiplier 2, fading in from 250 gives 266, which is clamped to 255
    // and ends the fade.
    const int change = step * multiplier;
    int next = 0;
    if (fadeIn) {
        next = brightness + change;
        if (next >= kFull) {
            next = kFull;
            active = false;
        }
    } else {
        next = brightness - change;
        if (next <= 0) {
            next = 0;
            active = false;
        }
    }
    SetBrightness(next);
}

void Start(bool in, int stepSize)
{
    fadeIn = in;
    step = stepSize;
    active = true;
}

void SetBrightness(int value)
{
    brightness = value;
    SetDrawTint(value, value, value);
}

}  // namespace ScreenFade
