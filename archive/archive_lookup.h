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
int Archive_SplitPath(const ArchiveRecord& archive, std::string_view path, char* name, std::size_t nameSize,
                      char* dir, std::size_t dirSize);

// A listing inside an archive.
struct ArchiveFindRecord {
    ArchiveRecord* archive;
    char pattern[1536];
    std::uint64_t dirOffset;
    std::int64_t nextIndex;
};

// Returns the listing (to free with delete) with its first entry in out, or
// null when nothing matches.
ArchiveFindRecord* Archive_FindFirst(ArchiveRecord* archive, std::string_view pattern, FileFindData* out);
int Archive_FindNext(ArchiveFindRecord* find, FileFindData* out);
int Archive_MatchWildcard(const ArchiveRecord& archive, std::string_view name, std::string_view pattern);
