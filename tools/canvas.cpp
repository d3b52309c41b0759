/*
 * Draws placeholder pictures onto a 32-bit RGBA surface and saves them as PNG. Every shape comes
 * down to FillRect, then Span, then Put, which clips to the canvas and writes the four bytes
 * without blending; text and pasted canvases go through an SDL blit with blending instead. Fonts
 * come from a FontCache shared across canvases that opens each size once. The canvas owns its
 * surface and frees it on destruction; if the surface could not be created, drawing does nothing
 * and saving fails.
 */
#include "canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

FontCache::FontCache(std::string fontPath) : path(std::move(fontPath)) {}

FontCache::~FontCache() {
    // Failed opens leave null entries in the map, so they are skipped.
    for (auto& entry : fonts) {
        if (entry.second != nullptr) {
            TTF_CloseFont(entry.second);
        }
    }
}

TTF_Font* FontCache::At(int size) {
    const auto found = fonts.find(size);
    if (found != fonts.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        std::fprintf(stderr, "make_assets: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    }
    // Storing a null too means a failed size is reported once; later calls return null without
    // retrying.
    fonts[size] = font;
    return font;
}

Canvas::Canvas(int w, int h, Rgba background, FontCache& fontCache)
    : width(w), height(h),
      surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
      fonts(fontCache) {
    if (surface != nullptr) {
        FillRect(0, 0, w, h, background);
    }
}

Canvas::~Canvas() {
    SDL_FreeSurface(surface);
}

void Canvas::Put(int x, int y, Rgba color) {
    if (surface == nullptr || x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    // Rows are pitch bytes apart, which can exceed width * 4; RGBA32 keeps the bytes in r, g, b, a
    // order in memory.
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = color.a;
}

void Canvas::Span(int x0, int x1, int y, Rgba color) {
    // Both ends are inclusive and clamped to the canvas; x0 greater than x1 draws nothing, and Put
    // still rejects a row outside it.
    for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
        Put(x, y, color);
    }
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba color) {
    // A width or height of zero or less leaves an empty range, so nothing is drawn.
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row) {
        Span(x, x + w - 1, row, color);
    }
}

void Canvas::Frame(int x, int y, int w, int h, int thickness, Rgba color) {
    // The four bands lie inside the rectangle; corners are painted twice, with the same colour.
    FillRect(x, y, w, thickness, color);
    FillRect(x, y + h - thickness, w, thickness, color);
    FillRect(x, y, thickness, h, color);
    FillRect(x + w - thickness, y, thickness, h, color);
}

void Canvas::FillCircle(int cx, int cy, int radius, Rgba color) {
    FillEllipse(cx, cy, radius, radius, color);
}

void Canvas::FillEllipse(int cx, int cy, int rx, int ry, Rgba color) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    for (int dy = -ry; dy <= ry; ++dy) {
        // Half-width is rx * sqrt(1 - dy²/ry²), rounded: with rx = ry = 4 and dy = 2 it is 4 *
        // 0.866 = 3.46, so that row spans cx - 3 to cx + 3.
        const double t = 1.0 - static_cast<double>(dy * dy) / (static_cast<double>(ry) * ry);
        const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(t, 0.0))));
        Span(cx - half, cx + half, cy + dy, color);
    }
}

void Canvas::FillPolygon(const std::vector<std::pair<int, int>>& points, Rgba color) {
    if (points.size() < 3) {
        return;
    }
    int top = points[0].second;
    int bottom = top;
    for (const auto& point : points) {
        top = std::min(top, point.second);
        bottom = std::max(bottom, point.second);
    }
    // Even-odd scanline fill, sampling each row at its centre.
    for (int y = top; y <= bottom; ++y) {
        // Vertices have whole y values, so a centre at y + 0.5 never lands on one and each edge is
        // counted once.
        const double sampleY = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            // Only edges whose ends lie on opposite sides of the sample cross it; horizontal edges
            // never do, so the division below is never by zero.
            if ((a.second <= sampleY) == (b.second <= sampleY)) {
                continue;
            }
            const double t = (sampleY - a.second) / static_cast<double>(b.second - a.second);
            crossings.push_back(a.first + t * (b.first - a.first));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as inside runs; the right end is rounded then stepped back one.
        // For {0,9},{7,9},{3,16} at row 9 the crossings are 0.21 and 6.71, giving pixels 0 to 6.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            Span(static_cast<int>(std::lround(crossings[i])),
                 static_cast<int>(std::lround(crossings[i + 1])) - 1, y, color);
        }
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, int thickness, Rgba color) {
    // One stamp per step along the longer axis leaves no gaps; each stamp is a square of side 2 *
    // (thickness / 2) + 1, so thickness 2 draws 3 pixels wide. Equal ends give a single stamp.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int radius = std::max(thickness / 2, 0);
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + t * (x1 - x0)));
        const int y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
        FillRect(x - radius, y - radius, radius * 2 + 1, radius * 2 + 1, color);
    }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int row = 0; row < h; ++row) {
        // Span is at least 1, so h = 1 never divides by zero; row 0 gets top exactly and row h - 1
        // gets bottom, e.g. h = 3 puts the integer mean of the two at row 1.
        const int span = std::max(h - 1, 1);
        auto mix = [&](Uint8 a, Uint8 b) {
            return static_cast<Uint8>((a * (span - row) + b * row) / span);
        };
        FillRect(x, y + row, w, 1,
                 Rgba{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)});
    }
}

bool Canvas::Text(int x, int y, const std::string& text, int size, Rgba color, Align align) {
    TTF_Font* font = fonts.At(size);
    if (font == nullptr || surface == nullptr || text.empty()) {
        return false;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (rendered == nullptr) {
        std::fprintf(stderr, "make_assets: cannot render \"%s\": %s\n", text.c_str(), TTF_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
    // Centring shifts left by half the rendered width; y is always the top of the text.
    SDL_Rect where{align == Align::Center ? x - rendered->w / 2 : x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, surface, &where);
    SDL_FreeSurface(rendered);
    return true;
}

bool Canvas::Label(const std::string& text, int size, Rgba color) {
    TTF_Font* font = fonts.At(size);
    if (font == nullptr) {
        return false;
    }
    // Centres vertically by the font's line height, not the rendered text's; Text handles the
    // other failures.
    return Text(width / 2, (height - TTF_FontHeight(font)) / 2, text, size, color, Align::Center);
}

void Canvas::Paste(const Canvas& other, int x, int y) {
    if (surface == nullptr || other.surface == nullptr) {
        return;
    }
    // The blend mode is set on the other canvas's surface and stays set there, although `other` is
    // const.
    SDL_SetSurfaceBlendMode(other.surface, SDL_BLENDMODE_BLEND);
    SDL_Rect where{x, y, other.width, other.height};
    SDL_BlitSurface(other.surface, nullptr, surface, &where);
}

bool Canvas::SavePng(const std::string& path) const {
    // A missing surface and a failed write both print and return false, which AssetOutput counts
    // as a failure.
    if (surface == nullptr || IMG_SavePNG(surface, path.c_str()) != 0) {
        std::fprintf(stderr, "make_assets: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}
