// The shared look of the placeholder pictures: one palette and a few stock
// shapes (plates, selection frames, icon tiles) built on Canvas.
#pragma once

#include "canvas.h"

#include <string>

namespace palette {
constexpr Rgba kNavy{30, 42, 76, 255};
constexpr Rgba kNavyLight{58, 74, 122, 255};
constexpr Rgba kPink{236, 112, 160, 255};
constexpr Rgba kPinkPale{250, 200, 220, 255};
constexpr Rgba kTeal{56, 168, 164, 255};
constexpr Rgba kCream{250, 244, 228, 255};
constexpr Rgba kGrey{128, 128, 136, 255};
constexpr Rgba kGreyDark{70, 70, 78, 255};
constexpr Rgba kGreyLight{200, 200, 206, 255};
constexpr Rgba kYellow{250, 210, 70, 255};
constexpr Rgba kOrange{240, 140, 60, 255};
constexpr Rgba kRed{220, 60, 60, 255};
constexpr Rgba kGreen{70, 180, 100, 255};
constexpr Rgba kBrown{140, 90, 50, 255};
constexpr Rgba kSkin{250, 218, 190, 255};
constexpr Rgba kHair{80, 50, 40, 255};
}  // namespace palette

// A window or button face: a filled box with a border and an optional label
// centred in it.
void Plate(Canvas& canvas, int x, int y, int w, int h, Rgba fill, Rgba border,
           const std::string& label = "", int size = 14, Rgba textColor = kWhite);

// The hover frame of a menu item or grid cell: a bright border over a faint
// wash, transparent elsewhere so the item shows through.
void SelectionFrame(Canvas& canvas, Rgba color);

// A square icon: a coloured tile with a border and a short label.
void IconTile(Canvas& canvas, Rgba fill, Rgba border, const std::string& label, int size);

// The same colour with another alpha.
constexpr Rgba WithAlpha(Rgba color, Uint8 alpha) {
    return Rgba{color.r, color.g, color.b, alpha};
}

// The colour scaled towards black (factor below 1) or white (above 1).
Rgba Shade(Rgba color, double factor);
