// The game's entry point on Linux: the same start-up as WinMain, run from the
// game folder (the working directory), then the fonts' exit step.
#include "screens/game_startup.h"
#include "shell/font_handles.h"
#include "shell/win_main.h"

int main()
{
    const int exitCode = WinMain(MakeGameStartup());
    DeleteFonts();
    return exitCode;
}
