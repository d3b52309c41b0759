// One open archive: its header, its decoded head block, its key, and the
// archive file or memory image its file data are read from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/archive_format.h"
#include "archive/archive_key.h"

struct PlainFileRecord;

constexpr std::size_t ARCHIVE_PATH_UNITS = 1024;
constexpr std::size_t ARCHIVE_FILE_KEY_BUFFER = 2048;

// A record with no archive file handle and no image is clear; opening
// requires a clear record.  The record holds no pointer into itself, so an
// open record may be copied whole to another place.
struct ArchiveRecord {
    ArchiveHeader header;
    int codePage;
    PlainFileRecord* file;              // streamed way
    std::uint8_t* image;                // loaded and in-memory ways
    std::uint8_t* headBlock;
    std::uint64_t fileTable;
    std::uint64_t dirTable;
    std::uint64_t currentDir;           // offset in the directory table
    char16_t path[ARCHIVE_PATH_UNITS];
    std::uint8_t noScramble;
    ArchiveKey key;
    char keyString[ARCHIVE_KEY_STRING_MAX + 1];
    std::uint64_t keyStringLength;
    int memory;
    int callerMemory;
    std::uint64_t imageSize;
    int ownCopy;
    int leftScrambled;
    int loading;
    PlainFileRecord* loader;
    std::uint64_t fileSize;             // archive file size (streamed), bounds every file's bytes
};

int Archive_InitRecord(ArchiveRecord* record);
int Archive_OpenStreamed(ArchiveRecord* record, const char16_t* path, const char* keyString);
// Reads the whole file; loading is synchronous here, so doNotWait only
// keeps the signature callers expect.
int Archive_OpenLoaded(ArchiveRecord* record, const char16_t* path, const char* keyString, int doNotWait);
int Archive_OpenInMemory(ArchiveRecord* record, void* image, int imageSize, int copy, int leaveScrambled,
                         const char* keyString, const char16_t* path);
int Archive_Close(ArchiveRecord* record);
int Archive_Release(ArchiveRecord* record);
int Archive_WaitLoad(ArchiveRecord* record);
int Archive_ScrambleImage(ArchiveRecord* record, std::uint64_t dirOffset, char* workBuffer);
const std::uint8_t* Archive_MemoryImage(ArchiveRecord* record);
// The path is in the given code page and ends at its first zero unit of
// that code page; it is converted into the archive's when the two differ.
int Archive_QueryFile(ArchiveRecord* record, int codePage, const char* path, int* position, int* size);

// The head block with its table positions, for the checked accessors.
ArchiveHeadBlock Archive_HeadBlock(const ArchiveRecord& record);

// Builds the FileKeyString of a file into a 2048-byte buffer and returns
// its length: key string, the file's upper-case name, then the names of the
// directories above it up to (not including) the root.
std::size_t Archive_BuildFileKeyString(const ArchiveRecord& record, const ArchiveDirRecord& dir,
                                       const ArchiveFileEntry& entry, char* buffer);

// Where a file's stored bytes begin in the archive file or image; false
// when they do not lie wholly inside it.
bool Archive_StoredRange(const ArchiveRecord& record, const ArchiveFileEntry& entry, std::uint64_t length,
                         std::uint64_t* start);
