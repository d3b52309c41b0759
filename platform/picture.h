// Picture handles: a decoded picture as textures of the renderer, or one
// cell of it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace kit {

// One decoded file, shared by every handle loaded from it while any of them
// lives.  Drawing "opaque" must ignore the alpha channel even under a blend
// alpha, which SDL's blend modes cannot express, so a picture with
// translucent pixels gets a second texture whose alpha is all 255, made the
// first time it is drawn opaque: most pictures never are.
class PictureImage {
public:
    // Takes the texture.  translucent: some pixel's alpha is below 255.
    PictureImage(SDL_Texture* withAlpha, bool translucent, int width, int height);
    ~PictureImage();
    PictureImage(const PictureImage&) = delete;
    PictureImage& operator=(const PictureImage&) = delete;

    // The texture of a draw with or without the alpha channel; null when the
    // opaque one cannot be made.
    SDL_Texture* Texture(bool transparent);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels of the textures made so far, 4 bytes each.
    std::size_t TextureBytes() const;

private:
    SDL_Texture* withAlpha_;
    // withAlpha_ itself when no pixel is translucent; null until needed.
    SDL_Texture* opaque_;
    int width_;
    int height_;
};

// What a picture handle holds: the image, shared by the cells of one file
// and by every load of it, and the rectangle of it the handle draws.
struct Picture {
    std::shared_ptr<PictureImage> image;
    SDL_Rect cell;
};

// What the pictures hold now.
struct PictureUsage {
    std::size_t textureBytes = 0;    // every texture, 4 bytes a pixel
    std::size_t decodedBytes = 0;    // each distinct file in use once, 4 bytes a pixel
    int files = 0;
};
PictureUsage ReadPictureUsage();

bool StartPictures();
void StopPictures();

}  // namespace kit
