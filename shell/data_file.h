// Data-file handles: the file layer the game calls to open, size, read and
// read text lines from data files, whatever archive or encoding holds them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/stream_table.h"

// Six operations on a stream, kept in each data-file handle and handed to
// the kit's loaders.
struct StreamSet {
    std::int64_t (*Tell)(StreamHandle stream);
    int (*Seek)(StreamHandle stream, std::int64_t offset, int origin);
    std::size_t (*Read)(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream);
    int (*Eof)(StreamHandle stream);
    int (*IsIdle)(StreamHandle stream);
    int (*Close)(StreamHandle stream);
};

struct DataFileRecord {
    StreamSet streams;
    StreamHandle stream;
    int codePage;           // 0 until the first line read at position 0 detects it
};

// path: Shift-JIS, "\" or "/" between components.  A handle, or 0 when the
// file is neither in an archive nor on disk.
int DataFile_Open(const char* path, int async);
// Closes the handle and its stream: 0, or -1 for a bad handle.  Every loader
// closes the file it has read, so loading never runs out of handles.
int DataFile_Close(int handle);
std::int64_t DataFile_Size(const char* path);       // -1 when the file cannot be opened
// Bytes read (0 at the end, and for a size of 0 or less); -1 for a bad handle.
int DataFile_Read(void* buffer, int size, int handle);
int DataFile_AtEnd(int handle);                     // 1 at the end, 0 before, -1 for a bad handle
// One line without its CR LF, in Shift-JIS, NUL-terminated; the units stored,
// or -1 for a bad handle, after a read that found the end, or for an empty
// file.  A line longer than size - 1 bytes arrives in pieces.
int DataFile_ReadLine(char* buffer, int size, int handle);
int DataFile_DetectEncoding(DataFileRecord* record);
// The record behind a live handle, or null.
DataFileRecord* DataFile_FindRecord(int handle);
// Reads one character: 1, or 0 at the end or for a character cut by the end
// (whose bytes are consumed, so the stream reaches its end).
int DataFile_ReadChar(const StreamSet& streams, StreamHandle stream, int unitSize, int codePage,
                      std::uint32_t* code, int* byteCount);
const StreamSet* DataFile_GetStreamSet();
const StreamSet* DataFile_GetMemoryStreamSet();
int DataFile_SetArchiveKey(const char* keyString);
int DataFile_Initialize();
int DataFile_Terminate();
int DataFile_OnDelete(void* record);

// The kit's memory streams (the memory StreamSet): a read-only view of bytes
// the caller keeps alive until the stream is closed.  0 on failure.
StreamHandle MemoryStream_Open(const void* data, std::size_t size);
std::int64_t MemoryStream_Tell(StreamHandle stream);
int MemoryStream_Seek(StreamHandle stream, std::int64_t offset, int origin);
std::size_t MemoryStream_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream);
int MemoryStream_Eof(StreamHandle stream);
int MemoryStream_IsIdle(StreamHandle stream);
int MemoryStream_Close(StreamHandle stream);
