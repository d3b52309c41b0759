// The plain-file set: read-only files on disk, with a size fixed at open and
// reads that never deliver a partial element.
#include <cstdlib>

#include "shell/kit.h"
#include "shell/stream_table.h"

// Allocates a zeroed record, so position and endFlag start at 0, and ignores the cache and
// block-read flags. The size is read once here, with a negative size taken as 0. When the kit
// cannot open path, the record is freed and null is returned.
PlainFileRecord* PlainFile_Open(const char16_t* path, int /*useCache*/, int /*blockRead*/, int async)
{
    auto* const record = static_cast<PlainFileRecord*>(std::calloc(1, sizeof(PlainFileRecord)));
    if (record == nullptr) return nullptr;
    record->asyncFlag = async;
    record->file = KitFile_OpenRead(path);
    if (record->file == nullptr) {
        std::free(record);
        return nullptr;
    }
    const std::int64_t size = KitFile_Size(record->file);
    record->size = size > 0 ? size : 0;
    return record;
}

int PlainFile_Close(PlainFileRecord* file)
{
    if (file == nullptr) return -1;
    if (KitFile_Close(file->file) != 0) return -1;
    std::free(file);
    return 0;
}

std::int64_t PlainFile_Tell(PlainFileRecord* file)
{
    if (file == nullptr) return -1;
    return file->position;
}

int PlainFile_Seek(PlainFileRecord* file, std::int64_t offset, int origin)
{
    if (file == nullptr) return -1;
    std::int64_t base = 0;
    switch (origin) {
    case SEEK_ORIGIN_START: base = 0; break;
    case SEEK_ORIGIN_CURRENT: base = file->position; break;
    case SEEK_ORIGIN_END: base = file->size; break;
    default: return -1;
    }
    // Clamp before adding so that no offset can overflow the target.
    std::int64_t target;
    // Example with size 100 and origin end (base 100): offset -150 gives 0, offset 20 gives 100,
    // and offset -30 gives 70.
    if (offset < -base) {
        target = 0;
    } else if (offset > file->size - base) {
        target = file->size;
    } else {
        target = base + offset;
    }
    if (KitFile_SetPosition(file->file, target) != 0) return -1;
    file->position = target;
    // Any successful seek clears the end flag, even a seek to the very end.
    file->endFlag = 0;
    return 0;
}

std::size_t PlainFile_Read(void* buffer, std::size_t elementSize, std::size_t count, PlainFileRecord* file)
{
    if (file == nullptr || elementSize == 0) return 0;
    const auto remaining = static_cast<std::uint64_t>(file->size - file->position);
    if (remaining == 0) {
        file->endFlag = 1;
        return 0;
    }
    // Compared by division: elementSize * count may not fit in 64 bits.
    if (count > remaining / elementSize) count = remaining / elementSize;
    // With fewer bytes left than one element, for example 3 left and elementSize 4, count becomes
    // 0 and the end flag is set while those bytes stay unread.
    if (count == 0) {
        file->endFlag = 1;
        return 0;
    }
    const std::int64_t bytes = static_cast<std::int64_t>(elementSize * count);
    const std::int64_t got = KitFile_Read(file->file, buffer, bytes);
    if (got <= 0) return 0;
    file->position += got;
    // Counts whole elements from the bytes the kit delivered.
    return static_cast<std::size_t>(got) / elementSize;
}

int PlainFile_Eof(PlainFileRecord* file)
{
    if (file == nullptr) return -1;
    // Answers -1 only after a read found no whole element left, or for a null file.
    return file->endFlag ? -1 : 0;
}

int PlainFile_IsIdle(PlainFileRecord* file)
{
    // Any non-null record answers 1, whatever its asyncFlag.
    return file != nullptr ? 1 : -1;
}

namespace {

// Turns a handle from PlainFile_FindFirst back into the kit's search pointer.
KitFind* AsKitFind(FindHandle find)
{
    return reinterpret_cast<KitFind*>(find);
}

}  // namespace

FindHandle PlainFile_FindFirst(const char16_t* pattern, FileFindData* out)
{
    // The kit always gets somewhere to write, so out may be null; a failed search gives handle -1.
    FileFindData scratch;
    KitFind* const find = KitFile_FindFirst(pattern, out != nullptr ? out : &scratch);
    return find != nullptr ? reinterpret_cast<FindHandle>(find) : FindHandle{-1};
}

int PlainFile_FindNext(FindHandle find, FileFindData* out)
{
    // Rejects both -1, from a failed FindFirst, and 0 before the kit sees them.
    if (find == -1 || find == 0) return -1;
    FileFindData scratch;
    return KitFile_FindNext(AsKitFind(find), out != nullptr ? out : &scratch);
}

int PlainFile_FindClose(FindHandle find)
{
    if (find == -1 || find == 0) return -1;
    return KitFile_FindClose(AsKitFind(find));
}
