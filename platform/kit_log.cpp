// The kit's log file, "Log.txt" in the current directory.  The game switches
// it off; it stays on by default as the kit's own start-up expects.
#include <cstdio>
#include <cstring>

#include "platform/kit_context.h"
#include "shell/kit.h"

int EnableLogFile(int enabled)
{
    kit::Kit().settings.logFile = enabled != 0;
    return 0;
}

void WriteKitLog(const char* shiftJisText)
{
    if (!kit::Kit().settings.logFile || shiftJisText == nullptr) return;
    std::FILE* log = std::fopen("Log.txt", "ab");
    if (log == nullptr) return;
    std::fwrite(shiftJisText, 1, std::strlen(shiftJisText), log);
    std::fclose(log);
}
