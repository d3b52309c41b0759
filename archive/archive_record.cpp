/*
 * Opens an archive in one of three ways (streamed from its file, loaded whole into memory, or over
 * an image the caller supplies), checks its header, and obtains the head block: the stored bytes
 * are unscrambled with the record's key, then decoded unless the header marks them raw, and the
 * tables are pointed at the result. In the two image ways every file's stored bytes are
 * unscrambled in place by one walk of the directory tree right after opening, and Archive_Close
 * walks it again to scramble an uncopied caller block back. Closing frees what the record owns and
 * clears it with Archive_InitRecord, so the record is ready for another open. The same record
 * supplies per-file key strings and the bounds checks for file data.
 */
#include "archive/archive_record.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "archive/archive_lookup.h"
#include "archive/archive_text.h"
#include "shell/stream_table.h"

namespace {

constexpr std::size_t kQueryPathBytes = 4096;

// True when offset..offset+length lies within size; the subtraction form never overflows, and the
// first test keeps size - offset from wrapping: offset 10, length 5, size 15 passes, offset 16
// fails at once.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

// A null path stores an empty string; a longer one is cut to ARCHIVE_PATH_UNITS - 1 units, so the
// stored path always ends in a zero unit.
void StorePath(ArchiveRecord* record, const char16_t* path)
{
    std::size_t n = 0;
    if (path) {
        for (; path[n] != 0 && n + 1 < ARCHIVE_PATH_UNITS; ++n) record->path[n] = path[n];
    }
    record->path[n] = 0;
}

// A null key string falls back to the default; at most ARCHIVE_KEY_STRING_MAX bytes are kept, and
// the key is derived from that kept text.
void TakeKeyString(ArchiveRecord* record, const char* keyString)
{
    const char* const inUse = keyString ? keyString : ArchiveDefaultKeyString;
    const std::size_t length = strnlen(inUse, ARCHIVE_KEY_STRING_MAX);
    std::memcpy(record->keyString, inUse, length);
    record->keyString[length] = 0;
    record->keyStringLength = length;
    Archive_DeriveKey(record->keyString, length, &record->key);
}

// Null tells the read routine to leave bytes as stored when the archive is flagged as not
// scrambled.
const ArchiveKey* KeyOrNone(const ArchiveRecord& record)
{
    return record.noScramble ? nullptr : &record.key;
}

// Takes the header fields every way shares.
bool AcceptHeader(ArchiveRecord* record, const std::uint8_t* bytes)
{
    record->header = Archive_ParseHeader(bytes);
    if (record->header.Magic != ARCHIVE_MAGIC || record->header.Version != ARCHIVE_VERSION) return false;
    record->noScramble = (record->header.Flags & ArchiveFlag_NoScramble) ? 1 : 0;
    record->codePage = Archive_NameCodePageInUse(record->header.NameCodePage);
    return true;
}

// Points the tables at the head block; the root directory must be readable.
bool SetTables(ArchiveRecord* record)
{
    // Every open starts at the root (offset 0), and an archive whose root record cannot be read is
    // refused.
    record->fileTable = record->header.FileTableOffset;
    record->dirTable = record->header.DirTableOffset;
    record->currentDir = 0;
    ArchiveDirRecord root;
    return Archive_GetDirRecord(Archive_HeadBlock(*record), 0, &root);
}

// Head block from stored bytes already in memory: raw is copied, compressed
// is decoded; both unscrambled first.  Null when it does not fit the bytes.
std::uint8_t* HeadBlockFromBytes(ArchiveRecord* record, const std::uint8_t* bytes, std::uint64_t size)
{
    const ArchiveHeader& h = record->header;
    // Checked before the subtraction below so it cannot wrap; a compressed block is taken to run
    // from its offset to the end of the bytes.
    if (h.HeadBlockOffset > size) return nullptr;
    const std::uint64_t storedSize = (h.Flags & ArchiveFlag_RawHeadBlock) ? h.HeadBlockSize : size - h.HeadBlockOffset;
    if (!Inside(h.HeadBlockOffset, storedSize, size)) return nullptr;
    std::unique_ptr<std::uint8_t[]> stored(new (std::nothrow) std::uint8_t[storedSize + 1]);
    if (!stored) return nullptr;
    std::memcpy(stored.get(), bytes + h.HeadBlockOffset, storedSize);
    if (!record->noScramble) Archive_XorKey(stored.get(), storedSize, 0, record->key);
    if (h.Flags & ArchiveFlag_RawHeadBlock) return stored.release();
    return Archive_DecodeHeadBlock(stored.get(), storedSize, h.HeadBlockSize);
}

// The in-memory ways after the image is in place.
int OpenImage(ArchiveRecord* record)
{
    // The image must hold a whole header before it is parsed.
    if (record->imageSize < ARCHIVE_HEADER_SIZE || !AcceptHeader(record, record->image)) return -1;
    record->headBlock = HeadBlockFromBytes(record, record->image, record->imageSize);
    if (!record->headBlock) return -1;
    // The head block is freed here, but the image stays for the caller to free.
    if (!SetTables(record)) {
        delete[] record->headBlock;
        record->headBlock = nullptr;
        return -1;
    }
    // Marks the image ways; the streamed way sets 0.
    record->memory = 1;
    return 0;
}

// Unscrambles (or scrambles back) the stored bytes of one file in the image.
void XorFileInImage(ArchiveRecord* record, const ArchiveDirRecord& dir, const ArchiveFileEntry& entry,
                    char* workBuffer)
{
    // Files whose layout cannot be read, that store nothing, or whose bytes fall outside the image
    // are left as they are.
    ArchiveStoredLayout layout;
    std::uint64_t start = 0;
    // Skipping by stored length rather than by DataSize 0 also unscrambles
    // the few stored bytes of an empty file that was LZ- or Huffman-coded,
    // exactly as the streamed way does.
    if (!Archive_GetStoredLayout(entry, record->header.HuffmanKB, &layout) || layout.storedLength == 0 ||
        !Archive_StoredRange(*record, entry, layout.storedLength, &start)) {
        return;
    }
    ArchiveKey fileKey;
    // Each file has its own key, derived from its FileKeyString built in workBuffer, which must
    // hold ARCHIVE_FILE_KEY_BUFFER bytes.
    Archive_DeriveKey(workBuffer, Archive_BuildFileKeyString(*record, dir, entry, workBuffer), &fileKey);
    Archive_XorKey(record->image + start, static_cast<std::size_t>(layout.storedLength), entry.DataSize, fileKey);
}

}  // namespace

ArchiveHeadBlock Archive_HeadBlock(const ArchiveRecord& record)
{
    ArchiveHeadBlock head;
    head.data = record.headBlock;
    // Size 0 when no head block is held, so the checked accessors find nothing on a clear record.
    head.size = record.headBlock ? record.header.HeadBlockSize : 0;
    head.fileTable = record.fileTable;
    head.dirTable = record.dirTable;
    head.codePage = record.codePage;
    return head;
}

bool Archive_StoredRange(const ArchiveRecord& record, const ArchiveFileEntry& entry, std::uint64_t length,
                         std::uint64_t* start)
{
    const std::uint64_t base = record.header.DataAreaOffset;
    // Keeps base + DataOffset from going past ARCHIVE_NONE, so the sum below cannot overflow.
    if (entry.DataOffset > ARCHIVE_NONE - base) return false;
    // Image ways are bounded by the image, the streamed way by the archive file's size.
    const std::uint64_t size = record.image ? record.imageSize : record.fileSize;
    if (!Inside(base + entry.DataOffset, length, size)) return false;
    *start = base + entry.DataOffset;
    return true;
}

int Archive_InitRecord(ArchiveRecord* record)
{
    // Zeroes every field, pointers and flags included, then sets the default name code page 932.
    std::memset(record, 0, sizeof *record);
    record->codePage = 932;
    return 0;
}

int Archive_OpenStreamed(ArchiveRecord* record, const char16_t* path, const char* keyString)
{
    // Opening needs a clear record; an open one is refused rather than leaked.
    if (record->file || record->image) return -1;
    std::memset(&record->header, 0, sizeof record->header);
    record->file = PlainFile_Open(path, 0, 1, 0);
    if (!record->file) return -1;
    StorePath(record, path);
    TakeKeyString(record, keyString);

    // On any failure the file is closed and the head block freed, so the record is clear again;
    // the path and key string stay set.
    const auto fail = [record]() {
        PlainFile_Close(record->file);
        record->file = nullptr;
        delete[] record->headBlock;
        record->headBlock = nullptr;
        return -1;
    };
    std::uint8_t headerBytes[ARCHIVE_HEADER_SIZE];
    if (PlainFile_Read(headerBytes, 1, sizeof headerBytes, record->file) != sizeof headerBytes) return fail();
    if (!AcceptHeader(record, headerBytes)) return fail();
    // The file's size, taken by seeking to its end, bounds the head block and every later file
    // read.
    PlainFile_Seek(record->file, 0, SEEK_ORIGIN_END);
    record->fileSize = static_cast<std::uint64_t>(PlainFile_Tell(record->file));

    const ArchiveHeader& h = record->header;
    const bool raw = (h.Flags & ArchiveFlag_RawHeadBlock) != 0;
    if (h.HeadBlockOffset > record->fileSize) return fail();
    const std::uint64_t storedSize = raw ? h.HeadBlockSize : record->fileSize - h.HeadBlockOffset;
    if (!Inside(h.HeadBlockOffset, storedSize, record->fileSize)) return fail();
    if (PlainFile_Seek(record->file, static_cast<std::int64_t>(h.HeadBlockOffset), SEEK_ORIGIN_START) != 0) {
        return fail();
    }
    std::unique_ptr<std::uint8_t[]> stored(new (std::nothrow) std::uint8_t[storedSize + 1]);
    if (!stored) return fail();
    // Reads and unscrambles in one step; KeyOrNone gives null for an unscrambled archive.
    if (Archive_ReadXor(stored.get(), storedSize, record->file, KeyOrNone(*record), 0) != 0) return fail();
    // A raw block keeps the read buffer as the head block; otherwise the buffer is freed when this
    // returns and the decoded block is kept.
    record->headBlock = raw ? stored.release() : Archive_DecodeHeadBlock(stored.get(), storedSize, h.HeadBlockSize);
    if (!record->headBlock || !SetTables(record)) return fail();
    record->memory = 0;
    record->ownCopy = 0;
    return 0;
}

int Archive_OpenLoaded(ArchiveRecord* record, const char16_t* path, const char* keyString, int /*doNotWait*/)
{
    if (record->file || record->image) return -1;
    TakeKeyString(record, keyString);
    PlainFileRecord* loader = PlainFile_Open(path, 0, 1, 0);
    if (!loader) return -1;
    StorePath(record, path);
    PlainFile_Seek(loader, 0, SEEK_ORIGIN_END);
    const auto size = static_cast<std::uint64_t>(PlainFile_Tell(loader));
    PlainFile_Seek(loader, 0, SEEK_ORIGIN_START);
    // Sizes at or above SIZE_MAX - 1 are refused so size + 1 cannot wrap.
    auto* image = size <= SIZE_MAX - 1 ? new (std::nothrow) std::uint8_t[size + 1] : nullptr;
    const bool read = image && PlainFile_Read(image, 1, size, loader) == size;
    PlainFile_Close(loader);
    if (!read) {
        delete[] image;
        return -1;
    }
    record->image = image;
    record->imageSize = size;
    // A failed header or head block frees the image, leaving the record clear.
    if (OpenImage(record) != 0) {
        delete[] record->image;
        record->image = nullptr;
        return -1;
    }
    record->callerMemory = 0;
    record->ownCopy = 0;
    record->leftScrambled = 0;
    record->loading = 0;
    // The loaded image is unscrambled in place once, from the root, so later reads need no key.
    if (!record->noScramble) {
        char work[ARCHIVE_FILE_KEY_BUFFER];
        Archive_ScrambleImage(record, 0, work);
    }
    return 0;
}

int Archive_OpenInMemory(ArchiveRecord* record, void* image, int imageSize, int copy, int leaveScrambled,
                         const char* keyString, const char16_t* path)
{
    // A negative imageSize is refused before it is widened.
    if (record->file || record->image || image == nullptr || imageSize < 0) return -1;
    TakeKeyString(record, keyString);
    StorePath(record, path);
    const auto size = static_cast<std::uint64_t>(imageSize);
    // With copy the record owns a private buffer; without it the caller's block itself is read and
    // changed in place.
    if (copy) {
        auto* own = new (std::nothrow) std::uint8_t[size + 1];
        if (!own) return -1;
        std::memcpy(own, image, size);
        record->image = own;
    } else {
        record->image = static_cast<std::uint8_t*>(image);
    }
    record->imageSize = size;
    // Only a private copy is freed; the caller's block is merely let go.
    const auto fail = [record, copy]() {
        if (copy) delete[] record->image;
        record->image = nullptr;
        return -1;
    };
    if (OpenImage(record) != 0) return fail();
    record->codePage = 932;   // this way always reads names as Shift-JIS
    record->callerMemory = 1;
    record->ownCopy = copy ? 1 : 0;
    // leaveScrambled counts only without copy: a private copy is always unscrambled.
    record->leftScrambled = (!copy && leaveScrambled) ? 1 : 0;
    // The caller's block is unscrambled here and scrambled back by Archive_Close.
    if (!record->noScramble && !record->leftScrambled) {
        char work[ARCHIVE_FILE_KEY_BUFFER];
        Archive_ScrambleImage(record, 0, work);
    }
    return 0;
}

int Archive_WaitLoad(ArchiveRecord* /*record*/)
{
    // Loading completes inside Archive_OpenLoaded.
    return 1;
}

int Archive_ScrambleImage(ArchiveRecord* record, std::uint64_t dirOffset, char* workBuffer)
{
    // -1 with no image or an unscrambled archive; the same walk both unscrambles and scrambles
    // back.
    if (!record->image || record->noScramble) return -1;
    const ArchiveHeadBlock head = Archive_HeadBlock(*record);
    // Depth-first over the tree; a directory already visited is skipped so
    // that a cycle in a corrupt table ends.
    std::vector<std::uint64_t> pending{dirOffset};
    std::vector<std::uint64_t> visited;
    while (!pending.empty()) {
        const std::uint64_t offset = pending.back();
        pending.pop_back();
        bool seen = false;
        // A linear scan over the offsets already visited; a directory offset met twice is
        // processed once.
        for (const std::uint64_t v : visited) seen = seen || v == offset;
        ArchiveDirRecord dir;
        if (seen || !Archive_GetDirRecord(head, offset, &dir)) continue;
        visited.push_back(offset);
        ArchiveFileEntry entry;
        // Entries are read by index until the accessor reports none left.
        for (std::uint64_t i = 0; Archive_GetDirEntry(head, dir, i, &entry); ++i) {
            if (entry.IsDirectory()) {
                pending.push_back(entry.DataOffset);
            } else {
                XorFileInImage(record, dir, entry, workBuffer);
            }
        }
    }
    return 0;
}

int Archive_Close(ArchiveRecord* record)
{
    // Closing a clear record does nothing and succeeds.
    if (!record->file && !record->image) return 0;
    if (record->file) PlainFile_Close(record->file);
    if (record->image) {
        // The image is freed when the record owns it: the loaded way, or an in-memory copy.
        if (!record->callerMemory || record->ownCopy) {
            delete[] record->image;
        } else if (!record->noScramble && !record->leftScrambled) {
            // The caller's block goes back as it was given: scrambled.
            char work[ARCHIVE_FILE_KEY_BUFFER];
            Archive_ScrambleImage(record, 0, work);
        }
    }
    delete[] record->headBlock;
    // Clears every field, path and key string included.
    Archive_InitRecord(record);
    return 0;
}

int Archive_Release(ArchiveRecord* record)
{
    Archive_Close(record);
    return Archive_InitRecord(record);
}

const std::uint8_t* Archive_MemoryImage(ArchiveRecord* record)
{
    return record->image;
}

int Archive_QueryFile(ArchiveRecord* record, int codePage, const char* path, int* position, int* size)
{
    if (!path) return -1;
    // The path ends at its first zero unit in its own code page and is converted into the
    // archive's page when the two differ.
    const std::string_view given = Archive_ZeroTerminated(codePage, path);
    std::string inUse(given);
    if (codePage != record->codePage) inUse = Archive_FromUtf16(Archive_ToUtf16(given, codePage), record->codePage);
    // The converted path is held in 4096 bytes, a zero unit included.
    const std::size_t unit = Archive_UnitBytes(record->codePage);
    // Trimmed to whole units below 4096 bytes: one-byte units allow 4095, two-byte units (4096 -
    // 2) / 2 * 2 = 4094.
    const std::size_t room = (kQueryPathBytes - unit) / unit * unit;
    if (inUse.size() > room) inUse.resize(room);
    ArchiveFileEntry entry;
    if (!Archive_FindFileEntry(record, inUse, &entry, nullptr)) return -1;
    // The position is absolute in the archive: data area start plus the file's offset, narrowed to
    // int.
    if (position) *position = static_cast<int>(record->header.DataAreaOffset + entry.DataOffset);
    if (size) *size = static_cast<int>(entry.DataSize);
    return 0;
}

std::size_t Archive_BuildFileKeyString(const ArchiveRecord& record, const ArchiveDirRecord& dir,
                                       const ArchiveFileEntry& entry, char* buffer)
{
    constexpr std::size_t kNameArea = 2040;
    const ArchiveHeadBlock head = Archive_HeadBlock(record);
    const std::size_t unit = Archive_UnitBytes(record.codePage);
    // 2040 bytes of names less one unit for the terminator: 2039 for one-byte code pages.
    const std::size_t limit = kNameArea - unit;   // room for the terminating unit
    std::size_t length = static_cast<std::size_t>(record.keyStringLength);
    std::memcpy(buffer, record.keyString, length);
    bool full = false;

    const auto append = [&](const ArchiveFileEntry& named) {
        ArchiveNameRecord name;
        if (full || !Archive_GetNameRecord(head, named.NameOffset, &name)) return;
        const std::string_view upper = Archive_UpToNul(record.codePage, name.upperName);
        std::size_t n = upper.size();
        // A name that would pass the limit is cut to fit and stops all further appending.
        if (length + n > limit) {
            n = limit - length;
            full = true;
        }
        std::memcpy(buffer + length, upper.data(), n);
        length += n;
    };
    append(entry);

    // Upward to the root; a parent chain longer than the table can hold is a
    // cycle in a corrupt archive.
    ArchiveDirRecord current = dir;
    // The parent chain is followed at most once per directory record the head block can hold; the
    // root contributes no name because the loop stops at the record without a parent.
    for (std::uint64_t steps = head.size / ARCHIVE_DIR_RECORD_SIZE; steps > 0 && !full; --steps) {
        if (current.ParentDirOffset == ARCHIVE_NONE) break;
        ArchiveFileEntry own;
        if (!Archive_GetFileEntry(head, current.EntryOffset, &own)) break;
        append(own);
        if (!Archive_GetDirRecord(head, current.ParentDirOffset, &current)) break;
    }
    // The terminator is a whole zero unit of the code page, not counted in the returned length.
    std::memset(buffer + length, 0, unit);
    return length;
}
