// The buttons of a play sit on one row: y 120 in a free play, y 20 in a
// replay, where the information window is not shown.
#pragma once

constexpr int kFreePlayButtonRowY = 120;
constexpr int kReplayButtonRowY = 20;

// The speed buttons, the pause button and the auto toggle to their places.
void PlacePlayButtons(int rowY);
