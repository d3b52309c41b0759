// The archive-aware stream set: installed in the stream table so that a data
// file is served from the archive beside its folder when one holds it, and
// from the plain file otherwise.  Initialisation, the key string and
// StreamTable_Select are declared in shell/kit.h; the fourteen table
// operations in shell/stream_table.h.
//
// Where archives are looked for: the path is made absolute and upper-cased,
// and each directory on it below the game's working directory, root-most
// first, is tried as "<directory>.DXA" lying beside that directory.  Only the
// first archive found is consulted.  Directories at or above the working
// directory are never tried, so an archive placed in a parent folder cannot
// take over the game's data.  Where a path ends up is what counts: a
// relative path, an absolute one and one that leaves the working directory
// through ".." and comes back in all find the same archives, whichever of
// "\" and "/" they separate their components with.
#pragma once

#include <cstddef>
#include <string_view>

#include "shell/kit.h"
#include "shell/stream_table.h"

constexpr int ARCHIVE_FS_OPEN_FILE_MAX = 32768;
constexpr int ARCHIVE_FS_ARCHIVE_MAX = 4096;
constexpr std::size_t ARCHIVE_FS_IN_ARCHIVE_PATH_BYTES = 1536;

// Closes every archive no stream or listing uses.
void ArchiveFs_PurgeUnused();
// The archive table slot of the archive file (opened now, or found open),
// with its use count raised; -1 when it cannot be opened.  archivePath is
// the upper-case candidate the slot is known by; diskPath, when given, is
// the same file spelt as the game's path spells it, tried on disk first.
int ArchiveFs_OpenArchive(const char16_t* archivePath, int slotHint, const char16_t* diskPath = nullptr);
// The rest of a path inside the archive that serves it, in the archive's
// name code page.  Its length is carried, because the characters of a wide
// code page hold zero bytes; a zero unit follows it all the same.
struct ArchiveInArchivePath {
    char bytes[ARCHIVE_FS_IN_ARCHIVE_PATH_BYTES];
    std::size_t length;

    std::string_view View() const { return {bytes, length}; }
};

// 0 with the slot of the archive that stands for one of the path's
// directories and the rest of the path in that archive's name code page;
// -1 when no archive does.
int ArchiveFs_MapPath(const char16_t* path, int* slot, ArchiveInArchivePath* inArchivePath);
