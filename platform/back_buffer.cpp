// The back buffer: a render-target texture of the screen's size that keeps
// what is drawn until it is cleared.  Presenting copies it into the window,
// scaled to fit whatever size the window has.
#include "platform/kit_context.h"
#include "shell/kit.h"

namespace {

constexpr int kBackBufferTarget = -2;

}  // namespace

int SelectDrawTarget(int target)
{
    const kit::KitContext& context = kit::Kit();
    if (!context.initialised || target != kBackBufferTarget) return -1;
    return SDL_SetRenderTarget(context.renderer, context.backBuffer) == 0 ? 0 : -1;
}

int ClearBackBuffer()
{
    const kit::KitContext& context = kit::Kit();
    if (!context.initialised) return -1;
    SDL_SetRenderDrawColor(context.renderer, 0, 0, 0, 255);
    return SDL_RenderClear(context.renderer) == 0 ? 0 : -1;
}

int PresentBackBuffer()
{
    const kit::KitContext& context = kit::Kit();
    if (!context.initialised) return -1;
    SDL_Renderer* renderer = context.renderer;
    if (SDL_SetRenderTarget(renderer, nullptr) != 0) return -1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect area = kit::FitScreenInto(width, height);
    SDL_SetTextureBlendMode(context.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(context.backBuffer, 255, 255, 255);
    SDL_SetTextureAlphaMod(context.backBuffer, 255);
    const int copied = SDL_RenderCopy(renderer, context.backBuffer, nullptr, &area);
    SDL_RenderPresent(renderer);
    const int restored = SDL_SetRenderTarget(renderer, context.backBuffer);
    return copied == 0 && restored == 0 ? 0 : -1;
}
