// The temporary game folder that the file-reading fuzz targets make their
// working directory: each input is written to a file in it and read back
// through the game's own readers, exactly as it would be read from disk.
#pragma once

#include <filesystem>

#include "tests/support/temp_dir.h"

// One folder for the whole run, removed when the fuzzer exits normally.
inline const TempGameDir& TheFuzzGameDir()
{
    static const TempGameDir dir(GameFolder::EmptySave);
    [[maybe_unused]] static const bool eventFolderMade =
        std::filesystem::create_directories(dir.Root() / "Data" / "Event");
    return dir;
}
