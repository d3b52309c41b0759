/*
 * Keeps the blend alpha and tint in the shared kit context and applies them to textures.
 * SetBlendMode and SetDrawTint write that state, ApplyDrawState reads it just before a texture is
 * copied, and ResetDrawState restores the defaults.
 */
#include "platform/draw_state.h"

#include <algorithm>

#include "platform/kit_context.h"
#include "shell/kit.h"

namespace kit {
namespace {

Uint8 ToChannel(int value)
{
    return static_cast<Uint8>(std::clamp(value, 0, 255));
}

Uint8 Modulate(Uint8 a, Uint8 b)
{
    // Scales one channel by another as fractions of 255: a channel of 200 under a tint of 128
    // gives 200*128/255 = 100, and a tint of 255 leaves the channel unchanged.
    return static_cast<Uint8>(a * b / 255);
}

}  // namespace

void ApplyDrawState(SDL_Texture* texture, SDL_Color colour)
{
    const DrawState& draw = Kit().draw;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, Modulate(colour.r, draw.tint.r), Modulate(colour.g, draw.tint.g),
                           Modulate(colour.b, draw.tint.b));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(draw.blendAlpha));
}

void ResetDrawState()
{
    Kit().draw = DrawState{};
}

}  // namespace kit

int SetBlendMode(int mode, int param)
{
    kit::DrawState& draw = kit::Kit().draw;
    switch (mode) {
    case BLEND_NONE:
        draw.blendAlpha = 255;
        return 0;
    case BLEND_ALPHA:
        // The parameter is clamped, so 300 gives fully opaque and -5 gives fully transparent.
        draw.blendAlpha = kit::ToChannel(param);
        return 0;
    default:
        // Any other mode leaves the state unchanged.
        return -1;
    }
}

int SetDrawTint(int red, int green, int blue)
{
    kit::Kit().draw.tint = SDL_Color{kit::ToChannel(red), kit::ToChannel(green), kit::ToChannel(blue), 255};
    return 0;
}

unsigned MakeColor(int red, int green, int blue)
{
    // Packs the colour as 0xRRGGBB with each channel clamped to 0..255. DrawLines unpacks it with
    // shifts of 16, 8 and 0.
    return (static_cast<unsigned>(kit::ToChannel(red)) << 16) | (static_cast<unsigned>(kit::ToChannel(green)) << 8) |
           static_cast<unsigned>(kit::ToChannel(blue));
}
