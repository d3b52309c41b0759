// Test controls of the kit.  The game never calls these: tests use them to
// run the real kit without a display, step frames without waiting, and read
// what was drawn.  Input still arrives as real SDL events pushed into the
// queue that PumpWindowMessages reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// While on, Sleep advances the kit's millisecond clock by the time asked
// instead of waiting, so a long play runs in seconds.
void UseVirtualClock(bool on);

// Called at the start of every PumpWindowMessages, before the queued events
// are read: the place where a test pushes the events of the next frame.
void SetFrameHook(std::function<void()> hook);

// The back buffer as last drawn, 0xRRGGBB.
std::uint32_t ReadBackBufferPixel(int x, int y);
bool SaveBackBufferPng(const char* path);
// The whole back buffer, row by row, 0xRRGGBB; empty when the kit is down.
std::vector<std::uint32_t> ReadBackBuffer();
// The same into a buffer the caller keeps, so that reading every frame does
// not allocate; the buffer is emptied when the kit is down.
void ReadBackBuffer(std::vector<std::uint32_t>& pixels);

// The window's caption as shown, UTF-8.
std::string WindowCaption();

// Real SDL events pushed into the queue; coordinates are 800 x 600 screen
// coordinates.
void PushMouseMotion(int x, int y);
void PushMouseButton(int button, bool down, int x, int y);   // button: MOUSE_LEFT or MOUSE_RIGHT
void PushWindowClose();

// What the kit holds at the moment, for tests and benchmarks.
struct KitUsage {
    std::size_t pictureBytes = 0;          // the pixels of every texture pictures hold, 4 bytes each
    std::size_t decodedPictureBytes = 0;   // the distinct picture files in use, decoded, 4 bytes a pixel
    int pictureFiles = 0;                  // distinct picture files in use
    int pictureHandles = 0;
    int soundHandles = 0;
};
KitUsage ReadKitUsage();

}  // namespace headless
