// Events: the scripted units of a play.  Every frame each event is updated in
// list order; an idle event starts when all its conditions hold (a serial
// event only while no other serial event holds the lock), then runs its
// commands batch by batch, a batch reaching up to and including the first
// blocking command.  An event runs at most once per play.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "script/binary_operator.h"
#include "script/command_base.h"

constexpr int kSerialEvent = 0;
constexpr int kParallelEvent = 1;

struct Event {
    std::string name;       // Shift-JIS; nothing depends on it
    int mode = kSerialEvent;
    bool running = false;
    bool finished = false;
    bool needFetch = true;  // the next Update fetches a batch first
    std::vector<std::shared_ptr<BinaryOperatorBase>> conditions;
    std::vector<std::shared_ptr<CommandBase>> commands;
    std::vector<std::shared_ptr<CommandBase>> batch;
    std::size_t cursor = 0; // index into commands of the command that closed the latest fetch

    // One frame of the event.  lock is the serial-event lock, 0 free, 1 held;
    // the end of any event frees it, a parallel one included.
    void Update(int& lock);
    // Rewinds the event and its commands for a new play.  Does not touch the
    // lock: see ResetEventsForPlay.
    void Reset();

private:
    bool ConditionsHold() const;
    void Fetch(int& lock);
    void ExecuteBatch(int& lock);
    void End(int& lock);
};

// Start of a play: rewinds every event in list order and frees the lock,
// which a play left while a serial event ran would otherwise keep held and
// so stop every serial event of the next play.
void ResetEventsForPlay(std::vector<Event>& events, int& serialEventBusy);
