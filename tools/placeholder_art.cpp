/*
 * Stock shapes built from Canvas calls and shared by the picture makers. Plate draws its border as
 * a full rectangle and then the fill inset by 2 pixels on each side, leaving a 2-pixel border.
 * Shade blends each colour channel towards 0 or 255.
 */
#include "placeholder_art.h"

#include <algorithm>
#include <cmath>

void Plate(Canvas& canvas, int x, int y, int w, int h, Rgba fill, Rgba border,
           const std::string& label, int size, Rgba textColor) {
    canvas.FillRect(x, y, w, h, border);
    canvas.FillRect(x + 2, y + 2, w - 4, h - 4, fill);
    if (!label.empty()) {
        // Centres a text line of height size·5/4. For example, h 48 with size 14 gives a line
        // height of 17 and a top offset of 15.
        canvas.Text(x + w / 2, y + (h - size * 5 / 4) / 2, label, size, textColor, Align::Center);
    }
}

void SelectionFrame(Canvas& canvas, Rgba color) {
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), WithAlpha(color, 56));
    canvas.Frame(0, 0, canvas.Width(), canvas.Height(), 3, color);
}

void IconTile(Canvas& canvas, Rgba fill, Rgba border, const std::string& label, int size) {
    Plate(canvas, 0, 0, canvas.Width(), canvas.Height(), fill, border);
    canvas.Label(label, size, kWhite);
}

Rgba Shade(Rgba color, double factor) {
    auto channel = [factor](Uint8 value) {
        // For example, a factor of 0.5 turns 200 into 100, and a factor of 1.5 turns 200 into 200
        // + 55·0.5, which rounds to 228. Alpha is kept unchanged.
        const double scaled = factor <= 1.0 ? value * factor : value + (255 - value) * (factor - 1.0);
        return static_cast<Uint8>(std::clamp(std::lround(scaled), 0L, 255L));
    };
    return Rgba{channel(color.r), channel(color.g), channel(color.b), color.a};
}
