// Event files: "Data/Event/EventFileList.txt" names them, one path a line,
// and each holds one event in the sections [Name], [Attribute], [Condition]
// and [Commands].  Loaded once at start-up, after the command creators are
// registered and the play world is built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/command_base.h"
#include "script/event.h"

// The event-file paths in list order, each exactly as its line stands.
extern std::vector<std::string> EventFilePaths;
// The event being assembled.  Only its conditions are cleared between files:
// its name and mode carry over to the next file, which stored scripts rely on.
extern Event PendingEvent;
// The commands made so far from the current file.
extern std::vector<std::shared_ptr<CommandBase>> PendingCommands;
// The tokens of the command line being parsed.
extern std::vector<std::string> CommandTokens;

struct SectionFlags {
    bool name = false;
    bool attribute = false;
    bool condition = false;
    bool commands = false;
};
extern SectionFlags EventSectionFlags;

// Reads the event list into EventFilePaths; a missing list changes nothing.
void LoadEventFileList();
// Parses every listed file that opens into one event appended to events.
void LoadEventFiles(std::vector<Event>& events);

// True when the line is a bracketed header; selects its section, or none.
bool ParseSectionHeader(const std::string& line);
// Splits a command line at its commas into CommandTokens.
void SplitCommandLine(const std::string& line);
// Handles a "<wt>" line in CommandTokens; true when it was one.
bool ParseWaitTag();
