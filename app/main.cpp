// The game's entry point on Linux: the same start-up as WinMain, run from the
// game folder (the working directory), then the fonts' exit step.
#include "shell/font_handles.h"
#include "shell/win_main.h"

int main()
{
    // The later subsystems' start-up steps are wired here as they land.
    const GameStartup startup{};
    const int exitCode = WinMain(startup);
    DeleteFonts();
    return exitCode;
}
