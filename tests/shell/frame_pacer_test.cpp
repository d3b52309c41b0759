#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "shell/frame_pacer.h"

namespace {

// Runs the pacing of the frame loop against a simulated clock: before each
// frame the pacer's wait is slept, then the frame's work takes its time.
// Returns the time at which each frame's scene work started.
// The pacer reads the clock as the kit gives it: 32 bits that wrap.
std::vector<std::int64_t> FrameStarts(std::int64_t clock, int frames, const std::map<int, std::int64_t>& work)
{
    FramePacer pacer;
    MillisecondClock64 extended;
    const auto kitCount = [&] { return static_cast<int>(static_cast<std::uint32_t>(clock)); };
    std::vector<std::int64_t> starts;
    for (int frame = 0; frame < frames; ++frame) {
        clock += pacer.WaitBeforeFrame(extended.Extend(kitCount()));
        starts.push_back(clock);
        const auto found = work.find(frame);
        clock += found == work.end() ? 0 : found->second;
        if (pacer.CycleStartsAgain()) {
            pacer.RestartCycle(extended.Extend(kitCount()));
        }
        pacer.NextFrame();
    }
    return starts;
}

TEST(FramePacerTest, FramesStartOnTheirDueTimes)
{
    constexpr std::int64_t kWrap = std::int64_t{1} << 31;
    struct Case {
        const char* name;
        std::int64_t clockAtStart;
        std::map<int, std::int64_t> work;          // frame -> milliseconds it takes
        std::map<int, std::int64_t> expectedStart;   // frame -> when it starts
    };
    const Case cases[] = {
        // The first frame never sleeps, whatever the clock says; the cycle
        // starts when it ends.
        {"first frame", 5000, {{0, 7}}, {{0, 5000}, {1, 5007 + 16}, {2, 5007 + 33}, {3, 5007 + 50}, {59, 5007 + 983}}},
        // A late frame is made up by the following ones not sleeping.
        {"late frame", 0, {{3, 100}}, {{3, 50}, {4, 150}, {8, 150}, {9, 150}, {10, 166}}},
        // Frame 60 ends a cycle: its lateness is dropped, the next cycle
        // starts from the time then read.
        {"end of cycle", 0, {{60, 40}}, {{59, 983}, {60, 1000}, {61, 1040 + 16}, {62, 1040 + 33}}},
        // After weeks of play the kit's count wraps in the middle of a cycle.
        {"signed wrap", kWrap - 500, {}, {{30, kWrap}, {31, kWrap + 16}, {60, kWrap + 500}, {61, kWrap + 516}}},
        {"unsigned wrap", 2 * kWrap - 100, {}, {{6, 2 * kWrap}, {60, 2 * kWrap + 900}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::int64_t> starts = FrameStarts(c.clockAtStart, 70, c.work);
        for (const auto& [frame, expected] : c.expectedStart) {
            EXPECT_EQ(starts[frame], expected) << c.name << ", frame " << frame;
        }
    }
}

TEST(FramePacerTest, AClockJumpNeverSleepsMoreThanOneSecond)
{
    FramePacer pacer;
    pacer.RestartCycle(2'000'000'000);
    pacer.NextFrame();
    EXPECT_EQ(pacer.WaitBeforeFrame(2'000'000'000), 16);
    // The clock went back (it wrapped, or was set back).
    EXPECT_EQ(pacer.WaitBeforeFrame(-2'000'000'000), FramePacer::kMaxWaitMs);
}

}  // namespace
