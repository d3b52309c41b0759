#include "shell/frame_pacer.h"

#include <algorithm>

std::int64_t FramePacer::WaitBeforeFrame(std::int64_t nowMs) const
{
    // Product first, then the truncated quotient: frames are due 16, 33, 50 ...
    const std::int64_t dueMs = cycleStartMs + std::int64_t{frameIndex} * 1000 / kFramesPerCycle;
    return std::clamp<std::int64_t>(dueMs - nowMs, 0, kMaxWaitMs);
}

void FramePacer::RestartCycle(std::int64_t nowMs)
{
    frameIndex = 0;
    cycleStartMs = nowMs;
}
