#include "field/auto_toggle.h"

AutoToggle::AutoToggle()
    : ImageButton("Data/SystemFiles/ToggleIcon/on.png", "Data/SystemFiles/ToggleIcon/off.png", 730, 51, 29)
{
}

// Flipping the toggle by mouse comes with the field buttons' own work.
void AutoToggle::Update() {}
