// Font handles: a registered font opened at a pixel size.
#pragma once

#include <SDL_ttf.h>

namespace kit {

class Font {
public:
    Font(TTF_Font* ttf, int handle) : ttf_(ttf), handle_(handle) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    TTF_Font* Ttf() const { return ttf_; }
    int Handle() const { return handle_; }
    void SetHandle(int handle) { handle_ = handle; }

private:
    TTF_Font* ttf_;
    int handle_;
};

bool StartFonts();
void StopFonts();

}  // namespace kit
