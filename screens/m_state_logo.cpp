/*
 * Times the logo with a frame counter. Update turns the counter into a brightness, Draw tints the
 * logo with it, and NextScene decides when to leave. The tint is global drawing state, so it is
 * set back to white before the title is handed up.
 */
#include "screens/m_state_logo.h"

#include "shell/click_latch.h"
#include "shell/kit.h"

namespace {

constexpr int kLogoX = 280;
constexpr int kLogoY = 255;
constexpr int kLastFadeInFrame = 63;
constexpr int kLastHoldFrame = 192;
constexpr int kLastFrame = 256;
// The first frames cannot be skipped, so a click left over from the
// desktop does not throw the logo away.
constexpr int kFirstSkippableFrame = 65;

}  // namespace

mStateLogo::mStateLogo() : logoGraph(LoadPicture("Data/SystemFiles/logo.png", 0)) {}

void mStateLogo::Update()
{
    const int a = counter;
    if (a <= kLastFadeInFrame) {
        // Ramps up by 4 per frame: frame 0 gives 0, frame 63 gives 252.
        brightness = 4 * a;
    } else if (a <= kLastHoldFrame) {
        brightness = 255;
    } else {
        // Ramps down again: frame 193 gives 252, frame 256 gives 0.
        brightness = 4 * (kLastFrame - a);
    }
    // The counter stops at 256, so the logo stays black until NextScene leaves.
    if (a < kLastFrame) {
        ++counter;
    }
}

void mStateLogo::Draw()
{
    SetDrawTint(brightness, brightness, brightness);
    DrawPicture(kLogoX, kLogoY, logoGraph, 1);
}

SceneId mStateLogo::NextScene()
{
    if (counter < kFirstSkippableFrame) {
        return Scene::Logo;
    }
    // Before the last frame only a left click leaves; at frame 256 the scene leaves without one.
    if (counter < kLastFrame && !TakeLeftClick()) {
        return Scene::Logo;
    }
    SetDrawTint(255, 255, 255);
    return Scene::Title;
}
