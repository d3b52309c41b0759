// One file inside an open archive, read as a stream.  A compressed file is
// decoded whole when it is opened; a file stored raw is read from the
// archive piece by piece and unscrambled on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/archive_record.h"

struct PlainFileRecord;

struct ArchiveStream {
    ArchiveRecord* archive;
    ArchiveFileEntry entry;
    std::uint8_t* decoded;        // LZ- or Huffman-coded files
    std::uint8_t* work;           // never held between calls: reads are synchronous
    PlainFileRecord* file;        // the stream's own handle of a streamed archive
    std::uint8_t noKey;
    ArchiveKey key;
    int endFlag;
    std::uint64_t position;
    int asyncFlag;
    int asyncState;               // stays 0: see ArchiveStream_Open
    std::uint64_t readPosition;
    std::uint64_t dataStart;      // archive-file or image offset of the stored bytes
};

int ArchiveStream_Open(ArchiveStream* stream, ArchiveRecord* archive, std::string_view path, int async);
std::int64_t ArchiveStream_Read(ArchiveStream* stream, void* buffer, std::uint64_t size);
int ArchiveStream_Seek(ArchiveStream* stream, std::int64_t offset, int origin);
std::int64_t ArchiveStream_Tell(ArchiveStream* stream);
int ArchiveStream_Eof(ArchiveStream* stream);
int ArchiveStream_IsIdle(ArchiveStream* stream);
int ArchiveStream_Close(ArchiveStream* stream);
