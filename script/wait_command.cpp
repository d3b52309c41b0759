#include "script/wait_command.h"

#include <climits>

#include "script/command_creators.h"

WaitCommand::WaitCommand(int frames) : frames(frames)
{
    blocking = true;
}

bool WaitCommand::Execute()
{
    // Held at the top of the range rather than overflowing on an endless wait.
    counter = counter > INT_MAX - CommandSpeed ? INT_MAX : counter + CommandSpeed;
    return counter >= frames;
}

void WaitCommand::Reset()
{
    counter = 0;
}
