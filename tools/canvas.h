// A picture being drawn by the asset generator: an RGBA surface with the few
// shapes placeholder art needs, text in the M+ font, and PNG output.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 255;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Opens the label font once per size; shared by every canvas of a run.
class FontCache {
public:
    explicit FontCache(std::string path);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the font file cannot be opened at that size.
    TTF_Font* At(int size);

private:
    std::string path;
    std::map<int, TTF_Font*> fonts;
};

enum class Align { Left, Center };

class Canvas {
public:
    Canvas(int width, int height, Rgba background, FontCache& fonts);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }

    // Shapes replace the pixels they cover (no blending), so a shape in
    // kClear cuts a transparent hole.
    void FillRect(int x, int y, int w, int h, Rgba color);
    void Frame(int x, int y, int w, int h, int thickness, Rgba color);
    void FillCircle(int cx, int cy, int radius, Rgba color);
    void FillEllipse(int cx, int cy, int rx, int ry, Rgba color);
    void FillPolygon(const std::vector<std::pair<int, int>>& points, Rgba color);
    void Line(int x0, int y0, int x1, int y1, int thickness, Rgba color);
    void VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);

    // Text is UTF-8, blended over what is below it. Returns false when the
    // font is missing or the text cannot be rendered.
    bool Text(int x, int y, const std::string& text, int size, Rgba color,
              Align align = Align::Left);
    // Text centred in the whole canvas.
    bool Label(const std::string& text, int size, Rgba color);

    // Copies another canvas onto this one at (x, y), blended.
    void Paste(const Canvas& other, int x, int y);

    bool SavePng(const std::string& path) const;

private:
    void Put(int x, int y, Rgba color);
    void Span(int x0, int x1, int y, Rgba color);

    int width;
    int height;
    SDL_Surface* surface;
    FontCache& fonts;
};
