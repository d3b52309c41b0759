// The panel across the top of a normal play: destination, metres left,
// clock, urge gauge and ability icons.  Behind it, one distance gauge per
// destination; the active gauge's travelled distance is what the scripts
// read as Position.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "field/ability_icon.h"
#include "field/clock_display.h"
#include "field/distance_gauge.h"
#include "field/haisetsuyoku_gauge.h"

struct DestinationRow {
    int id;
    const char* label;   // Shift-JIS
    int total;
    int metres;
    int gaugeLength;
    int x;
    int y;
};

struct CheckpointRow {
    const char* label;   // Shift-JIS; not displayed
    int destination;
    int travelled;
};

extern const std::array<DestinationRow, 7> DestinationTable;
extern const std::array<CheckpointRow, 6> CheckpointTable;

class InformationWindow {
public:
    static constexpr int kDestinationCount = 7;

    int panelGraph = 0;
    std::array<int, kDestinationCount> destinationGraphs{};
    int currentDestination = 0;
    // Held by value so that its travelled distance keeps one address.
    DistanceGauge activeGauge;
    std::unordered_map<int, std::shared_ptr<DistanceGauge>> gauges;
    std::unique_ptr<HaisetsuyokuGauge> urgeGauge;
    std::unique_ptr<AbilityIconList> abilityIcons;
    std::unique_ptr<ClockDisplay> clock;

    InformationWindow();

    // Fresh gauges, checkpoints, urge gauge, ability icons and clock.
    void Init();
    // An id outside 0..6 leaves the current destination as it is.
    void ChangeDestination(int id);
    // One frame: distance, urge, ability icons, clock.  May change
    // scrollStep so that the distance lands on a checkpoint.
    void Update(int& scrollStep);
    // The panel and everything on it (a free play only).
    void Draw();

private:
    int DestinationGraph() const;
    void DrawDistance() const;
};
