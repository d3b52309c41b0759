// Test controls of the kit.
#include "platform/headless.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/kit_context.h"
#include "platform/picture.h"
#include "platform/window_messages.h"
#include "shell/kit.h"

namespace headless {
namespace {

// With no window open this is 0, so events pushed then carry window ID 0.
Uint32 WindowId()
{
    SDL_Window* window = kit::Kit().window;
    return window ? SDL_GetWindowID(window) : 0;
}

// Every value other than MOUSE_RIGHT, unknown ones included, is sent as the left SDL button.
Uint8 SdlButton(int button)
{
    return button == MOUSE_RIGHT ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
}

// Builds the SDL button mask from the buttons the kit has read as held, so motion pushed during a
// drag reports that drag.
Uint32 HeldButtonState()
{
    const int held = kit::Kit().mouse.heldButtons;
    return ((held & MOUSE_LEFT) ? SDL_BUTTON_LMASK : 0) | ((held & MOUSE_RIGHT) ? SDL_BUTTON_RMASK : 0);
}

// Reads a rectangle of the back buffer as 32-bit ARGB.
bool ReadRect(const SDL_Rect& rect, std::uint32_t* pixels)
{
    const kit::KitContext& context = kit::Kit();
    if (!context.initialised) return false;
    // Reads come from the back buffer, not from the window, and the render target is left on the
    // back buffer afterwards.
    SDL_SetRenderTarget(context.renderer, context.backBuffer);
    // The pitch is rect.w values of 4 bytes each, so pixels must hold rect.w * rect.h values.
    return SDL_RenderReadPixels(context.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels,
                                rect.w * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

}  // namespace

void UseVirtualClock(bool on)
{
    kit::HeadlessState& state = kit::Kit().headless;
    // Turning the clock on while it is already on keeps the count that Sleep has built up.
    if (on && !state.virtualClock) {
        // Carry on from the real count, so the clock never runs backwards.
        state.virtualMilliseconds = static_cast<std::uint32_t>(GetMillisecondCount());
    }
    // Once this is off, GetMillisecondCount goes back to SDL's ticks since start-up.
    state.virtualClock = on;
}

void SetFrameHook(std::function<void()> hook)
{
    kit::Kit().headless.frameHook = std::move(hook);
}

std::uint32_t ReadBackBufferPixel(int x, int y)
{
    const kit::KitSettings& settings = kit::Kit().settings;
    // Out-of-range coordinates and failed reads both give 0, the same value as a black pixel.
    if (x < 0 || y < 0 || x >= settings.screenWidth || y >= settings.screenHeight) return 0;
    std::uint32_t pixel = 0;
    return ReadRect(SDL_Rect{x, y, 1, 1}, &pixel) ? pixel & 0xFFFFFFu : 0;
}

std::vector<std::uint32_t> ReadBackBuffer()
{
    std::vector<std::uint32_t> pixels;
    ReadBackBuffer(pixels);
    return pixels;
}

void ReadBackBuffer(std::vector<std::uint32_t>& pixels)
{
    const kit::KitSettings& settings = kit::Kit().settings;
    // The count is computed in size_t, so 800 x 600 gives 480000 values; resizing to the same size
    // each frame keeps the buffer's storage.
    pixels.resize(static_cast<std::size_t>(settings.screenWidth) * settings.screenHeight);
    if (!ReadRect(SDL_Rect{0, 0, settings.screenWidth, settings.screenHeight}, pixels.data())) {
        // Empty on failure, which is how callers tell that the kit is down; the capacity is kept.
        pixels.clear();
        return;
    }
    // Indexed rather than iterated: tests read the whole screen every frame,
    // and unoptimised builds pay for every iterator call.
    std::uint32_t* const data = pixels.data();
    const std::size_t count = pixels.size();
    // Drops the alpha byte, so each value is 0xRRGGBB.
    for (std::size_t i = 0; i < count; ++i) data[i] &= 0xFFFFFFu;
}

bool SaveBackBufferPng(const char* path)
{
    const kit::KitSettings& settings = kit::Kit().settings;
    std::vector<std::uint32_t> pixels = ReadBackBuffer();
    // The screen is read even when path is null; only then is the null path rejected.
    if (pixels.empty() || path == nullptr) return false;
    // ReadBackBuffer cleared every alpha byte, so without this line every pixel would be saved
    // with alpha 0.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    // The surface borrows the vector's pixels with a pitch of 4 bytes a pixel, so it is freed
    // before pixels goes out of scope.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), settings.screenWidth, settings.screenHeight, 32,
                                           settings.screenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    const bool saved = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::string WindowCaption()
{
    SDL_Window* window = kit::Kit().window;
    return window ? SDL_GetWindowTitle(window) : std::string();
}

void PushMouseMotion(int x, int y)
{
    // Screen coordinates become window coordinates, so a scaled window gets scaled positions.
    const SDL_Point at = kit::ScreenToWindow(x, y);
    const SDL_Point from = kit::ScreenToWindow(kit::Kit().mouse.x, kit::Kit().mouse.y);
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.state = HeldButtonState();
    event.motion.x = at.x;
    event.motion.y = at.y;
    // Relative motion is measured from the kit's last read mouse position: from (100, 100) to
    // (110, 90) gives +10 and -10 before scaling.
    event.motion.xrel = at.x - from.x;
    event.motion.yrel = at.y - from.y;
    SDL_PushEvent(&event);
}

void PushMouseButton(int button, bool down, int x, int y)
{
    const SDL_Point at = kit::ScreenToWindow(x, y);
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Every pushed press counts as a single click.
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void PushWindowClose()
{
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

KitUsage ReadKitUsage()
{
    const kit::KitContext& context = kit::Kit();
    const kit::PictureUsage pictures = kit::ReadPictureUsage();
    KitUsage usage;
    usage.pictureBytes = pictures.textureBytes;
    usage.decodedPictureBytes = pictures.decodedBytes;
    usage.pictureFiles = pictures.files;
    // Negative counts are reported as zero.
    usage.pictureHandles = std::max(KitHandle_Count(context.pictureType), 0);
    usage.soundHandles = std::max(KitHandle_Count(context.soundType), 0);
    return usage;
}

}  // namespace headless
