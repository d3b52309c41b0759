// The window-message pump and the input state it keeps: the mouse as the
// game reads it, the closed window, the keyboard snapshot.
#include "platform/window_messages.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/kit_context.h"
#include "shell/kit.h"

namespace kit {
namespace {

SDL_Rect WindowArea()
{
    int width = 0;
    int height = 0;
    if (Kit().window) SDL_GetWindowSize(Kit().window, &width, &height);
    // The window's size counts as 0 by 0 when there is no window.
    return FitScreenInto(width, height);
}

int ButtonBit(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    // Other buttons map to 0, so they change no bit.
    default: return 0;
    }
}

void MoveMouse(int windowX, int windowY)
{
    const SDL_Point screen = WindowToScreen(windowX, windowY);
    Kit().mouse.x = screen.x;
    Kit().mouse.y = screen.y;
}

void HandleEvent(const SDL_Event& event)
{
    MouseState& mouse = Kit().mouse;
    switch (event.type) {
    case SDL_QUIT:
        // windowClosed is never cleared here, so once closed every later pump reports it.
        Kit().windowClosed = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Kit().windowClosed = true;
        break;
    case SDL_MOUSEMOTION:
        MoveMouse(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        MoveMouse(event.button.x, event.button.y);
        mouse.heldButtons |= ButtonBit(event.button.button);
        mouse.pressedThisPump |= ButtonBit(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        MoveMouse(event.button.x, event.button.y);
        // Clears only heldButtons; pressedThisPump keeps the press until the next pump resets it.
        mouse.heldButtons &= ~ButtonBit(event.button.button);
        break;
    default:
        break;
    }
}

}  // namespace

SDL_Point WindowToScreen(int windowX, int windowY)
{
    const SDL_Rect area = WindowArea();
    const KitSettings& settings = Kit().settings;
    // Removes the area's offset and rescales: for an area at x 80 and 640 wide over a 320-wide
    // screen, window x 400 gives (400 - 80) * 320 / 640 = 160.
    return SDL_Point{(windowX - area.x) * settings.screenWidth / area.w,
                     (windowY - area.y) * settings.screenHeight / area.h};
}

SDL_Point ScreenToWindow(int screenX, int screenY)
{
    const SDL_Rect area = WindowArea();
    const KitSettings& settings = Kit().settings;
    // The inverse of WindowToScreen: screen x 160 in that area gives 80 + 160 * 640 / 320 = 400.
    return SDL_Point{area.x + screenX * area.w / settings.screenWidth,
                     area.y + screenY * area.h / settings.screenHeight};
}

}  // namespace kit

int PumpWindowMessages()
{
    kit::KitContext& context = kit::Kit();
    // -1 before the kit is initialised; otherwise 1 once the window was closed, else 0.
    if (!context.initialised) return -1;
    // Copied first: the hook may replace itself.
    if (const std::function<void()> hook = context.headless.frameHook) hook();
    // Cleared before polling so it holds only the presses of this pump.
    context.mouse.pressedThisPump = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) kit::HandleEvent(event);
    return context.windowClosed ? 1 : 0;
}

int SnapshotKeyboard(char* keys256)
{
    if (keys256 == nullptr) return -1;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    std::memset(keys256, 0, 256);
    // The buffer is zeroed first so keys past SDL's count read as up; at most 256 states are
    // copied, indexed as SDL gives them.
    if (state != nullptr) std::memcpy(keys256, state, static_cast<std::size_t>(std::clamp(count, 0, 256)));
    return 0;
}

int GetMouseButtons()
{
    // A press shows for the frame it happened in even when the release came
    // in the same pump, so a quick click is never lost.
    const kit::MouseState& mouse = kit::Kit().mouse;
    return mouse.heldButtons | mouse.pressedThisPump;
}

int GetMousePosition(int* x, int* y)
{
    const kit::MouseState& mouse = kit::Kit().mouse;
    // Either pointer may be null to skip that coordinate.
    if (x) *x = mouse.x;
    if (y) *y = mouse.y;
    return 0;
}
