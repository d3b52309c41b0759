// The state of the platform kit shared by its parts (window, pictures, text,
// sound, mouse).  Only platform/ sees it; the game reaches the kit through
// shell/kit.h alone.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/picture_cache.h"
#include "platform/text_cache.h"

namespace kit {

constexpr int kDefaultScreenWidth = 800;
constexpr int kDefaultScreenHeight = 600;
constexpr int kMixerChannels = 256;

// Settings the game makes before InitializeKit; they outlive a shutdown.
struct KitSettings {
    bool logFile = true;
    bool windowed = true;
    int screenWidth = kDefaultScreenWidth;
    int screenHeight = kDefaultScreenHeight;
    std::string captionUtf8;
};

// How every later picture and text draw is coloured.
struct DrawState {
    int blendAlpha = 255;       // 255 while no alpha blend is set
    SDL_Color tint = {255, 255, 255, 255};
};

struct MouseState {
    int heldButtons = 0;        // from the button events read so far
    int pressedThisPump = 0;    // pressed during the last pump, even if released again
    int x = 0;
    int y = 0;
};

// Test controls (platform/headless.h); they outlive a shutdown.
struct HeadlessState {
    bool virtualClock = false;
    std::uint64_t virtualMilliseconds = 0;
    std::function<void()> frameHook;
};

struct KitContext {
    KitSettings settings;
    HeadlessState headless;

    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    bool windowClosed = false;
    std::uint64_t startTicks = 0;

    bool audioOpen = false;
    // Bumped every time a voice starts on a channel, so a sound can tell
    // whether a channel it started is still its own.
    std::array<std::uint64_t, kMixerChannels> channelSerial{};
    std::uint64_t nextVoiceSerial = 1;

    std::unique_ptr<TextCache> textCache;
    std::unique_ptr<PictureCache> pictureCache;

    int pictureType = -1;
    int fontType = -1;
    int soundType = -1;

    DrawState draw;
    MouseState mouse;

    // Restored at shutdown, as the stream table reported it at start-up.
    std::u16string startDirectory;
};

KitContext& Kit();

// The rectangle the back buffer fills in an area of the given size: the
// largest one with the screen's aspect ratio, centred.
SDL_Rect FitScreenInto(int areaWidth, int areaHeight);

}  // namespace kit
