#include <algorithm>
#include <cstdint>

#include "shell/sound_table.h"

namespace {

constexpr int kMaxLevel = 10;
constexpr int kMaxVolume = 255;

}  // namespace

int LevelledVolume(int level, int volume)
{
    return std::clamp(level, 0, kMaxLevel) * std::clamp(volume, 0, kMaxVolume) / kMaxLevel;
}

int StepVolumeFade(int volume, int step, bool fadeIn, bool& fading)
{
    // A script hands over any start volume and fade speed: the sum is taken
    // in 64 bits so that it cannot wrap past the bound it is tested against.
    if (fadeIn) {
        const std::int64_t raised = std::int64_t{volume} + step;
        if (raised >= kMaxVolume) {
            fading = false;
            return kMaxVolume;
        }
        return static_cast<int>(raised);
    }
    const std::int64_t lowered = std::int64_t{volume} - step;
    if (lowered <= 0) {
        fading = false;
        return 0;
    }
    return static_cast<int>(lowered);
}
