// The table of stream operations that every data read goes through, the
// plain-file set beneath it, and the absolute-path builder the archive lookup
// walks.
#pragma once

#include <cstddef>
#include <cstdint>

// A stream value only the table's operations interpret; 0 is no stream.
using StreamHandle = std::uintptr_t;
// A listing value; all ones (-1) is a failed listing.
using FindHandle = std::intptr_t;

constexpr std::size_t FILE_FIND_NAME_UNITS = 260;

// One entry of a directory or archive listing.
struct FileFindData {
    char16_t name[FILE_FIND_NAME_UNITS];
    int isDirectory;
    std::uint64_t size;
    int creationTime[6];      // local year, month, day, hour, minute, second
    int lastWriteTime[6];
};

struct StreamTable {
    StreamHandle (*Open)(const char16_t* path, int useCache, int blockRead, int async);
    int (*Close)(StreamHandle stream);
    std::int64_t (*Tell)(StreamHandle stream);
    int (*Seek)(StreamHandle stream, std::int64_t offset, int origin);
    std::size_t (*Read)(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream);
    int (*Eof)(StreamHandle stream);
    int (*IsIdle)(StreamHandle stream);
    int (*IsInArchive)(StreamHandle stream);
    int (*ChangeDir)(const char16_t* path);
    int (*GetCurrentDir)(char16_t* buffer);
    int (*GetCurrentDirSized)(char16_t* buffer, std::size_t bytes);
    FindHandle (*FindFirst)(const char16_t* pattern, FileFindData* out);
    int (*FindNext)(FindHandle find, FileFindData* out);
    int (*FindClose)(FindHandle find);
};

constexpr int SEEK_ORIGIN_START = 0;
constexpr int SEEK_ORIGIN_CURRENT = 1;
constexpr int SEEK_ORIGIN_END = 2;

StreamTable* StreamTable_Get();

StreamHandle StreamTable_Open(const char16_t* path, int useCache, int blockRead, int async);
int StreamTable_Close(StreamHandle stream);
std::int64_t StreamTable_Tell(StreamHandle stream);
int StreamTable_Seek(StreamHandle stream, std::int64_t offset, int origin);
std::size_t StreamTable_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream);
int StreamTable_Eof(StreamHandle stream);
int StreamTable_IsIdle(StreamHandle stream);
int StreamTable_IsInArchive(StreamHandle stream);
int StreamTable_ChangeDir(const char16_t* path);
int StreamTable_GetCurrentDir(char16_t* buffer, std::size_t bytes);

// The archive-aware set (implemented in archive/): the table holds it from
// program load and StreamTable_Select writes it again at kit start-up.
// ArchiveFs_GetCurrentDir fills both current-directory slots.
StreamHandle ArchiveFs_Open(const char16_t* path, int useCache, int blockRead, int async);
int ArchiveFs_Close(StreamHandle stream);
std::int64_t ArchiveFs_Tell(StreamHandle stream);
int ArchiveFs_Seek(StreamHandle stream, std::int64_t offset, int origin);
std::size_t ArchiveFs_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream);
int ArchiveFs_Eof(StreamHandle stream);
int ArchiveFs_IsIdle(StreamHandle stream);
int ArchiveFs_IsInArchive(StreamHandle stream);
int ArchiveFs_ChangeDir(const char16_t* path);
int ArchiveFs_GetCurrentDir(char16_t* buffer);
int ArchiveFs_GetCurrentDir(char16_t* buffer, std::size_t bytes);
FindHandle ArchiveFs_FindFirst(const char16_t* pattern, FileFindData* out);
int ArchiveFs_FindNext(FindHandle find, FileFindData* out);
int ArchiveFs_FindClose(FindHandle find);

// Plain files on disk, read only.
struct KitFile;

struct PlainFileRecord {
    int endFlag;                // a read found no whole element left; cleared by every seek
    std::int64_t position;      // always within 0..size, and always the system file's position
    std::int64_t size;          // taken once at open: a file that grows later is read only this far
    int asyncFlag;
    KitFile* file;
};

PlainFileRecord* PlainFile_Open(const char16_t* path, int useCache, int blockRead, int async);
int PlainFile_Close(PlainFileRecord* file);
std::int64_t PlainFile_Tell(PlainFileRecord* file);
int PlainFile_Seek(PlainFileRecord* file, std::int64_t offset, int origin);
std::size_t PlainFile_Read(void* buffer, std::size_t elementSize, std::size_t count, PlainFileRecord* file);
int PlainFile_Eof(PlainFileRecord* file);
int PlainFile_IsIdle(PlainFileRecord* file);
FindHandle PlainFile_FindFirst(const char16_t* pattern, FileFindData* out);
int PlainFile_FindNext(FindHandle find, FileFindData* out);
int PlainFile_FindClose(FindHandle find);

// Absolute form of a path; see full_path.cpp for the rules.  Always 0.
int ToFullPath(const char16_t* path, char16_t* out, std::size_t outBytes, const char16_t* currentDir);
int ToFullPathChar(const char* path, char* out, std::size_t outBytes, const char* currentDir);
