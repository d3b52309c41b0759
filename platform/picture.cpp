// Loading and drawing pictures.  Every file is read through the stream table
// and decoded by SDL_image.
#include "platform/picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw_state.h"
#include "platform/handle_payload.h"
#include "platform/kit_context.h"
#include "platform/stream_rwops.h"
#include "shell/kit.h"

namespace kit {

PictureImage::PictureImage(SDL_Texture* withAlpha, SDL_Texture* opaque, int width, int height)
    : withAlpha_(withAlpha), opaque_(opaque), width_(width), height_(height)
{
}

PictureImage::~PictureImage()
{
    if (opaque_ != withAlpha_) SDL_DestroyTexture(opaque_);
    SDL_DestroyTexture(withAlpha_);
}

namespace {

constexpr int kMaxPictures = 32768;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The file decoded into 32-bit ARGB, whatever its own format.
SurfacePtr DecodePicture(const char* shiftJisPath)
{
    SDL_RWops* stream = OpenDataStream(shiftJisPath);
    if (stream == nullptr) return nullptr;
    const SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

template <class PixelVisitor>
void ForEachPixel(SDL_Surface* surface, PixelVisitor visit)
{
    SDL_LockSurface(surface);
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) visit(row[x]);
    }
    SDL_UnlockSurface(surface);
}

bool HasTranslucentPixel(SDL_Surface* argb)
{
    bool translucent = false;
    ForEachPixel(argb, [&](std::uint32_t pixel) { translucent |= (pixel >> 24) != 0xFF; });
    return translucent;
}

std::shared_ptr<const PictureImage> MakeImage(SDL_Surface* argb)
{
    SDL_Renderer* renderer = Kit().renderer;
    SDL_Texture* withAlpha = SDL_CreateTextureFromSurface(renderer, argb);
    if (withAlpha == nullptr) return nullptr;
    SDL_Texture* opaque = withAlpha;
    if (HasTranslucentPixel(argb)) {
        const SurfacePtr copy(SDL_DuplicateSurface(argb));
        if (copy) {
            ForEachPixel(copy.get(), [](std::uint32_t& pixel) { pixel |= 0xFF000000u; });
            opaque = SDL_CreateTextureFromSurface(renderer, copy.get());
        }
        if (opaque == nullptr || !copy) {
            if (opaque != nullptr) SDL_DestroyTexture(opaque);
            SDL_DestroyTexture(withAlpha);
            return nullptr;
        }
    }
    return std::make_shared<const PictureImage>(withAlpha, opaque, argb->w, argb->h);
}

std::shared_ptr<const PictureImage> LoadImage(const char* shiftJisPath)
{
    if (!Kit().initialised) return nullptr;
    const SurfacePtr surface = DecodePicture(shiftJisPath);
    return surface ? MakeImage(surface.get()) : nullptr;
}

int CreatePictureHandle(const std::shared_ptr<const PictureImage>& image, const SDL_Rect& cell)
{
    return CreateHandleFor(Kit().pictureType, std::make_unique<Picture>(Picture{image, cell}));
}

bool GridFits(int cellCount, int columns, int rows, int cellWidth, int cellHeight, const PictureImage& image)
{
    if (cellCount <= 0 || columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) return false;
    return static_cast<long long>(cellCount) <= static_cast<long long>(columns) * rows &&
           static_cast<long long>(columns) * cellWidth <= image.Width() &&
           static_cast<long long>(rows) * cellHeight <= image.Height();
}

}  // namespace

bool StartPictures()
{
    Kit().pictureType = CreateTypeFor<Picture>("Picture", kMaxPictures);
    return Kit().pictureType > 0;
}

void StopPictures()
{
    KitHandle_ReleaseType(Kit().pictureType);
    Kit().pictureType = -1;
}

}  // namespace kit

int LoadPicture(const char* path, int /*notUse3D*/)
{
    const auto image = kit::LoadImage(path);
    if (!image) return -1;
    return kit::CreatePictureHandle(image, SDL_Rect{0, 0, image->Width(), image->Height()});
}

int LoadPictureCells(const char* path, int cellCount, int columns, int rows, int cellWidth, int cellHeight,
                     int* handles, int /*notUse3D*/)
{
    if (handles == nullptr || cellCount <= 0) return -1;
    // A caller that ignores the result draws nothing rather than stale values.
    std::fill(handles, handles + cellCount, -1);
    const auto image = kit::LoadImage(path);
    if (!image || !kit::GridFits(cellCount, columns, rows, cellWidth, cellHeight, *image)) return -1;

    std::vector<int> created;
    for (int index = 0; index < cellCount; ++index) {
        const SDL_Rect cell{(index % columns) * cellWidth, (index / columns) * cellHeight, cellWidth, cellHeight};
        const int handle = kit::CreatePictureHandle(image, cell);
        if (handle < 0) {
            for (const int made : created) DeleteKitHandle(made);
            return -1;
        }
        created.push_back(handle);
    }
    std::copy(created.begin(), created.end(), handles);
    return 0;
}

int DrawPicture(int x, int y, int handle, int transparent)
{
    const kit::KitContext& context = kit::Kit();
    const kit::Picture* picture = kit::LookUp<kit::Picture>(context.pictureType, handle);
    if (picture == nullptr) return -1;
    SDL_Texture* texture = picture->image->Texture(transparent != 0);
    kit::ApplyDrawState(texture, SDL_Color{255, 255, 255, 255});
    const SDL_Rect target{x, y, picture->cell.w, picture->cell.h};
    return SDL_RenderCopy(context.renderer, texture, &picture->cell, &target) == 0 ? 0 : -1;
}

int GetPictureSize(int handle, int* width, int* height)
{
    const kit::Picture* picture = kit::LookUp<kit::Picture>(kit::Kit().pictureType, handle);
    if (picture == nullptr) return -1;
    if (width) *width = picture->cell.w;
    if (height) *height = picture->cell.h;
    return 0;
}
