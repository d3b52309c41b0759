/*
 * Lays the play buttons out on one row: the speed buttons from x 540 in 50-pixel steps, so the
 * four sit at 540, 590, 640 and 690, then the pause button at 480 and the auto toggle at 730.
 */
#include "field/play_row.h"

#include "field/auto_toggle.h"
#include "field/field_context.h"
#include "field/pause_button.h"
#include "field/speed_selector.h"

namespace {

constexpr int kFirstSpeedButtonX = 540;
constexpr int kSpeedButtonSpacing = 50;
constexpr int kPauseButtonX = 480;
constexpr int kAutoToggleX = 730;

}  // namespace

void PlacePlayButtons(int rowY)
{
    int x = kFirstSpeedButtonX;
    for (SpeedButton& button : FieldContext::speedSelector->buttons) {
        button.x = x;
        button.y = rowY;
        x += kSpeedButtonSpacing;
    }
    PauseButton.x = kPauseButtonX;
    PauseButton.y = rowY;
    FieldContext::autoToggle->x = kAutoToggleX;
    FieldContext::autoToggle->y = rowY;
}
