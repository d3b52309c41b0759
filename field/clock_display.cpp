#include "field/clock_display.h"

#include "shell/font_handles.h"
#include "shell/kit.h"

namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

void ClockDisplay::Tick()
{
    // Wraps instead of overflowing in a play left running for days; only
    // the blink reads the counter.
    frameCounter = static_cast<int>(static_cast<unsigned>(frameCounter) + static_cast<unsigned>(step));
}

bool ClockDisplay::ColonDimmed() const
{
    return (frameCounter / kFramesPerSecond) % 2 != 0;
}

void ClockDisplay::Draw() const
{
    const int font = FontHandles::OnePMedium(20);
    const unsigned white = MakeColor(255, 255, 255);
    DrawTextFormat(20, 75, white, font, "PM");
    DrawTextFormat(60, 75, white, font, "%02d", hours);
    DrawTextFormat(90, 75, white, font, ":");
    DrawTextFormat(100, 75, white, font, "%02d", minutes);
    const unsigned colon = ColonDimmed() ? MakeColor(0x77, 0x77, 0x77) : white;
    DrawTextFormat(90, 75, colon, font, ":");
}
