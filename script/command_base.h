// A script command: one step of an event, run once per frame until it says
// it is done.
#pragma once

class CommandBase {
public:
    virtual ~CommandBase() = default;

    // Runs one frame; true when the command is finished.
    virtual bool Execute() = 0;
    // Rewinds the command for a new play.
    virtual void Reset() {}

    // The command closes the batch it is fetched in: the event fetches the
    // commands after it only once it has finished.
    bool blocking = false;
};
