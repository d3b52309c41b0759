/*
 * Opens one file entry of an archive and serves it through read, seek, tell and end-of-file calls,
 * whether the archive is a memory image or a file on disk. ArchiveStream_Open looks up the entry,
 * finds where its stored bytes start, derives the file's key unless the archive is unscrambled,
 * and decodes LZ- or Huffman-coded files whole into decoded. ArchiveStream_Read then copies from
 * decoded, from the image, or from the stream's own file handle, unscrambling raw bytes at key
 * position DataSize plus the read position. ArchiveStream_Close, and every failed open, frees the
 * buffers, closes the handle and zeroes the record.
 */
#include "archive/archive_stream.h"

#include <cstring>
#include <memory>
#include <new>

#include "archive/archive_lookup.h"
#include "shell/stream_table.h"

namespace {

// Returns null instead of throwing when memory runs out. It refuses SIZE_MAX or more so that size
// + 1 cannot wrap, and the extra byte gives a zero-length file a real buffer.
std::unique_ptr<std::uint8_t[]> Allocate(std::uint64_t size)
{
    if (size >= SIZE_MAX) return nullptr;
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size + 1]);
}

const ArchiveKey* KeyOf(const ArchiveStream& stream)
{
    return stream.noKey ? nullptr : &stream.key;
}

// Reads a compressed file's stored bytes, unscrambles them as one run from
// key position DataSize, and decodes them into the stream's buffer.
int DecodeWhole(ArchiveStream* stream, const ArchiveStoredLayout& layout)
{
    const ArchiveRecord& archive = *stream->archive;
    const ArchiveFileEntry& entry = stream->entry;
    auto stored = Allocate(layout.storedLength);
    auto decoded = Allocate(entry.DataSize);
    if (!stored || !decoded) return -1;
    // Allocate has already refused lengths at or above SIZE_MAX, so this cast keeps the value.
    const auto length = static_cast<std::size_t>(layout.storedLength);
    if (archive.image) {
        std::memcpy(stored.get(), archive.image + stream->dataStart, length);
        // An image holds scrambled bytes only when leftScrambled is set; otherwise they are copied
        // as they are.
        if (archive.leftScrambled && !stream->noKey) {
            Archive_XorKey(stored.get(), length, entry.DataSize, stream->key);
        }
    } else {
        // A disk archive is read with its key applied as it goes, and KeyOf passes null when noKey
        // is set.
        if (PlainFile_Seek(stream->file, static_cast<std::int64_t>(stream->dataStart), SEEK_ORIGIN_START) != 0 ||
            Archive_ReadXor(stored.get(), length, stream->file, KeyOf(*stream), entry.DataSize) != 0) {
            return -1;
        }
    }
    if (Archive_DecodeStored(entry, layout, stored.get(), decoded.get()) != 0) return -1;
    // Ownership moves to the stream only once decoding has succeeded, so every early return frees
    // both buffers through the unique_ptrs.
    stream->decoded = decoded.release();
    return 0;
}

}  // namespace

int ArchiveStream_Open(ArchiveStream* stream, ArchiveRecord* archive, std::string_view path, int async)
{
    // Zeroing first leaves decoded and file null, which lets the fail lambda and
    // ArchiveStream_Close free only what was actually set.
    std::memset(stream, 0, sizeof *stream);
    stream->archive = archive;
    // The asynchronous flag is kept but never acted on: the game opens every
    // stream synchronously, so a compressed file is always decoded here and
    // a raw file is always read at once.
    stream->asyncFlag = async;

    ArchiveDirRecord dir;
    ArchiveStoredLayout layout;
    const auto fail = [stream]() {
        if (stream->file) PlainFile_Close(stream->file);
        delete[] stream->decoded;
        std::memset(stream, 0, sizeof *stream);
        return -1;
    };
    // The entry is copied into the stream; dir is needed only to build the key string.
    if (!Archive_FindFileEntry(archive, path, &stream->entry, &dir)) return fail();
    const ArchiveFileEntry& entry = stream->entry;
    // The layout and the start offset are both found before any handle or buffer exists.
    if (!Archive_GetStoredLayout(entry, archive->header.HuffmanKB, &layout) ||
        !Archive_StoredRange(*archive, entry, layout.storedLength, &stream->dataStart)) {
        return fail();
    }
    if (!archive->image) {
        // Each stream opens its own handle, so the file position belongs to this stream alone;
        // Read relies on that when it skips a seek.
        stream->file = PlainFile_Open(archive->path, 0, 1, 0);
        if (!stream->file) return fail();
    }
    stream->noKey = archive->noScramble;
    if (!stream->noKey) {
        char keyString[ARCHIVE_FILE_KEY_BUFFER];
        Archive_DeriveKey(keyString, Archive_BuildFileKeyString(*archive, dir, entry, keyString), &stream->key);
    }
    // Only coded files are decoded here. A raw file keeps decoded null and is read on demand.
    if ((layout.lz || layout.huffman) && DecodeWhole(stream, layout) != 0) return fail();
    return 0;
}

std::int64_t ArchiveStream_Read(ArchiveStream* stream, void* buffer, std::uint64_t size)
{
    // Once endFlag is set, reads return 0 until ArchiveStream_Seek clears it.
    if (stream->endFlag) return 0;
    const std::uint64_t dataSize = stream->entry.DataSize;
    if (stream->position >= dataSize) {
        stream->endFlag = 1;
        return 0;
    }
    // k is the smaller of the request and what remains: at position 900 of a 1000-byte file, a
    // 256-byte request gives 100.
    std::uint64_t k = dataSize - stream->position;
    if (size < k) k = size;
    const auto bytes = static_cast<std::size_t>(k);
    const ArchiveRecord& archive = *stream->archive;

    if (stream->decoded) {
        std::memcpy(buffer, stream->decoded + stream->position, bytes);
    } else if (archive.image) {
        std::memcpy(buffer, archive.image + stream->dataStart + stream->position, bytes);
        if (archive.leftScrambled && !stream->noKey) {
            // The key position is DataSize plus the read position, continuing the run DecodeWhole
            // starts at DataSize. Reading 100 bytes at position 50 of a 1000-byte file uses
            // positions 1050 to 1149.
            Archive_XorKey(buffer, bytes, dataSize + stream->position, stream->key);
        }
    } else {
        const std::uint64_t target = stream->dataStart + stream->position;
        // The seek is skipped when the handle already sits at the target, as it does after a
        // sequential read.
        if (static_cast<std::uint64_t>(PlainFile_Tell(stream->file)) != target &&
            PlainFile_Seek(stream->file, static_cast<std::int64_t>(target), SEEK_ORIGIN_START) != 0) {
            // A failed seek returns 0 without moving position or setting endFlag.
            return 0;
        }
        // Only bytes actually read are delivered: a short read (the archive
        // shrank under us) returns fewer, never stale buffer contents.
        const std::size_t got = PlainFile_Read(buffer, 1, bytes, stream->file);
        if (!stream->noKey) Archive_XorKey(buffer, got, dataSize + stream->position, stream->key);
        stream->readPosition = target;
        k = got;
        // When nothing was read, position and endFlag stay as they were.
        if (k == 0) return 0;
    }
    stream->position += k;
    stream->endFlag = 0;
    return static_cast<std::int64_t>(k);
}

int ArchiveStream_Seek(ArchiveStream* stream, std::int64_t offset, int origin)
{
    const auto dataSize = static_cast<std::int64_t>(stream->entry.DataSize);
    std::int64_t base = 0;
    if (origin == 1) base = static_cast<std::int64_t>(stream->position);
    if (origin == 2) base = dataSize;
    std::int64_t target = 0;
    // On overflow the target goes to the end the offset points toward. Otherwise it is held to
    // 0..DataSize, so from position 10 an origin-1 offset of -20 lands at 0.
    if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : dataSize;
    if (target < 0) target = 0;
    if (target > dataSize) target = dataSize;
    stream->position = static_cast<std::uint64_t>(target);
    // Every seek clears endFlag, even one that lands on the end; the next Read there sets it
    // again.
    stream->endFlag = 0;
    return 0;
}

std::int64_t ArchiveStream_Tell(ArchiveStream* stream)
{
    return static_cast<std::int64_t>(stream->position);
}

// Returns -1 only after a read found no bytes left, not merely because position equals DataSize.
int ArchiveStream_Eof(ArchiveStream* stream)
{
    return stream->endFlag ? -1 : 0;
}

int ArchiveStream_IsIdle(ArchiveStream* /*stream*/)
{
    return 1;
}

// The record is zeroed afterwards, so a second Close has nothing left to free or close.
int ArchiveStream_Close(ArchiveStream* stream)
{
    delete[] stream->decoded;
    delete[] stream->work;
    if (stream->file) PlainFile_Close(stream->file);
    std::memset(stream, 0, sizeof *stream);
    return 0;
}
