// Picture handles: a decoded picture as textures of the renderer, or one
// cell of it.
#pragma once

#include <SDL.h>

#include <memory>

namespace kit {

// One decoded file.  Drawing "opaque" must ignore the alpha channel even
// under a blend alpha, which SDL's blend modes cannot express, so a picture
// with translucent pixels keeps a second texture whose alpha is all 255.
class PictureImage {
public:
    PictureImage(SDL_Texture* withAlpha, SDL_Texture* opaque, int width, int height);
    ~PictureImage();
    PictureImage(const PictureImage&) = delete;
    PictureImage& operator=(const PictureImage&) = delete;

    SDL_Texture* Texture(bool transparent) const { return transparent ? withAlpha_ : opaque_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    SDL_Texture* withAlpha_;
    SDL_Texture* opaque_;
    int width_;
    int height_;
};

// What a picture handle holds: the image, shared by the cells of one file,
// and the rectangle of it the handle draws.
struct Picture {
    std::shared_ptr<const PictureImage> image;
    SDL_Rect cell;
};

bool StartPictures();
void StopPictures();

}  // namespace kit
