// The heroine on the field: a table of animations, a queue whose front entry
// is shown, and a position that changes only once the scenery has stopped.
//
// NOT BUILT YET: the animation list is not read, PlayAnimation queues
// nothing, Walk and StepAnimation do nothing.  The fields are here because
// the play world resets them and the game speed is pushed into them.
#pragma once

#include <unordered_map>
#include <vector>

#include "field/sprite_animation.h"

class Heroin {
public:
    int speedMultiplier = 1;   // game speed given to queued animations
    int x = 420;
    int walkSpeed = 0;
    std::unordered_map<int, SpriteAnimation> animations;   // never stepped
    std::vector<SpriteAnimation> queue;                    // front entry is drawn

    void LoadAnimationList();
    // id -1 empties the queue; loops -1 is endless.
    void PlayAnimation(int id, int loops, int interval);
    void Walk(int scrollStep);
    void StepAnimation();
    // Keeps every animation's x equal to the heroine's.
    void SetX(int newX);
};
