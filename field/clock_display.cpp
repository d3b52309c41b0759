#include "field/clock_display.h"

// Drawn with the information window, which is not drawn yet.
void ClockDisplay::Draw() const {}
