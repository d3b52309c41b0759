/*
 * Starts and stops the platform kit with no display or sound device and registers font files for
 * the tests. Start must run before the kit is used; Stop clears the frame hook and the virtual
 * clock before shutting down.
 */
#include "tests/support/headless_kit.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/headless.h"
#include "shell/kit.h"

namespace headless_kit {

bool Start()
{
    // An overwrite flag of 0 keeps drivers that the environment already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EnableLogFile(0);
    ChangeWindowMode(1);
    // Settings go in before InitializeKit.
    SetScreenMode(800, 600, 16, 60);
    if (InitializeKit() != 0) return false;
    return SelectDrawTarget(-2) == 0;
}

void Stop()
{
    headless::SetFrameHook(nullptr);
    headless::UseVirtualClock(false);
    ShutdownKit();
}

bool RegisterFontFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An unreadable or empty file gives false without calling the font API.
    if (bytes.empty()) return false;
    unsigned count = 0;
    return AddFontMemResourceEx(bytes.data(), static_cast<unsigned>(bytes.size()), nullptr, &count) != nullptr;
}

bool RegisterMplusFonts()
{
    // Once per process: registering again would only add duplicates.
    static const bool registered = RegisterFontFile(kMplus1pPath) && RegisterFontFile(kMplus1mPath);
    return registered;
}

}  // namespace headless_kit
