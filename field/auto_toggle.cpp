#include "field/auto_toggle.h"

#include "shell/sound_table.h"

AutoToggle::AutoToggle()
    : ImageButton("Data/SystemFiles/ToggleIcon/on.png", "Data/SystemFiles/ToggleIcon/off.png", 730, 51, 29)
{
}

void AutoToggle::Update()
{
    if (!ReadMouseInside()) {
        latch = false;
        return;
    }
    // Locked, the toggle ignores the mouse inside it and the latch keeps
    // whatever it was.
    if (locked) {
        return;
    }
    if (TakePressInside()) {
        SystemSounds::Play(SystemSounds::ButtonBack);
        active = !active;
    }
}
