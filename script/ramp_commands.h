// The commands that move a value over frames: the screen fade, the flash
// picture's opacity, the walking speed and the camera offset.  Every step is
// multiplied by the game speed.
#pragma once

#include <memory>

#include "script/command_base.h"
#include "script/command_creators.h"

// "<trns>": fades the screen in (positive step) or out (negative).
class TransitionCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    bool fadeIn = false;
    int step = 0;
    bool started = false;
};

// "<flsh>": ramps the flash picture up (positive speed) or down; after a fall
// the picture is hidden.
class FlashEffectCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    int kind = 0;
    bool up = false;
    int step = 0;
    bool started = false;
};

// "<ChgSpd>": writes start, start + step, ... and finally exactly the target
// as the walking speed, one value every interval frame units.
class ChangeHeroinSpeedCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    int current = 0;
    int start = 0;
    int target = 0;
    int step = 0;
    int counter = 0;
    int interval = 0;
    bool done = false;
};

// "<MvIntia>": writes the camera offset from start on, stopping short of the
// target; several steps in one frame when the speed allows.
class MoveInertiaCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    int start = 0;
    int target = 0;
    int step = 0;
    int interval = 0;
    int counter = 0;
    int current = 0;
    bool done = false;
};
