// MessageBoxA: the text always goes to standard error as UTF-8, and on a
// display it is shown in a box until the player closes it.  SDL's own box
// under X11 draws with the X core fonts, which hold no Japanese, so on a
// Linux desktop a dialog program is asked first (zenity, then kdialog) and
// SDL's box is the fallback.  The headless drivers show no box, so nothing
// ever waits on a player who is not there.
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_context.h"
#include "shell/kit.h"

extern char** environ;

namespace {

bool IsDriver(const char* driver, const char* name)
{
    return driver != nullptr && std::strcmp(driver, name) == 0;
}

const char* VideoDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : SDL_getenv("SDL_VIDEODRIVER");
}

bool HasDisplay()
{
    const char* driver = VideoDriver();
    return driver == nullptr || (!IsDriver(driver, "offscreen") && !IsDriver(driver, "dummy"));
}

bool OnLinuxDesktop()
{
    const char* driver = VideoDriver();
    return IsDriver(driver, "x11") || IsDriver(driver, "wayland");
}

// Runs a program found on the PATH with these arguments, with no shell in
// between (the text is one argument, never part of a command line), and
// waits until it ends.  True when it ran and ended as a dialog the player
// closed does: 0 for OK, 1 for closed otherwise.  A program that is not
// installed, or that could not show itself, leaves the box to the next one.
bool RunDialog(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}

bool ShowDesktopDialog(const std::string& text, const std::string& caption)
{
    // zenity would read the text as markup without --no-markup.
    return RunDialog({"zenity", "--info", "--no-markup", "--title=" + caption, "--text=" + text}) ||
           RunDialog({"kdialog", "--title", caption, "--msgbox", text});
}

bool ShowSdlBox(const std::string& text, const std::string& caption)
{
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), kit::Kit().window) ==
           0;
}

}  // namespace

int MessageBoxA(void* /*owner*/, const char* shiftJisText, const char* shiftJisCaption, unsigned /*type*/)
{
    const std::string text = Kit_ShiftJisToUtf8(shiftJisText ? shiftJisText : "");
    const std::string caption = Kit_ShiftJisToUtf8(shiftJisCaption ? shiftJisCaption : "");
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (HasDisplay() && !(OnLinuxDesktop() && ShowDesktopDialog(text, caption))) ShowSdlBox(text, caption);
    return static_cast<int>(IDOK);
}
