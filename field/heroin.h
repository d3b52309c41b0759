// The heroine on the field: a table of animations read from
// "Data/Animation/AnimationList.txt", a queue whose front entry is shown, and
// a position that changes only once the scenery has stopped scrolling.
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

    static constexpr const char* kListPath = "Data/Animation/AnimationList.txt";

    void LoadAnimationList();
    // Queues a copy of a table animation; id -1 empties the queue, loops -1
    // is endless.  An id the list does not define queues nothing.
    void PlayAnimation(int id, int loops, int interval);
    // Walks left by the movement unit of this frame.
    void Walk(int scrollStep);
    void StepAnimation();
    // Keeps every animation's x equal to the heroine's.
    void SetX(int newX);
};
