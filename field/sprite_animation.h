// A picture strip cut into equal cells, shown one cell at a time; its
// counter grows by the game speed every frame.  Used by the scenery, the
// heroine and the traffic light.
//
// NOT BUILT YET: only the record exists.  Cutting the strip into cells and
// stepping come with the sprite-animation work; until then no animation is
// ever made, so the owners' play lists stay empty and draw nothing.
#pragma once

#include <vector>

struct SpriteAnimation {
    std::vector<int> frames;   // one picture handle per cell
    int interval = 0;          // the counter must exceed it to advance a cell
    int counter = 0;
    int speed = 1;             // counter increment per frame: the game speed
    int frame = 0;             // index of the cell shown
    bool limited = false;      // plays loopLimit loops, else endless
    int loopLimit = 1;
    int loops = 0;
    bool finished = false;
    bool playing = false;
    int x = 0;                 // before the camera offset
    int y = 0;
    int w = 0;
    int h = 0;
};
