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
    int codePage;
};

int DataFile_Open(const char* path, int async);
std::int64_t DataFile_Size(const char* path);
int DataFile_Read(void* buffer, int size, int handle);
int DataFile_AtEnd(int handle);
int DataFile_ReadLine(char* buffer, int size, int handle);
int DataFile_DetectEncoding(DataFileRecord* record);
int DataFile_ReadChar(const StreamSet& streams, StreamHandle stream, int unitSize, int codePage,
                      std::uint32_t* code, int* byteCount);
const StreamSet* DataFile_GetStreamSet();
const StreamSet* DataFile_GetMemoryStreamSet();
int DataFile_SetArchiveKey(const char* keyString);
int DataFile_Initialize();
int DataFile_Terminate();
int DataFile_OnDelete(void* record);
