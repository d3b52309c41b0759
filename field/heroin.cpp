#include "field/heroin.h"

// The animation list, the queue and the walk come with the heroine's own
// work; until then the heroine has nothing to show and stands where she is.

void Heroin::LoadAnimationList() {}

void Heroin::PlayAnimation(int /*id*/, int /*loops*/, int /*interval*/) {}

void Heroin::Walk(int /*scrollStep*/) {}

void Heroin::StepAnimation() {}

void Heroin::SetX(int newX)
{
    x = newX;
    for (auto& [id, animation] : animations) {
        animation.x = newX;
    }
    for (SpriteAnimation& animation : queue) {
        animation.x = newX;
    }
}
