/*
 * Turns each "%%" in data text into "%" and draws the result through a fixed "%s" format, never as
 * a format itself.
 */
#include "shell/data_text.h"

#include "shell/kit.h"

std::string UnescapeDataText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        // A lone "%" is kept; "%%%" gives "%%".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
        }
    }
    return shown;
}

int DrawDataText(int x, int y, unsigned color, int fontHandle, std::string_view text)
{
    const std::string shown = UnescapeDataText(text);
    return DrawTextFormat(x, y, color, fontHandle, "%s", shown.c_str());
}
