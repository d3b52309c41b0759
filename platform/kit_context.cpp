// The kit's one state record, and what every part of it shares.
#include "platform/kit_context.h"

#include <algorithm>

#include "shell/kit.h"

namespace kit {

KitContext& Kit()
{
    static KitContext context;
    return context;
}

SDL_Rect FitScreenInto(int areaWidth, int areaHeight)
{
    const KitSettings& settings = Kit().settings;
    const int screenWidth = settings.screenWidth;
    const int screenHeight = settings.screenHeight;
    if (areaWidth <= 0 || areaHeight <= 0) return SDL_Rect{0, 0, screenWidth, screenHeight};
    // Compare the aspect ratios in integers so that an area of exactly the
    // screen's size maps one to one.
    SDL_Rect fitted;
    if (static_cast<long long>(areaWidth) * screenHeight <= static_cast<long long>(areaHeight) * screenWidth) {
        fitted.w = areaWidth;
        fitted.h = static_cast<int>(static_cast<long long>(areaWidth) * screenHeight / screenWidth);
    } else {
        fitted.h = areaHeight;
        fitted.w = static_cast<int>(static_cast<long long>(areaHeight) * screenWidth / screenHeight);
    }
    fitted.w = std::max(fitted.w, 1);
    fitted.h = std::max(fitted.h, 1);
    fitted.x = (areaWidth - fitted.w) / 2;
    fitted.y = (areaHeight - fitted.h) / 2;
    return fitted;
}

}  // namespace kit

int DeleteKitHandle(int handle)
{
    const kit::KitContext& context = kit::Kit();
    // Only the kit's own kinds: a data-file handle is the file layer's.
    for (const int type : {context.pictureType, context.fontType, context.soundType}) {
        if (type > 0 && KitHandle_Get(type, handle) != nullptr) return KitHandle_Delete(handle);
    }
    return -1;
}
