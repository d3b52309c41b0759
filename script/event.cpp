/*
 * Runs one event frame by frame. The event waits for all its conditions and, if serial, takes the
 * shared lock. It then moves commands up to the next blocking one into a batch and runs that batch
 * until the blocking command finishes. A finished event does nothing more until Reset.
 */
#include "script/event.h"

void Event::Update(int& lock)
{
    if (finished) {
        return;
    }
    if (!running) {
        if (!ConditionsHold()) {
            return;
        }
        // Only serial events use the lock: a serial event waits while the lock is held, and other
        // events start regardless.
        if (mode == kSerialEvent) {
            if (lock != 0) {
                return;
            }
            lock = 1;
        }
        running = true;
    }
    if (needFetch) {
        Fetch(lock);
        needFetch = false;
    }
    ExecuteBatch(lock);
}

void Event::Reset()
{
    running = false;
    finished = false;
    needFetch = true;
    cursor = 0;
    for (const auto& command : commands) {
        command->Reset();
    }
    batch.clear();
}

bool Event::ConditionsHold() const
{
    for (const auto& condition : conditions) {
        if (!condition->Evaluate()) {
            return false;
        }
    }
    return true;
}

// Moves commands into the batch up to and including the next blocking one;
// passing the end of the list ends the event, whose last commands then form a
// batch that runs for this one frame.
void Event::Fetch(int& lock)
{
    // With commands A, B (blocking) and C, the first fetch moves A and B and leaves the cursor on
    // B until B finishes.
    while (cursor < commands.size()) {
        const std::shared_ptr<CommandBase>& command = commands[cursor];
        batch.push_back(command);
        if (command->blocking) {
            return;
        }
        ++cursor;
    }
    End(lock);
}

void Event::ExecuteBatch(int& lock)
{
    std::size_t at = 0;
    while (at < batch.size()) {
        if (!batch[at]->Execute()) {
            ++at;
            continue;
        }
        batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(at));
        // After the erase, at equal to the size means the removed command was the batch's last,
        // the blocking one. So the cursor moves past it and a new fetch is requested. Earlier
        // commands can finish in any order without moving the cursor.
        if (at == batch.size()) {
            ++cursor;
            if (cursor >= commands.size()) {
                End(lock);
            }
            needFetch = true;
        }
    }
}

void Event::End(int& lock)
{
    cursor = 0;
    running = false;
    lock = 0;
    finished = true;
}

void ResetEventsForPlay(std::vector<Event>& events, int& serialEventBusy)
{
    for (Event& event : events) {
        event.Reset();
    }
    // Reset alone never touches the lock, so it is cleared here for the new play.
    serialEventBusy = 0;
}
