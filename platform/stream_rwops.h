// Data files the kit loads for the game (pictures, sounds), opened through
// the file layer's stream table so that an archive can serve them, and
// handed to SDL's decoders as an SDL_RWops.
#pragma once

#include <SDL.h>

namespace kit {

// Opens a Shift-JIS path, relative or absolute.  Null when the stream table
// cannot open it.  Closing the SDL_RWops closes the stream.  inArchive, when
// given, tells whether an archive serves the file.
SDL_RWops* OpenDataStream(const char* shiftJisPath, bool* inArchive = nullptr);

}  // namespace kit
