// "<wt>": waits a number of frames, counted at the game speed.
#pragma once

#include "script/command_base.h"

class WaitCommand : public CommandBase {
public:
    explicit WaitCommand(int frames);

    bool Execute() override;
    void Reset() override;

    int frames;         // frames at speed 1; any value, negative included
    int counter = 0;    // frame units counted so far
};
