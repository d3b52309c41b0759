/*
 * Turns the listed event files into Event objects. LoadEventFileList must run first to fill
 * EventFilePaths; LoadEventFiles then opens each path and sends every line either to
 * ParseSectionHeader, which switches the active section, or to the reader of that section, and
 * appends a copy of PendingEvent for each file. Command lines are split into CommandTokens,
 * offered to the creators, then checked for a wait tag. All parsing state lives in the shared
 * globals, so one load has to finish before another begins.
 */
#include "script/event_file_loader.h"

#include <regex>
#include <sstream>

#include "shell/list_file.h"
#include "script/command_creators.h"
#include "script/condition_parser.h"
#include "script/token_reading.h"
#include "script/wait_command.h"

std::vector<std::string> EventFilePaths;
Event PendingEvent;
std::vector<std::shared_ptr<CommandBase>> PendingCommands;
std::vector<std::string> CommandTokens;
SectionFlags EventSectionFlags;

namespace {

constexpr const char* kEventListPath = "Data/Event/EventFileList.txt";

const std::regex bracketedLine("\\[.*\\]");
const std::regex nameHeader("\\[Name\\]");
const std::regex attributeHeader("\\[Attribute\\]");
const std::regex conditionHeader("\\[Condition\\]");
const std::regex commandsHeader("\\[Commands\\]");
const std::regex parallelAttribute(".*parallel.*");
const std::regex waitTag(".*<wt>.*");
const std::regex waitForCommand(".*cmd.*");

void ReadCommandLine(const std::string& line)
{
    // CommandTokens is filled here and read by both calls below, so this split has to come first.
    SplitCommandLine(line);
    // Every creator is asked: a token 0 that carries two tags makes two commands.
    CreateCommands(CommandTokens, PendingCommands);
    ParseWaitTag();
}

void ReadSectionLine(const std::string& line)
{
    if (EventSectionFlags.name) {
        PendingEvent.name = line;
    } else if (EventSectionFlags.attribute) {
        // Each attribute line sets the mode again, so the last line of the section decides.
        PendingEvent.mode = MatchesWhole(line, parallelAttribute) ? kParallelEvent : kSerialEvent;
    } else if (EventSectionFlags.condition) {
        // A condition that does not parse is dropped; the event is made without it.
        std::shared_ptr<BinaryOperatorBase> condition;
        if (ParseCondition(line, condition)) {
            PendingEvent.conditions.push_back(std::move(condition));
        }
    } else if (EventSectionFlags.commands) {
        ReadCommandLine(line);
    }
}

}  // namespace

void LoadEventFileList()
{
    ListFile list(kEventListPath);
    if (!list.IsOpen()) {
        return;
    }
    EventFilePaths.clear();
    std::string line;
    while (list.NextLine(line)) {
        EventFilePaths.push_back(line);
    }
}

void LoadEventFiles(std::vector<Event>& events)
{
    for (const std::string& path : EventFilePaths) {
        ListFile file(path.c_str());
        if (!file.IsOpen()) {
            continue;
        }
        PendingEvent.conditions.clear();
        // Clearing the flags makes lines before the first header of this file go to no section
        // instead of the last section of the previous file.
        EventSectionFlags = SectionFlags{};
        PendingCommands.clear();

        std::string line;
        while (file.NextLine(line)) {
            // A line outside any known section reaches ReadSectionLine, which ignores it.
            if (!ParseSectionHeader(line)) {
                ReadSectionLine(line);
            }
        }
        PendingEvent.commands = std::move(PendingCommands);
        // A moved-from vector is valid but unspecified; clearing it guarantees the next file
        // starts with no commands.
        PendingCommands.clear();
        // The copy shares the command objects; this file's conditions stay in PendingEvent until
        // the next file clears them.
        events.push_back(PendingEvent);
    }
}

bool ParseSectionHeader(const std::string& line)
{
    if (!MatchesWhole(line, bracketedLine)) {
        return false;
    }
    // Any bracketed line clears the section, so after an unknown header such as "[Other]" the
    // lines are ignored until a known one.
    EventSectionFlags = SectionFlags{};
    if (MatchesWhole(line, nameHeader)) {
        EventSectionFlags.name = true;
    } else if (MatchesWhole(line, attributeHeader)) {
        EventSectionFlags.attribute = true;
    } else if (MatchesWhole(line, conditionHeader)) {
        EventSectionFlags.condition = true;
    } else if (MatchesWhole(line, commandsHeader)) {
        EventSectionFlags.commands = true;
    }
    return true;
}

void SplitCommandLine(const std::string& line)
{
    // Read as a stream reads delimited text: empty tokens between commas
    // count, a comma at the very end adds none.
    CommandTokens.clear();
    std::istringstream stream(line);
    std::string token;
    // For example, "a,,b," gives the three tokens "a", "" and "b".
    while (std::getline(stream, token, ',')) {
        CommandTokens.push_back(token);
    }
}

bool ParseWaitTag()
{
    // "<wt>,cmd" marks the previous command as blocking, and "<wt>,30" appends a WaitCommand of
    // 30. A "<wt>" line with any other token count adds nothing. The creators have already seen
    // the line by this point.
    if (CommandTokens.empty() || !MatchesWhole(CommandTokens[0], waitTag)) {
        return false;
    }
    if (CommandTokens.size() != 2) {
        return false;
    }
    if (MatchesWhole(CommandTokens[1], waitForCommand)) {
        // The command before makes its batch last until it finishes.
        if (!PendingCommands.empty()) {
            // When "<wt>,cmd" comes before any command, nothing is marked, but the line still
            // counts as handled.
            PendingCommands.back()->blocking = true;
        }
        return true;
    }
    PendingCommands.push_back(std::make_shared<WaitCommand>(ReadNumberToken(CommandTokens[1])));
    return true;
}
