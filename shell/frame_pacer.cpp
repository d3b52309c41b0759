/*
 * Works out each frame's sleep from the cycle start and the frame index, and widens the kit's
 * wrapping 32-bit millisecond count into a running 64-bit total.
 */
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

std::int64_t MillisecondClock64::Extend(int kitCount)
{
    const auto count = static_cast<std::uint32_t>(kitCount);
    if (!started) {
        started = true;
        // The first reading becomes the base, so the total starts at the kit's count, not at zero.
        milliseconds = count;
    } else {
        // Unsigned difference: correct across the wrap.
        milliseconds += static_cast<std::uint32_t>(count - lastCount);
    }
    lastCount = count;
    return milliseconds;
}
