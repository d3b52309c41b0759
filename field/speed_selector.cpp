/*
 * Speed buttons act as a radio group. The selector copies the four templates, loads each button's
 * on and off pictures and starts with x1 on. Update polls the buttons in order, takes the first
 * click on a button that is off, plays the system sound and records that button's value as the
 * speed; a second pass then turns off the rest.
 */
#include "field/speed_selector.h"

#include <utility>

#include "shell/kit.h"
#include "shell/sound_table.h"

SpeedButton::SpeedButton(std::string onPicturePath, std::string offPicturePath, int x, int value)
    : ImageButton(std::move(onPicturePath), std::move(offPicturePath), x, 40, 40), value(value)
{
}

const std::array<SpeedButton, 4> SpeedButtonTemplates = {
    SpeedButton("Data/SystemFiles/SpeedIcon/Speedx1.png", "Data/SystemFiles/SpeedIcon/Speedx1_nonact.png", 530, 1),
    SpeedButton("Data/SystemFiles/SpeedIcon/Speedx2.png", "Data/SystemFiles/SpeedIcon/Speedx2_nonact.png", 580, 2),
    SpeedButton("Data/SystemFiles/SpeedIcon/Speedx8.png", "Data/SystemFiles/SpeedIcon/Speedx8_nonact.png", 630, 8),
    SpeedButton("Data/SystemFiles/SpeedIcon/Speedx32.png", "Data/SystemFiles/SpeedIcon/Speedx32_nonact.png", 680, 32),
};

SpeedSelector::SpeedSelector() : buttons(SpeedButtonTemplates.begin(), SpeedButtonTemplates.end())
{
    for (SpeedButton& button : buttons) {
        button.onGraph = LoadPicture(button.onPath.c_str(), 0);
        button.offGraph = LoadPicture(button.offPath.c_str(), 0);
    }
    buttons.front().active = true;
}

void SpeedSelector::Update()
{
    for (SpeedButton& button : buttons) {
        // A click on the button already on is spent on it and changes
        // nothing; the buttons after it are still polled.
        if (button.PollClick() && !button.active) {
            SystemSounds::Play(SystemSounds::ButtonBack);
            button.active = true;
            changed = true;
            speed = button.value;
            break;
        }
    }
    if (!changed) {
        return;
    }
    // Turning off by value rather than by index leaves exactly the chosen button on, because the
    // four values differ.
    for (SpeedButton& button : buttons) {
        if (button.value != speed) {
            button.active = false;
        }
    }
    changed = false;
}
