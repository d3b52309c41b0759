// The five ability icons: the player's way to act on a play.  Each is one
// skill and one script variable (10 to 14); a script can start a five-second
// countdown after which the icon keeps its state.
#pragma once

#include <array>
#include <vector>

#include "field/image_button.h"

class AbilityIcon : public ImageButton {
public:
    int lockGraph = 0;
    bool locked = false;        // the countdown has run out
    int id;                     // the script variable the icon sets
    bool available = false;     // the skill is unlocked
    bool lockCountdown = false;
    int lockCounter = 0;        // frame units toward the next second
    int lockSeconds = 5;
    int speed = 1;              // the game speed

    AbilityIcon(std::string activePicturePath, std::string inactivePicturePath, int x, int id);

    // One frame: the lock countdown, then a click when the icon is usable.
    void Update();

private:
    void StepCountdown();
};

// Icon k is skill k of the save record and script variable 10 + k.
extern const std::array<AbilityIcon, 5> AbilityIconTemplates;

class AbilityIconList {
public:
    std::vector<AbilityIcon> icons;
    int nonActiveGraph = 0;
    int balloonGraph = 0;

    // Loads the pictures, re-reads the save file and marks the icons of
    // unlocked skills available.
    AbilityIconList();

    void Draw() const;
    void ReleasePictures();

private:
    void DrawBalloon(const AbilityIcon& icon) const;
};
