// Pictures that are loaded again at every play start (or every entry of a
// scene) are released first, so that memory does not grow with every play.
#pragma once

#include "shell/kit.h"

inline void ReleasePicture(int& handle)
{
    if (handle > 0) {
        DeleteKitHandle(handle);
    }
    handle = -1;
}

inline int ReloadPicture(int& handle, const char* path)
{
    ReleasePicture(handle);
    handle = LoadPicture(path, 0);
    return handle;
}
