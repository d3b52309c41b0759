// The kit's memory streams: the same element-wise reads, clamped seeks and
// end flag as a plain file, over bytes already in memory.
#include <algorithm>
#include <cstring>
#include <new>

#include "shell/data_file.h"

namespace {

// The stream borrows data and never copies it. position stays between 0 and size, and endFlag is
// set by a read that finds no whole element and cleared by any seek.
struct MemoryStream {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
    bool endFlag;
};

MemoryStream* AsMemory(StreamHandle stream)
{
    return reinterpret_cast<MemoryStream*>(stream);
}

}  // namespace

StreamHandle MemoryStream_Open(const void* data, std::size_t size)
{
    // A null pointer with size 0 is allowed and opens an empty stream.
    if (data == nullptr && size != 0) return 0;
    auto* const stream = new (std::nothrow) MemoryStream{static_cast<const unsigned char*>(data), size, 0, false};
    return reinterpret_cast<StreamHandle>(stream);
}

std::int64_t MemoryStream_Tell(StreamHandle stream)
{
    if (stream == 0) return -1;
    return static_cast<std::int64_t>(AsMemory(stream)->position);
}

int MemoryStream_Seek(StreamHandle stream, std::int64_t offset, int origin)
{
    if (stream == 0) return -1;
    MemoryStream& memory = *AsMemory(stream);
    const auto size = static_cast<std::int64_t>(memory.size);
    std::int64_t base = 0;
    switch (origin) {
    case SEEK_ORIGIN_START: base = 0; break;
    case SEEK_ORIGIN_CURRENT: base = static_cast<std::int64_t>(memory.position); break;
    case SEEK_ORIGIN_END: base = size; break;
    default: return -1;
    }
    std::int64_t target = base + offset;
    // Clamps instead of failing: with size 10 and position 4, a SEEK_ORIGIN_CURRENT of -7 lands on
    // 0 and one of 9 lands on 10.
    if (offset < -base) target = 0;
    if (offset > size - base) target = size;
    memory.position = static_cast<std::size_t>(target);
    memory.endFlag = false;
    return 0;
}

std::size_t MemoryStream_Read(void* buffer, std::size_t elementSize, std::size_t count, StreamHandle stream)
{
    if (stream == 0 || elementSize == 0) return 0;
    MemoryStream& memory = *AsMemory(stream);
    // Only whole elements are read: with 10 bytes left, elementSize 4 and count 5, 2 elements (8
    // bytes) are copied and 2 bytes stay unread.
    const std::size_t whole = std::min(count, (memory.size - memory.position) / elementSize);
    if (whole == 0) {
        // Only a read that gets nothing sets the end flag; a short read does not.
        memory.endFlag = true;
        return 0;
    }
    std::memcpy(buffer, memory.data + memory.position, whole * elementSize);
    memory.position += whole * elementSize;
    return whole;
}

int MemoryStream_Eof(StreamHandle stream)
{
    if (stream == 0) return -1;
    // Any nonzero result means the end was reached.
    return AsMemory(stream)->endFlag ? -1 : 0;
}

int MemoryStream_IsIdle(StreamHandle stream)
{
    // Any nonzero handle is always reported as idle.
    return stream != 0 ? 1 : -1;
}

int MemoryStream_Close(StreamHandle stream)
{
    if (stream == 0) return -1;
    // Frees only the stream record; the bytes it read stay the caller's.
    delete AsMemory(stream);
    return 0;
}
