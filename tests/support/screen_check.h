// What a player sees and hears, checked against the kit itself: pictures of
// one colour written where the game loads them, the corner of a picture
// found in the back buffer, a whole frame compared with one the kit draws
// from the expected positions, and the starts of a sound counted at the
// mixer.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/kit.h"

namespace screen_check {

// An opaque PNG of one colour (0xRRGGBB), its folders made.
inline void WritePicture(const std::string& path, int w, int h, std::uint32_t colour)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0xFF000000u | colour);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
}

// A picture of one colour written and loaded; its handle.
inline int MakePicture(const std::string& path, int w, int h, std::uint32_t colour)
{
    WritePicture(path, w, h, colour);
    return LoadPicture(path.c_str(), 0);
}

// The top-left corner of a picture of that colour stands at (x, y): the
// pixel there has the colour, the pixels left of it and above it do not.
inline ::testing::AssertionResult CornerAt(int x, int y, std::uint32_t colour)
{
    char text[160];
    const std::uint32_t at = headless::ReadBackBufferPixel(x, y);
    if (at != colour) {
        std::snprintf(text, sizeof text, "(%d, %d) is %06X, not %06X", x, y, at, colour);
        return ::testing::AssertionFailure() << text;
    }
    if (x > 0 && headless::ReadBackBufferPixel(x - 1, y) == colour) {
        std::snprintf(text, sizeof text, "%06X reaches left of (%d, %d)", colour, x, y);
        return ::testing::AssertionFailure() << text;
    }
    if (y > 0 && headless::ReadBackBufferPixel(x, y - 1) == colour) {
        std::snprintf(text, sizeof text, "%06X reaches above (%d, %d)", colour, x, y);
        return ::testing::AssertionFailure() << text;
    }
    return ::testing::AssertionSuccess();
}

// The back buffer after clearing it and drawing.
inline std::vector<std::uint32_t> Capture(const std::function<void()>& draw)
{
    ClearBackBuffer();
    draw();
    return headless::ReadBackBuffer();
}

// Two 800 x 600 frames are the same from that row down; the first
// difference is named.
inline ::testing::AssertionResult SameFrame(const std::vector<std::uint32_t>& actual,
                                            const std::vector<std::uint32_t>& expected, int firstRow = 0)
{
    constexpr int kWidth = 800;
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << "frames of " << actual.size() << " and " << expected.size()
                                             << " pixels";
    }
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = static_cast<std::size_t>(firstRow) * kWidth; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            if (differing++ == 0) {
                first = i;
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, first at (%d, %d): %06X instead of %06X", differing,
                  static_cast<int>(first % kWidth), static_cast<int>(first / kWidth), actual[first], expected[first]);
    return ::testing::AssertionFailure() << text;
}

// A 30-second tone as a WAV file, long enough that nothing ends while a
// test looks at it.
inline void WriteTone(const std::string& path)
{
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kSamples = kRate * 30;
    std::string bytes;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i)); };
    auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes += static_cast<char>(v >> (8 * i)); };
    bytes += "RIFF";
    put32(36 + kSamples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        put16(static_cast<std::uint16_t>((i / 20) % 2 ? 600 : -600));
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// How many voices of the sound are heard at the mixer, that is how often it
// was started since its voices were last stopped (up to its playback
// buffers); they are stopped.
inline int TakeStarts(int handle)
{
    const int pausedBefore = Mix_Paused(-1);
    StopSoundHandle(handle);
    return Mix_Paused(-1) - pausedBefore;
}

}  // namespace screen_check
