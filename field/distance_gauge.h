// The distance to one destination: how far the heroine has travelled toward
// it, and the checkpoints at which that distance stops exactly so that the
// scripts can wait for a place.
#pragma once

#include <deque>
#include <string>

struct DistanceGauge {
    std::string name;          // destination label, Shift-JIS
    int posIconGraph = 0;      // position marker on the route line
    int total = 0;             // distance units to the destination
    int metres = 0;            // the same distance in metres, for the display
    int travelled = 0;
    int gaugeLength = 0;       // route line in pixels
    int remainingLength = 0;   // pixels of the line still ahead
    int speed = 0;             // units per unit of scroll step
    int x = 0;                 // left end of the route line
    int y = 0;                 // y of the marker
    std::deque<int> checkpoints;   // ascending; used up from the front

    DistanceGauge() = default;
    // Loads the marker picture.
    DistanceGauge(int total, int gaugeLength, int metres, int x, int y, std::string name);

    // One frame of walking, short of the total: the distance grows by
    // speed x scrollStep but never past the next checkpoint; landing on one
    // uses it up and turns scrollStep into the movement actually made, so
    // that the scenery stops on the same spot.
    void Advance(int& scrollStep);
    // Pixels of the route line still ahead.  Not limited: past the total it
    // turns negative.
    void UpdateRemainingLength();
    // Metres still to go as displayed, never below 0.
    int MetresLeft() const;
};
