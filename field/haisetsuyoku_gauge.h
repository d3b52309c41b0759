// The urge gauge: the heroine's urge as one integer from 0 to 1250000
// (1000000 is 100 %), moved toward a target that the scripts set at a signed
// rate, shown as a bar under the information window and as a percentage
// that changes colour by threshold and pops when the target is reached.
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

    // At or above max gives max, else at or below min gives min.
    int Clamp(long long number) const;
    // The bar pictures, drawn before the panel that lies over them.
    void Draw();
    void ReleasePictures();
};

// Where the percentage is written and how large.
struct PercentPlacement {
    int x;
    int y;
    int fontSize;   // pixels of the M+ 1p medium handle

    bool operator==(const PercentPlacement&) const = default;
};

class HaisetsuyokuGauge {
public:
    static constexpr int kPopFrames = 18;

    int iconGraph = 0;
    std::unique_ptr<HaisetsuyokuBar> bar;
    int target = 0;
    int rate = 0;              // signed change per frame unit
    int speedMultiplier = 1;   // the game speed
    bool popping = false;
    int popFrames = 0;         // drawn frames of the pop left

    // Loads the icon and builds the bar.
    HaisetsuyokuGauge();

    // Moves the value toward the target while the rate leads there; stops
    // exactly on it and starts the pop.
    void Step();
    // The icon and the percentage.  The pop counts drawn frames, so it lasts
    // as long at every game speed.
    void DrawPercent();
    // The "caution" label, red from 100 %.
    void DrawCaution() const;
    void ReleasePictures();

    // The colour of the percentage for an urge value, 0xRRGGBB.
    static unsigned PercentColor(int value);
    // By the pop: six drawn frames large, six middle, six small, then normal.
    static PercentPlacement PlacePercent(bool popping, int popFrames);
};
