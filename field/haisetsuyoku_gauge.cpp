/*
 * Keeps the urge value in the bar and moves it on each Step by rate times the game speed toward
 * the gauge's target, clamped to the bar's min and max. Reaching the target starts the pop.
 * DrawPercent then counts the pop down by drawn frames, taking the text placement from
 * PlacePercent and its colour from PercentColor. The bar's Draw derives the moving picture's x
 * from value, width and scale. ReleasePictures frees what the constructors loaded.
 */
#include "field/haisetsuyoku_gauge.h"

#include "field/picture_release.h"
#include "shell/font_handles.h"
#include "shell/kit.h"

namespace {

constexpr int kFull = 1000000;   // 100 %
constexpr int kValuePerPercent = 10000;

// Splits 0xRRGGBB into its channels; for example 0xFF8C00 gives 255, 140, 0.
unsigned KitColor(unsigned rgb)
{
    return MakeColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
}

}  // namespace

HaisetsuyokuBar::HaisetsuyokuBar()
    : fixedGraph(LoadPicture("Data/SystemFiles/FixedGauge.png", 0)),
      moveGraph(LoadPicture("Data/SystemFiles/MoveGauge.png", 0)),
      gaugeGraph(LoadPicture("Data/SystemFiles/UnkoGauge.png", 0))
{
}

int HaisetsuyokuBar::Clamp(long long number) const
{
    if (number >= max) {
        return max;
    }
    if (number <= min) {
        return min;
    }
    // Between min and max the long long always fits in an int.
    return static_cast<int>(number);
}

void HaisetsuyokuBar::Draw()
{
    // Widened: a script may write any value into the urge, and the product
    // must not overflow on the way.
    barLength = scale == 0 ? 0 : static_cast<int>(static_cast<long long>(value) * width / scale);
    // The moving picture is drawn at barLength: value 625000, width 539 and scale 1250000 give
    // 336875000 / 1250000 = 269.
    DrawPicture(x, y, gaugeGraph, 1);
    DrawPicture(x, y, fixedGraph, 1);
    DrawPicture(barLength, y, moveGraph, 1);
}

void HaisetsuyokuBar::ReleasePictures()
{
    ReleasePicture(fixedGraph);
    ReleasePicture(moveGraph);
    ReleasePicture(gaugeGraph);
}

HaisetsuyokuGauge::HaisetsuyokuGauge()
    : iconGraph(LoadPicture("Data/SystemFiles/UnkoIcon.png", 0)), bar(std::make_unique<HaisetsuyokuBar>())
{
}

void HaisetsuyokuGauge::Step()
{
    int& value = bar->value;
    // Computed in long long so rate times speed cannot overflow before Clamp. For example, value
    // 990000, rate 5000 and speed 3 give 1005000.
    const long long moved = static_cast<long long>(value) + static_cast<long long>(rate) * speedMultiplier;
    bool reached = false;
    // A zero rate counts as rising: below the target the value stays put and the target is never
    // reached.
    if (rate >= 0) {
        if (value < target) {
            value = bar->Clamp(moved);
            reached = value >= target;
        }
    } else if (value > target) {
        value = bar->Clamp(moved);
        reached = value <= target;
    }
    if (reached) {
        // The last move may overshoot, so the value is set back onto the target, clamped in case
        // the target lies outside min..max.
        value = bar->Clamp(target);
        popFrames = kPopFrames;
        popping = true;
    }
}

void HaisetsuyokuGauge::DrawPercent()
{
    DrawPicture(190, 70, iconGraph, 1);
    // Placement is read before the countdown, so the first frame drawn after Step starts the pop
    // uses popFrames 18.
    const PercentPlacement look = PlacePercent(popping, popFrames);
    DrawTextFormat(look.x, look.y, KitColor(PercentColor(bar->value)), FontHandles::OnePMedium(look.fontSize),
                   "%02d%%", bar->value / kValuePerPercent);
    if (popping) {
        --popFrames;
        if (popFrames <= 0) {
            popping = false;
        }
    }
}

void HaisetsuyokuGauge::DrawCaution() const
{
    const unsigned color = bar->value >= kFull ? 0xFF0000 : 0x696969;
    DrawTextFormat(640, 58, KitColor(color), FontHandles::OnePMedium(12), "caution");
}

void HaisetsuyokuGauge::ReleasePictures()
{
    ReleasePicture(iconGraph);
    bar->ReleasePictures();
}

unsigned HaisetsuyokuGauge::PercentColor(int value)
{
    if (value >= kFull) {
        return 0xFF0000;
    }
    // Thresholds are 80, 60 and 40 percent; for example 650000 (65 %) gets 0xFF8C00.
    if (value >= 800000) {
        return 0xFF7F50;
    }
    if (value >= 600000) {
        return 0xFF8C00;
    }
    if (value >= 400000) {
        return 0xCCAD00;
    }
    return 0x3CB371;
}

PercentPlacement HaisetsuyokuGauge::PlacePercent(bool popping, int popFrames)
{
    if (!popping) {
        return {418, 71, 22};
    }
    // popFrames 18..13 give the large size, 12..7 the middle one and 6..1 the small one, six drawn
    // frames each.
    if (popFrames >= 13) {
        return {410, 68, 24};
    }
    if (popFrames >= 7) {
        return {414, 70, 22};
    }
    return {418, 71, 20};
}
