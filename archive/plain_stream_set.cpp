// Stand-in for the archive-aware set until the archive reader exists: every
// path is served from the plain file, and the key string is accepted but
// not kept (no archive is ever opened with it).
#include <algorithm>

#include "archive/archive_fs.h"

namespace {

constexpr std::size_t kCurrentDirUnits = 1024;

// Records only whether Initialize has run; nothing else in this file reads it.
bool g_initialized = false;

PlainFileRecord* AsPlainFile(StreamHandle stream)
{
    return reinterpret_cast<PlainFileRecord*>(stream);
}

}  // namespace

// Returns -1 when already initialized, so a second call without Terminate fails. Terminate
// likewise fails when nothing is initialized.
int ArchiveFs_Initialize()
{
    if (g_initialized) return -1;
    g_initialized = true;
    return 0;
}

int ArchiveFs_Terminate()
{
    if (!g_initialized) return -1;
    g_initialized = false;
    return 0;
}

int ArchiveFs_UseKeyString(const char* /*keyString*/)
{
    return 0;
}

// Fills the shell's stream table with this file's functions. GetCurrentDir is overloaded and fills
// two slots, and each slot's function-pointer type picks the overload that matches it.
int StreamTable_Select()
{
    *StreamTable_Get() = StreamTable{
        ArchiveFs_Open,
        ArchiveFs_Close,
        ArchiveFs_Tell,
        ArchiveFs_Seek,
        ArchiveFs_Read,
        ArchiveFs_Eof,
        ArchiveFs_IsIdle,
        ArchiveFs_IsInArchive,
        ArchiveFs_ChangeDir,
        ArchiveFs_GetCurrentDir,
        ArchiveFs_GetCurrentDir,
        ArchiveFs_FindFirst,
        ArchiveFs_FindNext,
        ArchiveFs_FindClose,
    };
    return 0;
}

StreamHandle ArchiveFs_Open(const char16_t* path, int useCache, int blockRead, int async)
{
    // The plain file record pointer is carried as the opaque handle, and AsPlainFile turns it
    // back.
    return reinterpret_cast<StreamHandle>(PlainFile_Open(path, useCache, blockRead, async));
}

int ArchiveFs_Close(StreamHandle stream)
{
    // A null handle gives -1 here and in the calls below, and 0 from Read.
    return stream != 0 ? PlainFile_Close(AsPlainFile(stream)) : -1;
}

std::int64_t ArchiveFs_Tell(StreamHandle stream)
{
    return stream != 0 ? PlainFile_Tell(AsPlainFile(stream)) : -1;
}

int ArchiveFs_Seek(StreamHandle stream, std::int64_t offset, int origin)
{
    return stream != 0 ? PlainFile_Seek(AsPlainFile(stream), offset, origin) : -1;
}

std::size_t ArchiveFs_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream)
{
    return stream != 0 ? PlainFile_Read(buffer, elementSize, count, AsPlainFile(stream)) : 0;
}

int ArchiveFs_Eof(StreamHandle stream)
{
    return stream != 0 ? PlainFile_Eof(AsPlainFile(stream)) : -1;
}

int ArchiveFs_IsIdle(StreamHandle stream)
{
    return stream != 0 ? PlainFile_IsIdle(AsPlainFile(stream)) : -1;
}

int ArchiveFs_IsInArchive(StreamHandle stream)
{
    // Every handle here comes from the plain file system, so any non-null stream reports 0.
    return stream != 0 ? 0 : -1;
}

int ArchiveFs_ChangeDir(const char16_t* path)
{
    KitChangeDir(path);
    return 0;
}

int ArchiveFs_GetCurrentDir(char16_t* buffer, std::size_t bytes)
{
    // bytes is a byte count: 9 bytes give 4 units, room for 3 characters and the terminator.
    const std::size_t units = bytes / sizeof(char16_t);
    // With no room even for the terminator, nothing is written.
    if (buffer == nullptr || units == 0) return 0;
    char16_t current[kCurrentDirUnits] = {};
    KitGetCurrentDir(current, kCurrentDirUnits);
    // A path longer than the buffer is cut to fit rather than rejected.
    const std::size_t length = std::min(std::char_traits<char16_t>::length(current), units - 1);
    std::copy_n(current, length, buffer);
    buffer[length] = u'\0';
    return 0;
}

int ArchiveFs_GetCurrentDir(char16_t* buffer)
{
    // Assumes the caller's buffer holds kCurrentDirUnits units.
    return ArchiveFs_GetCurrentDir(buffer, kCurrentDirUnits * sizeof(char16_t));
}

FindHandle ArchiveFs_FindFirst(const char16_t* pattern, FileFindData* out)
{
    return PlainFile_FindFirst(pattern, out);
}

int ArchiveFs_FindNext(FindHandle find, FileFindData* out)
{
    return PlainFile_FindNext(find, out);
}

int ArchiveFs_FindClose(FindHandle find)
{
    return PlainFile_FindClose(find);
}
