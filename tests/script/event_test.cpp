#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/command_creators.h"
#include "script/condition_parser.h"
#include "script/event.h"
#include "script/script_variables.h"
#include "script/wait_command.h"

namespace {

// A command that finishes on its runs-th execution and logs "name@frame".
class Probe : public CommandBase {
public:
    Probe(std::string name, int runs, bool blocks, std::vector<std::string>& log, const int& frame)
        : name(std::move(name)), runs(runs), log(log), frame(frame)
    {
        blocking = blocks;
    }
    bool Execute() override
    {
        log.push_back(name + "@" + std::to_string(frame));
        return ++executions >= runs;
    }
    void Reset() override { executions = 0; }

private:
    std::string name;
    int runs;
    int executions = 0;
    std::vector<std::string>& log;
    const int& frame;
};

class EventRunner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearScriptVariables();
        CommandSpeed = 1;
        events.reserve(8);  // the tests hold references to the events they add
    }

    Event& Add(int mode, const std::vector<std::string>& conditionLines = {})
    {
        Event event;
        event.mode = mode;
        for (const std::string& line : conditionLines) {
            std::shared_ptr<BinaryOperatorBase> condition;
            EXPECT_TRUE(ParseCondition(line, condition)) << line;
            event.conditions.push_back(condition);
        }
        events.push_back(std::move(event));
        return events.back();
    }
    void Probe(Event& event, const std::string& name, int runs, bool blocks)
    {
        event.commands.push_back(std::make_shared<::Probe>(name, runs, blocks, log, frame));
    }
    static void Wait(Event& event, int frames) { event.commands.push_back(std::make_shared<WaitCommand>(frames)); }

    void StartPlay() { ResetEventsForPlay(events, lock); frame = 0; }
    void RunFrame()
    {
        ++frame;
        for (Event& event : events) {
            event.Update(lock);
        }
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }

    std::vector<Event> events;
    std::vector<std::string> log;
    int frame = 0;
    int lock = 0;
};

TEST_F(EventRunner, BatchesEndAtTheirBlockingCommand)
{
    Event& event = Add(kSerialEvent);
    Probe(event, "slow", 5, false);     // outlives its batch
    Probe(event, "gate", 2, true);
    Probe(event, "next", 1, false);
    Probe(event, "tail", 3, true);
    Probe(event, "after", 9, false);    // behind the last blocking command
    StartPlay();
    RunFrames(8);
    const std::vector<std::string> expected = {
        "slow@1", "gate@1",
        "slow@2", "gate@2",
        "slow@3", "next@3", "tail@3",   // the next batch starts the frame after
        "slow@4", "tail@4",
        "slow@5", "tail@5",
        "after@6",                      // one execution, then the event is over
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(events[0].finished);
    EXPECT_EQ(lock, 0);
}

TEST_F(EventRunner, SerialEventsWaitForTheLock)
{
    Event& earlier = Add(kSerialEvent, {"var2==1"});
    Probe(earlier, "earlier", 1, true);
    Event& running = Add(kSerialEvent);
    Wait(running, 3);
    Probe(running, "running", 1, false);
    Event& later = Add(kSerialEvent);
    Probe(later, "later", 1, true);
    StartPlay();
    RunFrame();
    ScriptVariables[2] = 1;
    RunFrames(5);
    // The wait ends in frame 3, the event in frame 4 with its last batch.  The
    // later event takes the lock in that very frame; the earlier one found it
    // held there and gets it the frame after.
    const std::vector<std::string> expected = {"running@4", "later@4", "earlier@5"};
    EXPECT_EQ(log, expected);
}

// An event without commands ends in the frame it starts and frees the lock:
// the next serial event in the list starts in that same frame.
TEST_F(EventRunner, AnEventWithoutCommandsEndsAtOnceAndFreesTheLock)
{
    Event& empty = Add(kSerialEvent);
    Event& next = Add(kSerialEvent);
    Probe(next, "next", 2, true);
    StartPlay();
    RunFrame();
    EXPECT_TRUE(empty.finished);
    EXPECT_FALSE(empty.running);
    EXPECT_EQ(log, std::vector<std::string>{"next@1"});
    EXPECT_EQ(lock, 1) << "held by the next event";
}

TEST_F(EventRunner, TheEndOfAParallelEventFreesTheLock)
{
    Event& serial = Add(kSerialEvent);
    Wait(serial, 10);
    Event& parallel = Add(kParallelEvent);
    Wait(parallel, 2);
    Event& waiting = Add(kSerialEvent);
    Probe(waiting, "waiting", 1, true);
    StartPlay();
    RunFrames(2);
    EXPECT_EQ(log, std::vector<std::string>{"waiting@2"});
    EXPECT_TRUE(serial.running) << "two serial events now run at once";
}

TEST_F(EventRunner, AFinishedEventRunsAgainOnlyAfterTheNextPlayStarts)
{
    Event& event = Add(kParallelEvent, {"var3==1"});
    Probe(event, "once", 1, false);
    ScriptVariables[3] = 1;
    StartPlay();
    RunFrames(3);
    EXPECT_EQ(log, std::vector<std::string>{"once@1"});
    ScriptVariables[3] = 0;
    StartPlay();
    RunFrame();
    ScriptVariables[3] = 1;
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"once@1", "once@2"}));
}

TEST_F(EventRunner, ConditionsAreTestedOnlyBeforeTheStart)
{
    Event& event = Add(kSerialEvent, {"var4==1"});
    Wait(event, 2);
    Probe(event, "goes on", 1, false);
    ScriptVariables[4] = 1;
    StartPlay();
    RunFrame();
    ScriptVariables[4] = 0;
    RunFrames(2);
    EXPECT_EQ(log, std::vector<std::string>{"goes on@3"});
}

// A play can end, or be left from the pause menu, while a serial event holds
// the lock; the next play must still start its serial events.
TEST_F(EventRunner, APlayStartsWithTheLockFree)
{
    Event& endless = Add(kSerialEvent, {"var80==0"});
    Wait(endless, 1000);
    Event& serial = Add(kSerialEvent);
    Probe(serial, "serial", 1, true);
    StartPlay();
    RunFrames(5);
    ASSERT_EQ(lock, 1);
    EXPECT_TRUE(log.empty());

    ScriptVariables[80] = 1;    // the endless event does not start in the next play
    StartPlay();
    RunFrame();
    EXPECT_EQ(log, std::vector<std::string>{"serial@1"});
}

struct WaitCase {
    int speed;
    int frames;
    int executions;
};

TEST_F(EventRunner, WaitsCountFrameUnitsAtTheGameSpeed)
{
    const WaitCase cases[] = {
        {1, 100, 100}, {2, 100, 50}, {8, 100, 13}, {32, 100, 4},
        {1, 0, 1}, {32, -5, 1}, {8, 1, 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frames " << c.frames);
        CommandSpeed = c.speed;
        WaitCommand wait(c.frames);
        int executions = 1;
        while (!wait.Execute() && executions < 1000) {
            ++executions;
        }
        EXPECT_EQ(executions, c.executions);
        wait.Reset();
        EXPECT_EQ(wait.counter, 0);
    }
}

TEST_F(EventRunner, ASpeedChangeCountsTheRestOfAWaitAtTheNewSpeed)
{
    WaitCommand wait(10);
    CommandSpeed = 1;
    EXPECT_FALSE(wait.Execute());   // 1
    EXPECT_FALSE(wait.Execute());   // 2
    CommandSpeed = 8;
    EXPECT_TRUE(wait.Execute());    // 10
}

}  // namespace
