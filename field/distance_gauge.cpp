#include "field/distance_gauge.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "shell/kit.h"

namespace {

// A script may set the distance or the gauge speed to anything; the sums
// are made wide and held to the int range rather than overflowing.
int Saturate(std::int64_t number)
{
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(number, lowest, highest));
}

// part x travelled / total, truncated toward zero; 0 for a gauge without a
// total, which only the empty gauge has.
std::int64_t Proportion(int part, int travelled, int total)
{
    if (total == 0) {
        return 0;
    }
    return static_cast<std::int64_t>(part) * travelled / total;
}

}  // namespace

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

void DistanceGauge::Advance(int& scrollStep)
{
    if (travelled >= total) {
        return;
    }
    const std::int64_t reach = static_cast<std::int64_t>(travelled) + static_cast<std::int64_t>(speed) * scrollStep;
    if (!checkpoints.empty() && checkpoints.front() <= reach) {
        const int checkpoint = checkpoints.front();
        checkpoints.pop_front();
        // Negative when a script has set the distance beyond the checkpoint:
        // the scenery is then pulled back with it.
        scrollStep = Saturate(static_cast<std::int64_t>(checkpoint) - travelled);
        travelled = checkpoint;
        return;
    }
    travelled = Saturate(reach);
}

void DistanceGauge::UpdateRemainingLength()
{
    remainingLength = Saturate(gaugeLength - Proportion(gaugeLength, travelled, total));
}

int DistanceGauge::MetresLeft() const
{
    return Saturate(std::max<std::int64_t>(metres - Proportion(metres, travelled, total), 0));
}
