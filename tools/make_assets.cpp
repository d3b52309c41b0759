// make_assets: writes the generated part of the game's data set (pictures
// and sounds) into a data folder.
//
//   make_assets <data folder> <label font>
//
// Every byte is made here; nothing is read but the font used for labels.
// Exits non-zero when any file could not be made.
#include "asset_output.h"
#include "canvas.h"
#include "picture_set.h"
#include "sound_set.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_assets <data folder> <label font>\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make_assets: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    int status = 0;
    {
        FontCache fonts(argv[2]);
        if (fonts.At(14) == nullptr) {
            status = 1;
        } else {
            AssetOutput out(argv[1]);
            MakeScreenPictures(out, fonts);
            MakeFieldPictures(out, fonts);
            MakeWorldPictures(out, fonts);
            MakeInterfaceSounds(out);
            MakeSoundEffects(out);
            MakeMusic(out);
            std::printf("make_assets: %d files written to %s\n", out.Written(), argv[1]);
            if (out.Failures() != 0) {
                std::fprintf(stderr, "make_assets: %d files could not be made\n", out.Failures());
                status = 1;
            }
        }
    }
    TTF_Quit();
    return status;
}
