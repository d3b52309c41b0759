// Loading and drawing pictures.  Every file is read through the stream table
// and decoded by SDL_image, once while handles onto it live.
#include "platform/picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_state.h"
#include "platform/handle_payload.h"
#include "platform/kit_context.h"
#include "platform/stream_rwops.h"
#include "shell/kit.h"

namespace kit {
namespace {

constexpr int kMaxPictures = 32768;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The texture's colours with every alpha 255.  The texture is multiplied
// onto a target cleared to opaque white: the multiplying blend keeps each
// colour as it is (c x 255 / 255) and leaves the target's alpha alone.
SDL_Texture* MakeOpaqueCopy(SDL_Texture* source, int width, int height)
{
    SDL_Renderer* renderer = Kit().renderer;
    SDL_Texture* opaque =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (opaque == nullptr) return nullptr;
    // The copy is made in the middle of a frame: what the frame draws into
    // stays as it was.
    SDL_Texture* const drawTarget = SDL_GetRenderTarget(renderer);
    Uint8 red = 0, green = 0, blue = 0, alpha = 0;
    SDL_GetRenderDrawColor(renderer, &red, &green, &blue, &alpha);
    const bool copied = SDL_SetRenderTarget(renderer, opaque) == 0 &&
                        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255) == 0 &&
                        SDL_RenderClear(renderer) == 0 &&
                        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_MOD) == 0 &&
                        SDL_SetTextureColorMod(source, 255, 255, 255) == 0 &&
                        SDL_SetTextureAlphaMod(source, 255) == 0 &&
                        SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, drawTarget);
    SDL_SetRenderDrawColor(renderer, red, green, blue, alpha);
    if (!copied) {
        SDL_DestroyTexture(opaque);
        return nullptr;
    }
    return opaque;
}

}  // namespace

PictureImage::PictureImage(SDL_Texture* withAlpha, bool translucent, int width, int height)
    : withAlpha_(withAlpha), opaque_(translucent ? nullptr : withAlpha), width_(width), height_(height)
{
}

PictureImage::~PictureImage()
{
    if (opaque_ != nullptr && opaque_ != withAlpha_) SDL_DestroyTexture(opaque_);
    SDL_DestroyTexture(withAlpha_);
}

SDL_Texture* PictureImage::Texture(bool transparent)
{
    if (transparent) return withAlpha_;
    if (opaque_ == nullptr) opaque_ = MakeOpaqueCopy(withAlpha_, width_, height_);
    return opaque_;
}

std::size_t PictureImage::TextureBytes() const
{
    const std::size_t textures = (opaque_ != nullptr && opaque_ != withAlpha_) ? 2 : 1;
    return textures * static_cast<std::size_t>(width_) * height_ * 4;
}

namespace {

// The file decoded into 32-bit ARGB, whatever its own format.  Closes the
// stream.
SurfacePtr DecodePicture(SDL_RWops* stream)
{
    const SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

bool HasTranslucentPixel(SDL_Surface* argb)
{
    SDL_LockSurface(argb);
    const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
    bool translucent = false;
    for (int y = 0; y < argb->h && !translucent; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) translucent |= (row[x] >> 24) != 0xFF;
    }
    SDL_UnlockSurface(argb);
    return translucent;
}

std::unique_ptr<PictureImage> MakeImage(SDL_Surface* argb)
{
    SDL_Texture* withAlpha = SDL_CreateTextureFromSurface(Kit().renderer, argb);
    if (withAlpha == nullptr) return nullptr;
    return std::make_unique<PictureImage>(withAlpha, HasTranslucentPixel(argb), argb->w, argb->h);
}

// The image of the file: the one its live handles share, or decoded now.
std::shared_ptr<PictureImage> LoadImage(const char* shiftJisPath)
{
    KitContext& context = Kit();
    if (!context.initialised || !context.pictureCache) return nullptr;
    // Opened even when the image is known: the file layer decides which
    // file the path names, and a file that is gone loads nothing.
    bool inArchive = false;
    SDL_RWops* stream = OpenDataStream(shiftJisPath, &inArchive);
    if (stream == nullptr) return nullptr;
    const std::u16string key = PictureCache::KeyOf(shiftJisPath, inArchive);
    if (std::shared_ptr<PictureImage> known = context.pictureCache->Find(key)) {
        SDL_RWclose(stream);
        return known;
    }
    const SurfacePtr surface = DecodePicture(stream);
    std::unique_ptr<PictureImage> image = surface ? MakeImage(surface.get()) : nullptr;
    if (!image) return nullptr;
    return context.pictureCache->Keep(key, std::move(image));
}

int CreatePictureHandle(const std::shared_ptr<PictureImage>& image, const SDL_Rect& cell)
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

PictureUsage ReadPictureUsage()
{
    const KitContext& context = Kit();
    return context.pictureCache ? context.pictureCache->Usage() : PictureUsage{};
}

bool StartPictures()
{
    KitContext& context = Kit();
    context.pictureCache = std::make_unique<PictureCache>();
    context.pictureType = CreateTypeFor<Picture>("Picture", kMaxPictures);
    return context.pictureType > 0;
}

void StopPictures()
{
    KitContext& context = Kit();
    // The handles first: their images leave the cache as they go.
    KitHandle_ReleaseType(context.pictureType);
    context.pictureType = -1;
    context.pictureCache.reset();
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
    kit::Picture* picture = kit::LookUp<kit::Picture>(context.pictureType, handle);
    if (picture == nullptr) return -1;
    SDL_Texture* texture = picture->image->Texture(transparent != 0);
    if (texture == nullptr) return -1;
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
