#include "field/distance_gauge.h"

#include <utility>

#include "shell/kit.h"

DistanceGauge::DistanceGauge(int total, int gaugeLength, int metres, int x, int y, std::string name)
    : name(std::move(name)),
      posIconGraph(LoadPicture("Data/SystemFiles/PosIcon.png", 0)),
      total(total),
      metres(metres),
      gaugeLength(gaugeLength),
      remainingLength(gaugeLength),
      x(x),
      y(y)
{
}
