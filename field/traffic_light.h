// The traffic-light panel that slides in from the left edge of the screen and
// out again, with its own animation table read from
// "Data/SystemFiles/TrafficLight/AnimationList.txt".
#pragma once

#include <unordered_map>
#include <vector>

#include "field/sprite_animation.h"

class TrafficLight {
public:
    int speedMultiplier = 1;   // game speed given to animations it starts
    bool moving = false;
    int position = 0;          // panel x
    int target = 20;           // x at which the slide stops
    int step = 1;              // +1 sliding in, -1 sliding out
    int slideMultiplier = 1;
    int y = 180;
    std::unordered_map<int, SpriteAnimation> animations;   // never stepped
    std::vector<SpriteAnimation> playing;                  // front entry is drawn

    static constexpr const char* kListPath = "Data/SystemFiles/TrafficLight/AnimationList.txt";

    void LoadAnimations();
    // Plays a copy of a table animation; id -1 empties the play list, loops
    // -1 is endless.  An id the list does not define plays nothing.
    void SetAnimation(int id, int loops);
    // One frame: the slide, then the animation.
    void Update();
};
