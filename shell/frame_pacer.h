#pragma once

#include <cstdint>

// The kit's millisecond count is 32 bits and wraps after about 24.8 days;
// the pacing runs on this 64-bit extension of it, which never wraps.
class MillisecondClock64 {
public:
    std::int64_t Extend(int kitCount);

private:
    bool started = false;
    std::uint32_t lastCount = 0;
    std::int64_t milliseconds = 0;
};

// Frame pacing: frame n of a cycle is due n * 1000 / 60 milliseconds after
// the cycle's start, and every 60 frames the start is read again, so rounding
// and late frames never carry over into the next cycle.
class FramePacer {
public:
    static constexpr int kFramesPerCycle = 60;
    // A jumping clock (a wrap, a suspended machine) never stalls a frame for
    // longer than a whole cycle.
    static constexpr std::int64_t kMaxWaitMs = 1000;

    // Milliseconds to sleep before the frame, 0 when it is due or late.
    std::int64_t WaitBeforeFrame(std::int64_t nowMs) const;
    // After the frame: at the first frame and after the last frame of a
    // cycle the cycle starts again from nowMs (read only then).
    bool CycleStartsAgain() const { return frameIndex == 0 || frameIndex == kFramesPerCycle; }
    void RestartCycle(std::int64_t nowMs);
    void NextFrame() { ++frameIndex; }

    int FrameIndex() const { return frameIndex; }
    std::int64_t CycleStart() const { return cycleStartMs; }

private:
    int frameIndex = 0;
    std::int64_t cycleStartMs = 0;
};
