// The clock of the information window: a time of day that only the scripts
// set (16:10 until then), with a colon that blinks once a second.
#pragma once

class ClockDisplay {
public:
    int minutes = 10;
    int hours = 16;
    int frameCounter = 0;   // frame units, for the blink
    int step = 1;           // the game speed

    // One frame: the blink counter moves on by the game speed.
    void Tick();
    void Draw() const;
    // True while the colon shows grey: every other second of frame units.
    bool ColonDimmed() const;
};
