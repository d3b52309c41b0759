// The LZ decoder copies literals and matches a machine word at a time; the
// bytes written are exactly those of a byte-at-a-time decoder.
#include "archive/archive_lz.h"

#include <bit>
#include <cstring>

namespace {

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Word loads and the escape-byte scan assume little-endian words.
static_assert(std::endian::native == std::endian::little);

std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

void Store64(std::uint8_t* p, std::uint64_t v)
{
    std::memcpy(p, &v, 8);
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

    const std::uint64_t escapes = 0x0101010101010101ull * escape;
    while (in < inEnd) {
        // Literals eight at a time while both buffers have room for a whole
        // word: the word is stored whole and the pointers advance only past
        // the bytes before the first escape byte in it.
        if (inEnd - in >= 8 && dstEnd - dst >= 8) {
            const std::uint64_t word = Load64(in);
            const std::uint64_t x = word ^ escapes;
            const std::uint64_t escapeBytes = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
            Store64(dst, word);
            if (escapeBytes == 0) {
                in += 8;
                dst += 8;
                continue;
            }
            const unsigned literals = static_cast<unsigned>(std::countr_zero(escapeBytes)) >> 3;
            in += literals;
            dst += literals;
        } else if (*in != escape) {
            if (dst == dstEnd) return -1;
            *dst++ = *in++;
            continue;
        }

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

        const auto room = static_cast<std::size_t>(dstEnd - dst);
        if (distance > static_cast<std::size_t>(dst - out) || length > room) return -1;
        if (distance >= 16 && room >= length + 16) {
            // Block copies: each block's source was written before it is
            // read, and the overrun past the match is rewritten later.
            for (std::size_t i = 0; i < length; i += 16) std::memcpy(dst + i, dst - distance + i, 16);
        } else if (distance >= 8 && room >= length + 8) {
            for (std::size_t i = 0; i < length; i += 8) Store64(dst + i, Load64(dst - distance + i));
        } else if (distance >= length) {
            std::memcpy(dst, dst - distance, length);
        } else {
            CopyOverlapping(dst, distance, length);
        }
        dst += length;
    }
    return dst == dstEnd ? static_cast<std::int64_t>(decodedSize) : -1;
}
