// Finding directories and files inside an open archive by their in-archive
// paths, and listing a directory's entries.  Paths are in the archive's
// name code page, read character by character, so a double-byte character
// whose second byte is 0x5C is never taken for a separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/archive_record.h"

struct FileFindData;

constexpr std::size_t ARCHIVE_SEARCH_NAME_BYTES = 1024;

// One path component prepared for comparison with the name records.
struct ArchiveSearchRecord {
    char name[ARCHIVE_SEARCH_NAME_BYTES];   // upper-case, NUL-padded to NameUnits * 4
    std::uint16_t NameSum;
    std::uint16_t NameUnits;
};

// 0 with the record of the text's first component and that component's
// length in bytes; -1 when the component is too long for a record (it then
// matches nothing).
int Archive_MakeSearchRecord(const ArchiveRecord& archive, std::string_view text, ArchiveSearchRecord* out,
                             std::size_t* length);
bool Archive_NameMatches(const ArchiveNameRecord& name, const ArchiveSearchRecord& search);
int Archive_FindSubDir(ArchiveRecord* archive, const ArchiveSearchRecord& search);
int Archive_WalkDirectory(ArchiveRecord* archive, std::string_view path, ArchiveSearchRecord* failed,
                          bool* failedWasLast = nullptr);
// The first file (not directory) the path names, and the directory holding
// it.  A path whose directories are not all in the archive finds nothing.
bool Archive_FindFileEntry(ArchiveRecord* archive, std::string_view path, ArchiveFileEntry* entry,
                           ArchiveDirRecord* dir);
// The directory part (before the last "\", "/" or ":") and the name part
// (after it) of a path, as views into it; without such a character the name
// part is the whole path.
int Archive_SplitPath(const ArchiveRecord& archive, std::string_view path, std::string_view* name,
                      std::string_view* dir);

constexpr std::size_t ARCHIVE_FIND_PATTERN_BYTES = 1536;

// A listing inside an archive.  The pattern carries its length: in a wide
// code page its characters hold zero bytes.
struct ArchiveFindRecord {
    ArchiveRecord* archive;
    char pattern[ARCHIVE_FIND_PATTERN_BYTES];
    std::size_t patternLength;
    std::uint64_t dirOffset;
    std::int64_t nextIndex;
};

// Returns the listing (to free with delete) with its first entry in out, or
// null when nothing matches.
ArchiveFindRecord* Archive_FindFirst(ArchiveRecord* archive, std::string_view pattern, FileFindData* out);
int Archive_FindNext(ArchiveFindRecord* find, FileFindData* out);
int Archive_MatchWildcard(const ArchiveRecord& archive, std::string_view name, std::string_view pattern);
