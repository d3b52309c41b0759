// Drawing text that comes from data (speaker names, message texts, titles).
// Such text is never a printf format: a doubled percent sign draws as one and
// any other percent sign draws as it stands.
#pragma once

#include <string>
#include <string_view>

// The text as drawn: every "%%" becomes "%".
std::string UnescapeDataText(std::string_view text);
// Draws UnescapeDataText(text) literally.
int DrawDataText(int x, int y, unsigned color, int fontHandle, std::string_view text);
