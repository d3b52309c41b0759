// Fonts registered from memory with AddFontMemResourceEx.  As on the system
// the game was written for, a registration lasts for the whole process,
// across kit shutdowns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kit {

struct RegisteredFont {
    std::vector<unsigned char> bytes;
    std::string family;        // UTF-8, as the font names itself
    std::string style;
};

// The registered font whose family, or family and style together, is
// `faceUtf8` (ignoring case and spaces); else the first one registered;
// null when none is.
const RegisteredFont* FindRegisteredFont(const std::string& faceUtf8);

}  // namespace kit
