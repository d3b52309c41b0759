// Text: font handles from registered fonts, drawing and measuring.  Text
// arrives as Shift-JIS and becomes UTF-8 only here.  A line feed starts a
// new line one line skip lower; a width is that of the widest line.
#include "platform/font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_state.h"
#include "platform/font_registry.h"
#include "platform/handle_payload.h"
#include "platform/kit_context.h"
#include "shell/kit.h"

namespace kit {

// The cached line textures for this handle are dropped before the font closes, so the cache keeps
// no entries under a dead handle. The check covers a font that is destroyed when no cache exists.
Font::~Font()
{
    if (Kit().textCache) Kit().textCache->ForgetFont(handle_);
    TTF_CloseFont(ttf_);
}

namespace {

constexpr int kMaxFonts = 4096;
constexpr int kDefaultFontSize = 16;
// The capacity passed to the TextCache constructor in StartFonts.
constexpr std::size_t kCachedLines = 256;

// Always yields at least one line. "a\nb" gives "a" and "b", "a\n" gives "a" and "", and "" gives
// one empty line, so a trailing line feed still moves DrawLines down by one line skip.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Formats twice. The first pass only measures, and it uses a copy because a va_list cannot be
// reused after vsnprintf consumes it. The second pass writes into a buffer one byte longer for the
// terminator, which is then trimmed off. An empty result or a format error gives an empty string.
std::string FormatText(const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Returns the cached texture for this font handle and line, or renders the line once in opaque
// white and stores it. White lets the colour modulation in ApplyDrawState produce any tone.
// Returns null when rendering or texture creation fails.
const TextCache::Line* RenderLine(const Font& font, const std::string& lineUtf8)
{
    TextCache& cache = *Kit().textCache;
    if (const TextCache::Line* cached = cache.Find(font.Handle(), lineUtf8)) return cached;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font.Ttf(), lineUtf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(Kit().renderer, surface);
    const TextCache::Line line{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return texture ? cache.Store(font.Handle(), lineUtf8, line) : nullptr;
}

// Draws each non-empty line at its rendered size and moves down one line skip per line, empty
// lines included. Lines that fail to render are skipped silently, and the result is always 0.
int DrawLines(int x, int y, unsigned colour, const Font& font, const std::string& textUtf8)
{
    const SDL_Color tone{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                         255};
    const int lineSkip = TTF_FontLineSkip(font.Ttf());
    int top = y;
    for (const std::string& line : SplitLines(textUtf8)) {
        if (!line.empty()) {
            if (const TextCache::Line* rendered = RenderLine(font, line)) {
                ApplyDrawState(rendered->texture, tone);
                const SDL_Rect target{x, top, rendered->width, rendered->height};
                SDL_RenderCopy(Kit().renderer, rendered->texture, nullptr, &target);
            }
        }
        top += lineSkip;
    }
    return 0;
}

// Gives the widest line in pixels. A line that fails to measure counts as zero width, and empty
// text gives 0.
int WidestLine(const Font& font, const std::string& textUtf8)
{
    int widest = 0;
    for (const std::string& line : SplitLines(textUtf8)) {
        int width = 0;
        if (!line.empty() && TTF_SizeUTF8(font.Ttf(), line.c_str(), &width, nullptr) == 0) {
            widest = std::max(widest, width);
        }
    }
    return widest;
}

}  // namespace

// Must run before any font is created, because every other function here reads the cache and the
// handle type that it sets. Returns false when the handle type could not be created.
bool StartFonts()
{
    KitContext& context = Kit();
    context.textCache = std::make_unique<TextCache>(kCachedLines);
    context.fontType = CreateTypeFor<Font>("Font", kMaxFonts);
    return context.fontType > 0;
}

// The cache is reset last, after the type is released, because the Font destructor removes its
// lines from the cache whenever a cache exists.
void StopFonts()
{
    KitContext& context = Kit();
    KitHandle_ReleaseType(context.fontType);
    context.fontType = -1;
    context.textCache.reset();
}

}  // namespace kit

// Only the face name and size are used; the other parameters are ignored. An unknown face falls
// back to the first registered font, so the call fails only when the kit is not initialised, no
// font is registered, or the font will not open.
int CreateFontToHandle(const char* faceName, int size, int /*thickness*/, int /*fontType*/, int /*charSet*/,
                       int /*edgeSize*/, int /*italic*/, int /*handle*/)
{
    const kit::KitContext& context = kit::Kit();
    if (!context.initialised) return -1;
    const kit::RegisteredFont* registered =
        kit::FindRegisteredFont(Kit_ShiftJisToUtf8(faceName ? faceName : ""));
    if (registered == nullptr) return -1;

    // At 72 dots per inch a point is a pixel, so the size is the em height.
    const int pixels = size > 0 ? size : kit::kDefaultFontSize;
    SDL_RWops* source = SDL_RWFromConstMem(registered->bytes.data(), static_cast<int>(registered->bytes.size()));
    // The 1 hands the memory stream to SDL_ttf, which closes it with the font. The font bytes
    // themselves stay owned by the registry.
    TTF_Font* ttf = source ? TTF_OpenFontDPIRW(source, 1, pixels, 72, 72) : nullptr;
    if (ttf == nullptr) return -1;
    // The font is created with handle -1 and is given its real handle only once one exists,
    // because the text cache is keyed by that handle.
    auto font = std::make_unique<kit::Font>(ttf, -1);
    kit::Font* created = font.get();
    const int handle = kit::CreateHandleFor(context.fontType, std::move(font));
    if (handle > 0) created->SetHandle(handle);
    return handle;
}

int DrawTextFormat(int x, int y, unsigned color, int fontHandle, const char* format, ...)
{
    const kit::Font* font = kit::LookUp<kit::Font>(kit::Kit().fontType, fontHandle);
    if (font == nullptr || format == nullptr) return -1;
    va_list arguments;
    va_start(arguments, format);
    const std::string text = kit::FormatText(format, arguments);
    va_end(arguments);
    // Formatting runs on the Shift-JIS bytes, and the finished text is converted once for drawing.
    return kit::DrawLines(x, y, color, *font, Kit_ShiftJisToUtf8(text));
}

// A negative length measures the whole terminated string. The vertical flag is ignored.
int MeasureTextWidth(const char* shiftJisText, int length, int fontHandle, int /*verticalFlag*/)
{
    const kit::Font* font = kit::LookUp<kit::Font>(kit::Kit().fontType, fontHandle);
    if (font == nullptr || shiftJisText == nullptr) return -1;
    // Never past the terminator, whatever length the caller gives.
    const std::size_t bytes = length < 0 ? std::strlen(shiftJisText)
                                         : strnlen(shiftJisText, static_cast<std::size_t>(length));
    return kit::WidestLine(*font, Kit_ShiftJisToUtf8(std::string_view(shiftJisText, bytes)));
}
