// Where the title draws what a mouse player clicks and compares, and the
// comparisons of whole screens that tell the title apart from its notices.
// Shared by the end-to-end road and the whole-play benchmark.
#pragma once

#include <cstddef>

#include "tests/support/mouse_player.h"

namespace title_screen {

using mouse_player::Screen;

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// Centres of the menu's items (screen pixels).
inline constexpr int kStartGameX = 120, kStartGameY = 375;
inline constexpr int kLibraryX = 120, kLibraryY = 430;
inline constexpr int kExitX = 120, kExitY = 485;
// Notices are dismissed with clicks away from the menu.
inline constexpr int kIdleX = 600, kIdleY = 560;

// The notice window and the menu frame, with a margin around each.
inline constexpr int kNoticeLeft = 75, kNoticeTop = 300, kNoticeRight = 725, kNoticeBottom = 350;
inline constexpr int kMenuRight = 260, kMenuTop = 340, kMenuBottom = 520;

inline bool InNotice(int x, int y)
{
    return x >= kNoticeLeft && x < kNoticeRight && y >= kNoticeTop && y < kNoticeBottom;
}

inline bool InMenu(int x, int y)
{
    return x < kMenuRight && y >= kMenuTop && y < kMenuBottom;
}

// Whether two screens agree everywhere in a region; stops at the first
// difference.  The region is a template parameter so the per-pixel test
// inlines: screens are compared every frame of long runs.
template <typename Region>
bool SameWhere(const Screen& a, const Screen& b, Region counted)
{
    if (a.size() != b.size()) return false;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * kScreenWidth + x;
            if (counted(x, y) && a[index] != b[index]) return false;
        }
    }
    return true;
}

// The title's picture away from the notice and the menu, which change.
inline bool SameTitleBackground(const Screen& a, const Screen& b)
{
    return SameWhere(a, b, [](int x, int y) { return !InNotice(x, y) && !InMenu(x, y); });
}

}  // namespace title_screen
