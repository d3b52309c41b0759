// The one table every data read goes through, and its forwarders.
#include "shell/stream_table.h"

namespace {

// Constant-initialised with the archive-aware set, so the table is never
// empty, not even for a read made before the kit's start-up selects it.
StreamTable g_streamTable = {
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

}  // namespace

StreamTable* StreamTable_Get()
{
    return &g_streamTable;
}

StreamHandle StreamTable_Open(const char16_t* path, int useCache, int blockRead, int async)
{
    return g_streamTable.Open(path, useCache, blockRead, async);
}

int StreamTable_Close(StreamHandle stream)
{
    return g_streamTable.Close(stream);
}

std::int64_t StreamTable_Tell(StreamHandle stream)
{
    return g_streamTable.Tell(stream);
}

int StreamTable_Seek(StreamHandle stream, std::int64_t offset, int origin)
{
    return g_streamTable.Seek(stream, offset, origin);
}

std::size_t StreamTable_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream)
{
    return g_streamTable.Read(buffer, elementSize, count, stream);
}

int StreamTable_Eof(StreamHandle stream)
{
    return g_streamTable.Eof(stream);
}

int StreamTable_IsIdle(StreamHandle stream)
{
    return g_streamTable.IsIdle(stream);
}

int StreamTable_IsInArchive(StreamHandle stream)
{
    return g_streamTable.IsInArchive(stream);
}

int StreamTable_ChangeDir(const char16_t* path)
{
    return g_streamTable.ChangeDir(path);
}

int StreamTable_GetCurrentDir(char16_t* buffer, std::size_t bytes)
{
    if (g_streamTable.GetCurrentDirSized != nullptr) return g_streamTable.GetCurrentDirSized(buffer, bytes);
    return g_streamTable.GetCurrentDir(buffer);
}
