// The LZ decoder copies whole literal runs and whole matches at once; the
// bytes written are exactly those of a byte-at-a-time decoder.
#include "archive/archive_lz.h"

#include <cstring>

namespace {

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Repeats the last `distance` bytes before dst until `length` bytes are
// written; the source overlaps the destination.
void CopyOverlapping(std::uint8_t* dst, std::size_t distance, std::size_t length)
{
    if (distance == 1) {
        std::memset(dst, dst[-1], length);
        return;
    }
    // Each pass doubles the block that already holds the repeating pattern.
    std::size_t block = distance;
    const std::uint8_t* const src = dst - distance;
    while (length > block) {
        std::memcpy(dst, src, block);
        dst += block;
        length -= block;
        block *= 2;
    }
    std::memcpy(dst, dst - block, length);
}

}  // namespace

std::int64_t Archive_UnpackLz(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                              std::size_t outCapacity)
{
    if (stream == nullptr || streamSize < ARCHIVE_LZ_HEAD_SIZE) return -1;
    const std::uint32_t decodedSize = ReadU32(stream);
    const std::uint32_t storedSize = ReadU32(stream + 4);
    const std::uint8_t escape = stream[8];
    if (out == nullptr) return decodedSize;
    if (storedSize < ARCHIVE_LZ_HEAD_SIZE || storedSize > streamSize || decodedSize > outCapacity) return -1;

    const std::uint8_t* in = stream + ARCHIVE_LZ_HEAD_SIZE;
    const std::uint8_t* const inEnd = stream + storedSize;
    std::uint8_t* dst = out;
    std::uint8_t* const dstEnd = out + decodedSize;
    std::size_t previousDistance = 0;

    while (in < inEnd) {
        // A run of literals up to the next escape byte goes over in one copy.
        const void* const found = std::memchr(in, escape, static_cast<std::size_t>(inEnd - in));
        const std::uint8_t* const runEnd = found ? static_cast<const std::uint8_t*>(found) : inEnd;
        const std::size_t run = static_cast<std::size_t>(runEnd - in);
        if (run > static_cast<std::size_t>(dstEnd - dst)) return -1;
        std::memcpy(dst, in, run);
        dst += run;
        in = runEnd;
        if (in == inEnd) break;

        ++in;  // the escape byte
        if (in == inEnd) return -1;
        const std::uint8_t c = *in++;
        if (c == escape) {
            if (dst == dstEnd) return -1;
            *dst++ = escape;
            continue;
        }
        const unsigned code = c > escape ? c - 1u : c;
        std::size_t length = (code >> 3) + 4;
        if (code & 4) {
            if (in == inEnd) return -1;
            length = ((code >> 3) | static_cast<std::size_t>(*in++) << 5) + 4;
        }
        std::size_t distance = 0;
        const unsigned distanceBytes = code & 3;
        if (distanceBytes == 3) {
            distance = previousDistance + 1;
        } else {
            if (static_cast<std::size_t>(inEnd - in) < distanceBytes + 1) return -1;
            for (unsigned i = 0; i <= distanceBytes; ++i) distance |= static_cast<std::size_t>(in[i]) << (8 * i);
            in += distanceBytes + 1;
            distance += 1;
        }
        previousDistance = distance;

        if (distance > static_cast<std::size_t>(dst - out) || length > static_cast<std::size_t>(dstEnd - dst)) {
            return -1;
        }
        if (distance >= length) {
            std::memcpy(dst, dst - distance, length);
        } else {
            CopyOverlapping(dst, distance, length);
        }
        dst += length;
    }
    return dst == dstEnd ? static_cast<std::int64_t>(decodedSize) : -1;
}
