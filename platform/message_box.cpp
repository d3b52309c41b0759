// MessageBoxA: a simple SDL message box, or standard error where no display
// can show one (the headless drivers) or showing fails.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kit_context.h"
#include "shell/kit.h"

namespace {

bool HasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver == nullptr || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

}  // namespace

int MessageBoxA(void* /*owner*/, const char* shiftJisText, const char* shiftJisCaption, unsigned /*type*/)
{
    const std::string text = Kit_ShiftJisToUtf8(shiftJisText ? shiftJisText : "");
    const std::string caption = Kit_ShiftJisToUtf8(shiftJisCaption ? shiftJisCaption : "");
    const bool shown = HasDisplay() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(),
                                                                text.c_str(), kit::Kit().window) == 0;
    if (!shown) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return static_cast<int>(IDOK);
}
