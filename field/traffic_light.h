// The traffic-light panel that slides in from the left edge and out again,
// with its own animation table.
//
// NOT BUILT YET: the animation list is not read, SetAnimation plays nothing
// and Update does nothing; the slide fields are kept so that the play world
// and the scripts can set them.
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

    void LoadAnimations();
    // id -1 empties the play list; loops -1 is endless.
    void SetAnimation(int id, int loops);
    void Update();
};
