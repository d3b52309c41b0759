/*
 * Drives LoadEventFileList and LoadEventFiles over files written into a temporary game directory
 * and checks the Event values they build. The list file gives the event file paths in order. Each
 * event file is read in sections that are chosen by exact bracketed headers. The global
 * PendingEvent supplies the starting name and mode of each event, so those two values carry from
 * one file into the next, while conditions and commands start empty. SetUp resets the command
 * creators, the path list, PendingEvent and the script variables, so tests do not see each other's
 * state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "script/command_creators.h"
#include "script/event_file_loader.h"
#include "script/script_variables.h"
#include "tests/support/temp_dir.h"
#include "command_description.h"

namespace {

using Strings = std::vector<std::string>;

// Renders each command with Describe, in list order, so a whole command list compares as one
// vector of strings.
Strings DescribeCommands(const Event& event)
{
    Strings described;
    for (const auto& command : event.commands) {
        described.push_back(Describe(*command));
    }
    return described;
}

// Each test gets its own TempGameDir, and the list's paths are the same relative paths the test
// writes through dir.
class EventFileLoader : public ::testing::Test {
protected:
    // Registers the command creators the loader uses to turn lines such as <SetDst>,10 into
    // commands. It then empties EventFilePaths and PendingEvent so that paths, name and mode from
    // a previous test cannot leak in.
    void SetUp() override
    {
        RegisterCommandCreators();
        EventFilePaths.clear();
        PendingEvent = Event{};
        ClearScriptVariables();
    }

    TempGameDir dir;
};

TEST_F(EventFileLoader, ReadsSectionsAndCarriesNameAndModeOver)
{
    // Per the expected EventFilePaths below, only the comment line and the empty line are dropped.
    // Missing files, a trailing blank, a repeat and a last line without CR LF are all kept
    // verbatim.
    dir.Write("Data/Event/EventFileList.txt",
              "// the events, in update order\r\n"
              "Data/Event/first.txt\r\n"
              "\r\n"
              "Data/Event/missing.txt\r\n"
              "Data/Event/second.txt\r\n"
              "Data/Event/third.txt \r\n"
              "Data/Event/third.txt");
    // Lines before the first header and comment lines are ignored. The later Attribute line gives
    // kParallelEvent. The Unknown header stops reading, so <SetDst>,99 is lost until the second
    // Commands header resumes appending to the same list.
    dir.Write("Data/Event/first.txt",
              "ignored before any header\r\n"
              "// a comment\r\n"
              "[Name]\r\n"
              "Walk home\r\n"
              "[Attribute]\r\n"
              "serial\r\n"
              "parallel, please\r\n"
              "[Condition]\r\n"
              "var1==1\r\n"
              "var1>5\r\n"
              "Haisetsuyoku>=10\r\n"
              "[Commands]\r\n"
              "<SetDst>,10\r\n"
              "<wt>,30\r\n"
              "[Unknown]\r\n"
              "<SetDst>,99\r\n"
              "[Commands]\r\n"
              "<SetEndID>,2\r\n");
    // Per the expected descriptions, "<wt>,cmd" marks the command before it as blocking, and the
    // odd wait lines leave two 0 waits. <unknown> adds nothing, so the later cmd wait marks
    // SetEndID 3. A line with two tags yields both commands with the one argument.
    dir.Write("Data/Event/second.txt",
              "[Condition]\r\n"
              "var2==2\r\n"
              "[Commands]\r\n"
              "<SetDst>,1\r\n"
              "<wt>,cmd\r\n"
              "<wt>,0,\r\n"
              "<wt>,,5\r\n"
              "  <wt>,later\r\n"
              "<wt>,5,6\r\n"
              "<SetEndID>,3\r\n"
              "<unknown>,1\r\n"
              "<wt>,cmd\r\n"
              "<SetDst><SetEndID>,4\r\n");
    // The only command is a cmd wait with nothing before it, so it is dropped. The empty Name
    // section takes the next line, "[Attribute] ", as the name, because the trailing blank keeps
    // it from being a header.
    dir.Write("Data/Event/third.txt",
              "[Commands]\r\n"
              "<wt>,cmd\r\n"
              "[Name]\r\n"
              "[Attribute] \r\n"
              "[Attribute]\r\n"
              "serial\r\n");

    LoadEventFileList();
    EXPECT_EQ(EventFilePaths, (Strings{"Data/Event/first.txt", "Data/Event/missing.txt", "Data/Event/second.txt",
                                       "Data/Event/third.txt ", "Data/Event/third.txt"}));
    std::vector<Event> events;
    LoadEventFiles(events);
    ASSERT_EQ(events.size(), 3u) << "the missing path and the one with a trailing blank make no event";

    const Event& first = events[0];
    EXPECT_EQ(first.name, "Walk home");
    EXPECT_EQ(first.mode, kParallelEvent);
    EXPECT_EQ(first.conditions.size(), 2u) << "var1>5 does not parse and is dropped";
    EXPECT_EQ(DescribeCommands(first), (Strings{"SetDst 10", "wt 30 blocking", "SetEndID 2"}));

    const Event& second = events[1];
    // Name and mode come from first.txt, since second.txt has neither a Name nor an Attribute
    // section.
    EXPECT_EQ(second.name, "Walk home");
    EXPECT_EQ(second.mode, kParallelEvent);
    ASSERT_EQ(second.conditions.size(), 1u) << "conditions do not carry over";
    EXPECT_EQ(DescribeCommands(second), (Strings{"SetDst 1 blocking", "wt 0 blocking", "wt 0 blocking",
                                                 "SetEndID 3 blocking", "SetDst 4", "SetEndID 4"}));

    const Event& third = events[2];
    EXPECT_EQ(third.name, "[Attribute] ") << "a header with a trailing blank is a line of the section before";
    // serial from the last Attribute section replaces the parallel mode carried over from
    // second.txt.
    EXPECT_EQ(third.mode, kSerialEvent);
    EXPECT_TRUE(third.conditions.empty());
    EXPECT_TRUE(third.commands.empty()) << "a \"cmd\" wait with no command before it is dropped";

    // The conditions are live: bound to the variables, evaluated at each use.
    ScriptVariables[2] = 2;
    // The condition parsed at load time reads ScriptVariables[2] only now, after SetUp cleared it
    // and the line above set it.
    EXPECT_TRUE(second.conditions[0]->Evaluate());

    // A list that cannot be opened leaves the paths as they were.
    std::filesystem::remove(dir.Root() / "Data/Event/EventFileList.txt");
    LoadEventFileList();
    EXPECT_EQ(EventFilePaths.size(), 5u);
}

// Lines end only at CR LF: a file written with bare LF line ends is one
// single line, which selects no section, so the event has no conditions and
// no commands and takes the name and mode of the event before it.
TEST_F(EventFileLoader, AFileWithBareLineFeedsIsOneLine)
{
    dir.Write("Data/Event/EventFileList.txt", "Data/Event/crlf.txt\r\nData/Event/lf.txt\r\n");
    dir.Write("Data/Event/crlf.txt", "[Name]\r\nwith CR LF\r\n[Attribute]\r\nparallel\r\n");
    dir.Write("Data/Event/lf.txt", "[Name]\nbare LF\n[Attribute]\nserial\n[Commands]\n<SetDst>,5\n");
    LoadEventFileList();
    std::vector<Event> events;
    LoadEventFiles(events);
    ASSERT_EQ(events.size(), 2u);
    // events[1] is lf.txt, so its name and mode equal what crlf.txt left in PendingEvent.
    EXPECT_EQ(events[1].name, "with CR LF");
    EXPECT_EQ(events[1].mode, kParallelEvent);
    EXPECT_TRUE(events[1].commands.empty());
}

// A header is its name in brackets exactly, case included: any other
// spelling selects no section, so the lines under it are ignored.
TEST_F(EventFileLoader, HeadersInAnotherCaseSelectNothing)
{
    dir.Write("Data/Event/EventFileList.txt", "Data/Event/cased.txt\r\n");
    dir.Write("Data/Event/cased.txt",
              "[name]\r\nlower\r\n"
              "[ATTRIBUTE]\r\nparallel\r\n"
              "[condition]\r\nvar1==1\r\n"
              "[COMMANDS]\r\n<SetDst>,5\r\n<wt>,10\r\n");
    LoadEventFileList();
    std::vector<Event> events;
    LoadEventFiles(events);
    ASSERT_EQ(events.size(), 1u);
    // Nothing was read, so the event keeps the empty name and serial mode of the fresh
    // PendingEvent set in SetUp.
    EXPECT_EQ(events[0].name, "");
    EXPECT_EQ(events[0].mode, kSerialEvent);
    EXPECT_TRUE(events[0].conditions.empty());
    EXPECT_TRUE(events[0].commands.empty());
}

// Every file is read as Shift-JIS lines, whatever its encoding.
TEST_F(EventFileLoader, ShiftJisAndUtf8WithAByteOrderMarkLoadAlike)
{
    const std::string nihonSjis = "\x93\xfa\x96\x7b";                   // 日本
    const std::string nihonUtf8 = "\xe6\x97\xa5\xe6\x9c\xac";
    dir.Write("Data/Event/EventFileList.txt", "Data/Event/sjis.txt\r\nData/Event/utf8.txt\r\n");
    dir.Write("Data/Event/sjis.txt", "[Name]\r\n" + nihonSjis + "\r\n[Attribute]\r\nparallel\r\n"
                                     "[Commands]\r\n<SetDst>,7\r\n");
    // This file starts with a UTF-8 byte order mark and holds UTF-8 text, yet the expected name is
    // the Shift-JIS bytes plus "2", so the loader must turn it into those bytes.
    dir.Write("Data/Event/utf8.txt", "\xef\xbb\xbf[Name]\r\n" + nihonUtf8 + "2\r\n[Attribute]\r\nparallel\r\n"
                                     "[Commands]\r\n<SetDst>,8\r\n");
    // A name left in PendingEvent is replaced by each file's own Name section, so "before" appears
    // in no event.
    PendingEvent.name = "before";
    LoadEventFileList();
    LoadEventFileList();   // a list read again replaces the paths
    std::vector<Event> events;
    LoadEventFiles(events);
    // Two events rather than four confirm that the second read replaced the paths instead of
    // appending to them.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, nihonSjis);
    EXPECT_EQ(events[1].name, nihonSjis + "2");
    for (const Event& event : events) {
        EXPECT_EQ(event.mode, kParallelEvent);
    }
    EXPECT_EQ(DescribeCommands(events[0]), Strings{"SetDst 7"});
    EXPECT_EQ(DescribeCommands(events[1]), Strings{"SetDst 8"});
}

}  // namespace
