// The event-file loader on any event file: sections, conditions, command
// lines and wait tags, parsed into one event as at start-up.
#include <cstdint>
#include <vector>

#include "charset_modules.h"
#include "fuzz_game_dir.h"
#include "script/command_creators.h"
#include "script/event_file_loader.h"
#include "script/script_variables.h"

namespace {

constexpr const char* kEventPath = "Data/Event/fuzz.txt";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const TempGameDir& dir = TheFuzzGameDir();
    dir.Write("Data/Event/EventFileList.txt", std::string(kEventPath) + "\r\n");
    RegisterCommandCreators();
    KeepCharsetModulesLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TempGameDir& dir = TheFuzzGameDir();
    dir.Write(kEventPath, std::span<const std::uint8_t>(data, size));

    PendingEvent = Event{};
    ClearScriptVariables();
    LoadEventFileList();
    if (EventFilePaths.size() != 1) __builtin_trap();
    std::vector<Event> events;
    LoadEventFiles(events);
    if (events.size() != 1) __builtin_trap();
    return 0;
}
