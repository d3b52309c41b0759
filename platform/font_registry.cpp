/*
 * Holds fonts registered from memory in a process-wide list and matches face names against the
 * names each font reports. AddFontMemResourceEx copies the bytes, reads the family and style
 * through SDL_ttf, and appends the font. FindRegisteredFont compares names with spaces removed and
 * ASCII letters lowercased, and falls back to the first registration. Entries are never removed,
 * so a returned pointer stays valid for the rest of the process.
 */
#include "platform/font_registry.h"

#include <SDL_ttf.h>

#include <cctype>
#include <cstdint>
#include <memory>

#include "shell/kit.h"

namespace kit {
namespace {

std::vector<std::unique_ptr<RegisteredFont>>& Registry()
{
    static std::vector<std::unique_ptr<RegisteredFont>> fonts;
    return fonts;
}

// Drops spaces and lowercases ASCII letters, so "Sans Bold" and "sansbold" both become "sansbold".
std::string Normalised(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        if (c == ' ') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Reads the names from the font itself; false when the bytes are no font.
bool ReadFontNames(RegisteredFont& font)
{
    // Brackets its own TTF_Init and TTF_Quit, so registering a font does not depend on the kit
    // having started.
    if (TTF_Init() != 0) return false;
    SDL_RWops* source = SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size()));
    TTF_Font* opened = source ? TTF_OpenFontRW(source, 1, 12) : nullptr;
    if (opened != nullptr) {
        const char* family = TTF_FontFaceFamilyName(opened);
        const char* style = TTF_FontFaceStyleName(opened);
        font.family = family ? family : "";
        font.style = style ? style : "";
        TTF_CloseFont(opened);
    }
    TTF_Quit();
    return opened != nullptr;
}

}  // namespace

const RegisteredFont* FindRegisteredFont(const std::string& faceUtf8)
{
    const auto& fonts = Registry();
    if (fonts.empty()) return nullptr;
    const std::string wanted = Normalised(faceUtf8);
    for (const auto& font : fonts) {
        // Matches the family alone or the family and style together, so "Sans" and "Sans Bold"
        // both find a font whose family is Sans and style Bold. The first matching registration
        // wins.
        if (wanted == Normalised(font->family) || wanted == Normalised(font->family + font->style)) {
            return font.get();
        }
    }
    return fonts.front().get();
}

}  // namespace kit

void* AddFontMemResourceEx(const void* fontData, unsigned size, void* /*reserved*/, unsigned* fontCount)
{
    if (fontCount) *fontCount = 0;
    // SDL reads memory through an int-sized length.
    if (fontData == nullptr || size == 0 || size > static_cast<unsigned>(INT32_MAX)) return nullptr;
    auto font = std::make_unique<kit::RegisteredFont>();
    const auto* bytes = static_cast<const unsigned char*>(fontData);
    font->bytes.assign(bytes, bytes + size);
    // Bytes that do not open as a font are refused, and nothing is registered. On success the
    // registration itself is returned as an opaque non-null result.
    if (!kit::ReadFontNames(*font)) return nullptr;
    kit::Registry().push_back(std::move(font));
    if (fontCount) *fontCount = 1;
    return kit::Registry().back().get();
}
