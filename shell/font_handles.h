// The sixteen kit font handles every screen draws its text with.
#pragma once

namespace FontHandles {

constexpr int kCount = 16;
// In CreateFonts order: "M+ 1p medium" at 12 to 16, 18 to 26 in steps of 2
// and 27 to 31 pixels, then "M+ 1m medium" at 18 pixels.
extern int handles[kCount];

// The "M+ 1p medium" handle of the given pixel size, -1 for a size not made.
int OnePMedium(int size);
// The "M+ 1m medium" 18-pixel handle.
int OneMMedium18();

}  // namespace FontHandles

// Makes the sixteen handles; run once at start-up after the font files are
// registered.
void CreateFonts();
// The exit step after WinMain has returned.
void DeleteFonts();
