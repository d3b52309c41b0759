// The clock of the information window: a time of day that only the scripts
// set (16:10 until then), with a colon that blinks once a second.
//
// NOT BUILT YET: the clock is not drawn.
#pragma once

class ClockDisplay {
public:
    int minutes = 10;
    int hours = 16;
    int frameCounter = 0;
    int step = 1;   // the game speed

    void Draw() const;
};
