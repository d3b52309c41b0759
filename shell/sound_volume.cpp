#include <algorithm>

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
    if (fadeIn) {
        const int raised = volume + step;
        if (raised >= kMaxVolume) {
            fading = false;
            return kMaxVolume;
        }
        return raised;
    }
    const int lowered = volume - step;
    if (lowered <= 0) {
        fading = false;
        return 0;
    }
    return lowered;
}
