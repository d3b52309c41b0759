/*
 * Puts one file interface over plain files and files inside .DXA archives. Archive_OpenStreamed
 * opens each archive at most once: it goes into a slot with a reference count, which every open
 * file or find adds to and its close takes away. A slot whose count reaches zero stays open until
 * ArchiveFs_PurgeUnused. To open a path, ArchiveFs_MapPath looks, from the working directory down,
 * for a directory that has a same-named .DXA beside it, using a one-entry cache of the last
 * archive found. It falls back to a plain file when no archive holds the path. Stream handles are
 * indexes into a fixed table with tag bits set, and find handles are heap pointers.
 */
#include "archive/archive_fs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "archive/archive_lookup.h"
#include "archive/archive_record.h"
#include "archive/archive_stream.h"
#include "archive/archive_text.h"

namespace {

// The tag keeps a valid handle from being 0, which Open returns for failure: index 0 becomes
// 0xF0000000. The low 28 bits hold the table index.
constexpr StreamHandle kStreamTag = 0xF0000000u;
constexpr StreamHandle kStreamIndexMask = 0x0FFFFFFFu;
// These sizes are in char16_t units, not bytes.
constexpr std::size_t kSlotPathUnits = 520;
constexpr std::size_t kFullPathUnits = 1536;
constexpr std::size_t kCurrentDirUnits = 1024;

// inArchive chooses which of the two sources is valid: archiveSlot and archiveStream, or
// plainFile.
struct OpenFileRecord {
    int inArchive;
    PlainFileRecord* plainFile;
    int archiveSlot;
    ArchiveStream archiveStream;
};

// refCount counts the open files and finds that use the archive. `path` is the key that later
// opens are matched against.
struct ArchiveSlot {
    int refCount;
    ArchiveRecord archive;
    char16_t path[kSlotPathUnits];
};

// Holds only the most recent archive found by ArchiveFs_MapPath. prefixLength is stored in bytes,
// and MapPath divides it by sizeof(char16_t).
struct ArchivePathCacheEntry {
    char16_t archivePath[kFullPathUnits];
    char16_t diskPath[kFullPathUnits];
    int prefixLength;     // bytes of the directory prefix the archive stands for; 0: empty
    int slotHint;
};

// While `set` is false, archives are opened with a null key.
struct KeyStringSetting {
    bool set;
    char keyString[ARCHIVE_KEY_STRING_MAX + 1];
};

struct LayerLock {
    KitLock* lock;
    bool initialized;
};

// The returned find handle is a pointer to this record. `slot` is only meaningful when inArchive
// is set.
struct ArchiveFsFind {
    int inArchive;
    int slot;
    ArchiveFindRecord* archiveFind;
    FindHandle plainFind;
};

// An empty entry is a free stream index. OpenFileCount counts the entries that are filled.
std::unique_ptr<OpenFileRecord> OpenFileTable[ARCHIVE_FS_OPEN_FILE_MAX];
int OpenFileCount = 0;
// ArchiveCount counts the non-null slots, and the slot scans in OpenArchive stop early using it.
std::unique_ptr<ArchiveSlot> ArchiveTable[ARCHIVE_FS_ARCHIVE_MAX];
int ArchiveCount = 0;
ArchivePathCacheEntry ArchivePathCache = {};
KeyStringSetting ArchiveFsKeyString = {};
LayerLock ArchiveFsLock = {};

// Of the calls here, only ArchiveFs_Open and ArchiveFs_Close take this lock.
class LockGuard {
public:
    LockGuard() { KitLock_Enter(ArchiveFsLock.lock); }
    ~LockGuard() { KitLock_Leave(ArchiveFsLock.lock); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;
};

// Called by ArchiveFs_Initialize, and also by ArchiveFs_Open on first use, so the lock exists
// before any LockGuard runs.
void InitializeLayer()
{
    ArchiveFsLock.lock = KitLock_Create();
    ArchiveFs_PurgeUnused();
    ArchiveFsLock.initialized = true;
}

OpenFileRecord* StreamRecord(StreamHandle stream)
{
    // The tag bits are masked off and not checked. An index outside the table, or an empty entry,
    // gives null.
    const StreamHandle index = stream & kStreamIndexMask;
    if (index >= ARCHIVE_FS_OPEN_FILE_MAX) return nullptr;
    return OpenFileTable[index].get();
}

// This only lowers the count. A slot that reaches zero stays loaded, so it can be reused, until
// ArchiveFs_PurgeUnused closes it.
void ReleaseArchive(int slot)
{
    if (slot >= 0 && slot < ARCHIVE_FS_ARCHIVE_MAX && ArchiveTable[slot] && ArchiveTable[slot]->refCount > 0) {
        --ArchiveTable[slot]->refCount;
    }
}

void LogShiftJis(const char* utf8)
{
    // The message is written in UTF-8 and converted to Shift_JIS before it is logged.
    WriteKitLog(Kit_ConvertText(utf8, CODEPAGE_UTF8, CODEPAGE_SHIFT_JIS).c_str());
}

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

std::u16string UpperAscii(std::u16string text)
{
    // Only a-z are changed, so paths compare case-blind for ASCII letters only.
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

void CopyCut(std::u16string_view text, char16_t* out, std::size_t units)
{
    // `units` must be at least 1. With units 4, "ABCDE" becomes "ABC" followed by a zero.
    const std::size_t n = std::min(text.size(), units - 1);
    std::copy_n(text.begin(), n, out);
    out[n] = 0;
}

bool SamePathIgnoringAsciiCase(const char16_t* a, const char16_t* b)
{
    return UpperAscii(a) == UpperAscii(b);
}

// Writes the in-archive path in the archive's code page, cut to whole code
// units that leave room for a terminating zero unit.
void WriteInArchivePath(int slot, std::u16string_view rest, ArchiveInArchivePath* out)
{
    if (!out) return;
    const int codePage = ArchiveTable[slot]->archive.codePage;
    const std::string encoded = Archive_FromUtf16(rest, codePage);
    const std::size_t unit = Archive_UnitBytes(codePage);
    // The cut keeps whole units and leaves room for one zero unit. For example, 4-byte units and a
    // 10-byte buffer give (10 - 4) / 4 * 4 = 4 bytes.
    const std::size_t room = (ARCHIVE_FS_IN_ARCHIVE_PATH_BYTES - unit) / unit * unit;
    out->length = std::min(encoded.size(), room);
    std::memcpy(out->bytes, encoded.data(), out->length);
    // All `unit` bytes of the terminator are written, so a wide code page gets a full zero unit.
    std::memset(out->bytes + out->length, 0, unit);
}

// True when the path lies below the directory, "\" and "/" counting alike:
// the directory's characters, a separator, then at least one more.
bool IsBelow(std::u16string_view path, std::u16string_view directory)
{
    if (path.size() <= directory.size() + 1 || !IsSeparator(path[directory.size()])) return false;
    for (std::size_t i = 0; i < directory.size(); ++i) {
        if (path[i] != directory[i] && !(IsSeparator(path[i]) && IsSeparator(directory[i]))) return false;
    }
    return true;
}

}  // namespace

int ArchiveFs_Initialize()
{
    // A second initialization is refused with -1.
    if (ArchiveFsLock.initialized) return -1;
    InitializeLayer();
    return 0;
}

int ArchiveFs_Terminate()
{
    if (!ArchiveFsLock.initialized) return -1;
    // Only slots with no references are closed; open files and their slots are left alone.
    ArchiveFs_PurgeUnused();
    KitLock_Delete(ArchiveFsLock.lock);
    ArchiveFsLock.lock = nullptr;
    ArchiveFsLock.initialized = false;
    return 0;
}

int ArchiveFs_UseKeyString(const char* keyString)
{
    if (keyString == nullptr) {
        ArchiveFsKeyString.set = false;
        return 0;
    }
    // A key longer than ARCHIVE_KEY_STRING_MAX bytes is cut to that length. The key only reaches
    // archives opened from now on; a slot already loaded is reused as it is.
    const std::size_t length = strnlen(keyString, ARCHIVE_KEY_STRING_MAX);
    std::memcpy(ArchiveFsKeyString.keyString, keyString, length);
    ArchiveFsKeyString.keyString[length] = 0;
    ArchiveFsKeyString.set = true;
    return 0;
}

int StreamTable_Select()
{
    *StreamTable_Get() = StreamTable{
        ArchiveFs_Open,           ArchiveFs_Close,     ArchiveFs_Tell,        ArchiveFs_Seek,
        ArchiveFs_Read,           ArchiveFs_Eof,       ArchiveFs_IsIdle,      ArchiveFs_IsInArchive,
        ArchiveFs_ChangeDir,      ArchiveFs_GetCurrentDir, ArchiveFs_GetCurrentDir,
        ArchiveFs_FindFirst,      ArchiveFs_FindNext,  ArchiveFs_FindClose,
    };
    return 0;
}

// Slots with a count of zero or less are closed and freed, which makes room for new archives.
void ArchiveFs_PurgeUnused()
{
    for (auto& slot : ArchiveTable) {
        if (slot && slot->refCount <= 0) {
            Archive_Close(&slot->archive);
            slot.reset();
            --ArchiveCount;
        }
    }
}

int ArchiveFs_OpenArchive(const char16_t* archivePath, int slotHint, const char16_t* diskPath)
{
    // When the hint names a slot with exactly this path, the slot is reused without a scan. Like
    // every reuse, this adds a reference the caller must later release.
    if (slotHint >= 0 && slotHint < ARCHIVE_FS_ARCHIVE_MAX && ArchiveTable[slotHint] &&
        std::u16string_view(ArchiveTable[slotHint]->path) == archivePath) {
        ++ArchiveTable[slotHint]->refCount;
        return slotHint;
    }
    int freeSlot = -1;
    // Because the scan stops once ArchiveCount slots have been seen, freeSlot can still be -1 even
    // when empty slots remain further on. The second scan below finds one.
    for (int i = 0, seen = 0; i < ARCHIVE_FS_ARCHIVE_MAX && seen < ArchiveCount; ++i) {
        if (!ArchiveTable[i]) {
            freeSlot = i;
            continue;
        }
        ++seen;
        if (SamePathIgnoringAsciiCase(ArchiveTable[i]->path, archivePath)) {
            ++ArchiveTable[i]->refCount;
            return i;
        }
    }
    // When the table is full, the unreferenced slots are purged and the search starts again, since
    // the earlier freeSlot value is no longer valid.
    if (ArchiveCount == ARCHIVE_FS_ARCHIVE_MAX) {
        ArchiveFs_PurgeUnused();
        if (ArchiveCount == ARCHIVE_FS_ARCHIVE_MAX) return -1;
        freeSlot = -1;
    }
    if (freeSlot < 0) {
        for (int i = 0; i < ARCHIVE_FS_ARCHIVE_MAX && freeSlot < 0; ++i) {
            if (!ArchiveTable[i]) freeSlot = i;
        }
    }
    ArchiveRecord record;
    Archive_InitRecord(&record);
    const char* const key = ArchiveFsKeyString.set ? ArchiveFsKeyString.keyString : nullptr;
    // The archive is read from diskPath, the spelling found on disk, while the slot is keyed by
    // archivePath.
    if (Archive_OpenStreamed(&record, diskPath ? diskPath : archivePath, key) < 0) return -1;
    auto slot = std::unique_ptr<ArchiveSlot>(new (std::nothrow) ArchiveSlot{});
    if (!slot) {
        Archive_Close(&record);
        return -1;
    }
    // The new slot starts with one reference, which belongs to the caller.
    slot->archive = record;
    slot->refCount = 1;
    CopyCut(archivePath, slot->path, kSlotPathUnits);
    ArchiveTable[freeSlot] = std::move(slot);
    ++ArchiveCount;
    return freeSlot;
}

int ArchiveFs_MapPath(const char16_t* path, int* slot, ArchiveInArchivePath* inArchivePath)
{
    // Produces the archive slot, already referenced, and the in-archive path for `path`, or -1
    // when no archive holds it.
    char16_t current[kCurrentDirUnits] = {};
    ArchiveFs_GetCurrentDir(current, sizeof current);
    char16_t fullBuffer[kFullPathUnits] = {};
    ToFullPath(path, fullBuffer, sizeof fullBuffer, current);

    // Only directories below the working directory may stand for an archive.
    std::u16string currentDir(current);
    // Drops a trailing separator so that IsBelow sees the working directory as a bare directory
    // name.
    if (!currentDir.empty() && IsSeparator(currentDir.back())) currentDir.pop_back();
    const std::u16string base = UpperAscii(currentDir);
    const std::u16string_view built(fullBuffer);
    if (!IsBelow(UpperAscii(std::u16string(built)), base)) return -1;
    // The working directory is spelt one way whatever way the path reached
    // it, so that one archive is known by one candidate path.
    const std::u16string asGiven = currentDir + std::u16string(built.substr(base.size()));
    // For example, working directory C:\GAME and path data\img\a.png give C:\GAME\DATA\IMG\A.PNG
    // for matching.
    const std::u16string full = UpperAscii(asGiven);

    const std::size_t cachedUnits = static_cast<std::size_t>(ArchivePathCache.prefixLength) / sizeof(char16_t);
    // A prefixLength of 0 fails the first test, so an empty cache is never used. A hit also needs
    // the path to continue with a separator after the cached directory.
    if (cachedUnits > base.size() && full.size() > cachedUnits &&
        full.compare(0, cachedUnits, ArchivePathCache.archivePath, cachedUnits) == 0 &&
        IsSeparator(full[cachedUnits])) {
        const int s = ArchiveFs_OpenArchive(ArchivePathCache.archivePath, ArchivePathCache.slotHint,
                                            ArchivePathCache.diskPath);
        if (s < 0) return -1;
        *slot = s;
        // The in-archive path is taken from the upper-cased path, after the separator.
        WriteInArchivePath(s, std::u16string_view(full).substr(cachedUnits + 1), inArchivePath);
        return 0;
    }

    // Root-most directory first; the last component, the file itself, is
    // never tried.
    for (std::size_t at = base.size() + 1; at < full.size(); ++at) {
        if (!IsSeparator(full[at])) continue;
        // An empty component stops the whole search, rather than just skipping to the next
        // separator.
        if (IsSeparator(full[at - 1])) return -1;   // an empty component
        // For C:\GAME\DATA\IMG\A.PNG, the candidates are C:\GAME\DATA.DXA first and then
        // C:\GAME\DATA\IMG.DXA. A hit on DATA.DXA gives the in-archive path IMG\A.PNG.
        const std::u16string candidate = full.substr(0, at) + u".DXA";
        const std::u16string onDisk = asGiven.substr(0, at) + u".DXA";
        const int s = ArchiveFs_OpenArchive(candidate.c_str(), -1, onDisk.c_str());
        if (s < 0) continue;
        // The archive found is remembered, so later paths under the same directory skip this
        // search.
        CopyCut(candidate, ArchivePathCache.archivePath, kFullPathUnits);
        CopyCut(onDisk, ArchivePathCache.diskPath, kFullPathUnits);
        ArchivePathCache.prefixLength = static_cast<int>(at * sizeof(char16_t));
        ArchivePathCache.slotHint = s;
        *slot = s;
        WriteInArchivePath(s, std::u16string_view(full).substr(at + 1), inArchivePath);
        return 0;
    }
    return -1;
}

StreamHandle ArchiveFs_Open(const char16_t* path, int useCache, int /*blockRead*/, int async)
{
    // The lock must exist before the LockGuard on the next line enters it.
    if (!ArchiveFsLock.initialized) InitializeLayer();
    LockGuard guard;
    // Failures log a message and return 0.
    if (OpenFileCount >= ARCHIVE_FS_OPEN_FILE_MAX) {
        LogShiftJis("同時に開けるファイルの数が限界を超えました\n");
        return 0;
    }
    int index = 0;
    while (index < ARCHIVE_FS_OPEN_FILE_MAX && OpenFileTable[index]) ++index;
    auto record = std::unique_ptr<OpenFileRecord>(new (std::nothrow) OpenFileRecord{});
    if (!record) {
        LogShiftJis("ファイルの情報を格納するメモリの確保に失敗しました\n");
        return 0;
    }

    int slot = -1;
    ArchiveInArchivePath inArchivePath;
    if (ArchiveFs_MapPath(path, &slot, &inArchivePath) == 0) {
        if (ArchiveStream_Open(&record->archiveStream, &ArchiveTable[slot]->archive, inArchivePath.View(), async) >=
            0) {
            record->inArchive = 1;
            record->archiveSlot = slot;
        } else {
            // The archive does not hold this file, so the slot reference MapPath took is given
            // back and the path is tried as a plain file.
            ReleaseArchive(slot);
        }
    }
    if (!record->inArchive) {
        record->plainFile = PlainFile_Open(path, useCache, 1, async);
        // Returning here frees the record, and the index stays free.
        if (!record->plainFile) return 0;
    }
    OpenFileTable[index] = std::move(record);
    ++OpenFileCount;
    // For example, index 3 becomes handle 0xF0000003.
    return static_cast<StreamHandle>(index) | kStreamTag;
}

int ArchiveFs_Close(StreamHandle stream)
{
    LockGuard guard;
    OpenFileRecord* const record = StreamRecord(stream);
    if (!record) return -1;
    if (record->inArchive) {
        // Gives back the slot reference taken when the file was opened.
        ReleaseArchive(record->archiveSlot);
        ArchiveStream_Close(&record->archiveStream);
    } else {
        PlainFile_Close(record->plainFile);
    }
    OpenFileTable[stream & kStreamIndexMask].reset();
    --OpenFileCount;
    return 0;
}

std::int64_t ArchiveFs_Tell(StreamHandle stream)
{
    OpenFileRecord* const record = StreamRecord(stream);
    if (!record) return -1;
    return record->inArchive ? ArchiveStream_Tell(&record->archiveStream) : PlainFile_Tell(record->plainFile);
}

int ArchiveFs_Seek(StreamHandle stream, std::int64_t offset, int origin)
{
    OpenFileRecord* const record = StreamRecord(stream);
    if (!record) return -1;
    return record->inArchive ? ArchiveStream_Seek(&record->archiveStream, offset, origin)
                             : PlainFile_Seek(record->plainFile, offset, origin);
}

std::size_t ArchiveFs_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream)
{
    OpenFileRecord* const record = StreamRecord(stream);
    // An unknown handle gives SIZE_MAX rather than 0.
    if (!record) return static_cast<std::size_t>(-1);
    if (elementSize == 0) return 0;
    if (!record->inArchive) return PlainFile_Read(buffer, elementSize, count, record->plainFile);
    std::size_t bytes = 0;
    // If elementSize * count overflows, the request is cut to the largest multiple of elementSize
    // that fits.
    if (__builtin_mul_overflow(elementSize, count, &bytes)) bytes = SIZE_MAX / elementSize * elementSize;
    const std::int64_t read = ArchiveStream_Read(&record->archiveStream, buffer, bytes);
    // Only whole elements are counted. Reading 10 bytes with elementSize 4 returns 2, even though
    // all 10 bytes were consumed.
    return read > 0 ? static_cast<std::size_t>(read) / elementSize : 0;
}

int ArchiveFs_Eof(StreamHandle stream)
{
    OpenFileRecord* const record = StreamRecord(stream);
    if (!record) return -1;
    return record->inArchive ? ArchiveStream_Eof(&record->archiveStream) : PlainFile_Eof(record->plainFile);
}

int ArchiveFs_IsIdle(StreamHandle stream)
{
    OpenFileRecord* const record = StreamRecord(stream);
    if (!record) return -1;
    return record->inArchive ? ArchiveStream_IsIdle(&record->archiveStream) : PlainFile_IsIdle(record->plainFile);
}

int ArchiveFs_IsInArchive(StreamHandle stream)
{
    OpenFileRecord* const record = StreamRecord(stream);
    // Returns -1 for an unknown handle and 0 or 1 otherwise.
    return record ? record->inArchive : -1;
}

int ArchiveFs_ChangeDir(const char16_t* path)
{
    // The result of KitChangeDir is not checked, so this always returns 0.
    KitChangeDir(path);
    return 0;
}

int ArchiveFs_GetCurrentDir(char16_t* buffer, std::size_t bytes)
{
    // The size is given in bytes. A null buffer, or one too small for a single unit, is left
    // untouched.
    const std::size_t units = bytes / sizeof(char16_t);
    if (buffer == nullptr || units == 0) return 0;
    char16_t current[kCurrentDirUnits] = {};
    KitGetCurrentDir(current, kCurrentDirUnits);
    CopyCut(current, buffer, units);
    return 0;
}

// The buffer must hold kCurrentDirUnits (1024) char16_t units.
int ArchiveFs_GetCurrentDir(char16_t* buffer)
{
    return ArchiveFs_GetCurrentDir(buffer, kCurrentDirUnits * sizeof(char16_t));
}

FindHandle ArchiveFs_FindFirst(const char16_t* pattern, FileFindData* out)
{
    auto find = std::unique_ptr<ArchiveFsFind>(new (std::nothrow) ArchiveFsFind{});
    if (!find) return -1;
    int slot = -1;
    ArchiveInArchivePath inArchivePattern;
    // Patterns that do not map into an archive go to the plain-file search.
    if (ArchiveFs_MapPath(pattern, &slot, &inArchivePattern) != 0) {
        find->plainFind = PlainFile_FindFirst(pattern, out);
        if (find->plainFind == -1) return -1;
    } else {
        find->archiveFind = Archive_FindFirst(&ArchiveTable[slot]->archive, inArchivePattern.View(), out);
        if (!find->archiveFind) {
            // The search found nothing, so the reference MapPath took is given back.
            ReleaseArchive(slot);
            return -1;
        }
        find->inArchive = 1;
        find->slot = slot;
    }
    // The slot reference stays held until ArchiveFs_FindClose.
    return reinterpret_cast<FindHandle>(find.release());
}

int ArchiveFs_FindNext(FindHandle handle, FileFindData* out)
{
    // -1 (failed FindFirst) and 0 are turned away before the handle is used as a pointer.
    if (handle == -1 || handle == 0) return -1;
    auto* find = reinterpret_cast<ArchiveFsFind*>(handle);
    if (!find->inArchive) return PlainFile_FindNext(find->plainFind, out);
    if (Archive_FindNext(find->archiveFind, out) != 0) return -1;
    // The next call continues from the following entry.
    ++find->archiveFind->nextIndex;
    return 0;
}

int ArchiveFs_FindClose(FindHandle handle)
{
    // Closing -1 or 0 does nothing and still reports success.
    if (handle == -1 || handle == 0) return 0;
    auto* find = reinterpret_cast<ArchiveFsFind*>(handle);
    if (find->inArchive) {
        delete find->archiveFind;
        ReleaseArchive(find->slot);
    } else {
        PlainFile_FindClose(find->plainFind);
    }
    delete find;
    return 0;
}
