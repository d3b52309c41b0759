// The urge gauge: the heroine's urge as one integer from 0 to 1250000
// (1000000 is 100 %), moved toward a target that the scripts set.
//
// NOT BUILT YET: Step does not move the value and nothing is drawn; the
// value, target and rate are kept so that the scripts can read and set them.
#pragma once

#include <memory>

class HaisetsuyokuBar {
public:
    int fixedGraph = 0;
    int moveGraph = 0;
    int gaugeGraph = 0;
    int value = 0;   // the urge
    int max = 1250000;
    int min = 0;
    int scale = 1250000;
    int width = 539;
    int x = 0;
    int y = 69;
    int barLength = 0;

    // Loads the three pictures.
    HaisetsuyokuBar();

    void Draw();
    void ReleasePictures();
};

class HaisetsuyokuGauge {
public:
    int iconGraph = 0;
    std::unique_ptr<HaisetsuyokuBar> bar;
    int target = 0;
    int rate = 0;              // signed change per frame unit
    int speedMultiplier = 1;   // the game speed
    bool popping = false;
    int popFrames = 0;

    // Loads the icon and builds the bar.
    HaisetsuyokuGauge();

    void Step();
    void DrawPercent();
    void ReleasePictures();
};
