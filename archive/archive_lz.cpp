// The LZ decoder works in two loops.  While the input has a whole token's
// bytes left and the output room for a word-wide overrun, a token is decoded
// with no bounds checks beyond the two the format needs (a match inside the
// output so far and inside the decoded size): literals eight at a time,
// the distance bytes in one masked load, matches in 16-byte blocks.  The
// last bytes of either buffer go through a loop that checks every step.
// The bytes written are exactly those of a byte-at-a-time decoder.
#include "archive/archive_lz.h"

#include <bit>
#include <cstring>

namespace {

// Word loads and the escape-byte scan assume little-endian words.
static_assert(std::endian::native == std::endian::little);

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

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

void Copy16(std::uint8_t* dst, const std::uint8_t* src)
{
    std::memcpy(dst, src, 16);
}

// The longest token: escape, code, length byte, three distance bytes; the
// distance load reads one byte more.
constexpr std::ptrdiff_t kFastInputSlack = 8;
// The fast loop's overrun: a literal word, or a match's last 16-byte block.
constexpr std::ptrdiff_t kFastOutputSlack = 16;
// Matches up to this long are copied by the fast loop's fixed blocks.
constexpr std::size_t kShortMatch = 32;

constexpr std::uint32_t kDistanceMask[3] = {0xFFu, 0xFFFFu, 0xFFFFFFu};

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

// Copies a match already checked to lie inside the output; `room` is the
// output left from dst.  Block copies may write up to a block past the
// match, which later output overwrites, so only when the room allows.
void CopyMatch(std::uint8_t* dst, std::size_t distance, std::size_t length, std::size_t room)
{
    if (distance >= 16 && room >= length + 16) {
        // Each block's source was written before it is read.
        for (std::size_t i = 0; i < length; i += 16) Copy16(dst + i, dst - distance + i);
    } else if (distance >= 8 && room >= length + 8) {
        for (std::size_t i = 0; i < length; i += 8) Store64(dst + i, Load64(dst - distance + i));
    } else if (distance >= length) {
        std::memcpy(dst, dst - distance, length);
    } else {
        CopyOverlapping(dst, distance, length);
    }
}

struct LzState {
    const std::uint8_t* in;
    const std::uint8_t* inEnd;
    std::uint8_t* out;
    std::uint8_t* dst;
    std::uint8_t* dstEnd;
    std::size_t previousDistance = 0;
};

// Decodes tokens while a whole token and its overrun fit; false on a
// malformed stream.  Leaves the state at a token boundary.
bool DecodeFast(LzState& s, std::uint8_t escape)
{
    const std::uint64_t escapes = 0x0101010101010101ull * escape;
    const std::uint8_t* in = s.in;
    std::uint8_t* dst = s.dst;
    std::size_t previousDistance = s.previousDistance;
    while (s.inEnd - in >= kFastInputSlack && s.dstEnd - dst >= kFastOutputSlack) {
        if (*in != escape) {
            // A word of literals is stored whole; the pointers advance only
            // past the bytes before the first escape byte in it.
            const std::uint64_t word = Load64(in);
            const std::uint64_t x = word ^ escapes;
            const std::uint64_t escapeBytes = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
            Store64(dst, word);
            const unsigned literals = escapeBytes == 0 ? 8 : static_cast<unsigned>(std::countr_zero(escapeBytes)) >> 3;
            in += literals;
            dst += literals;
            continue;
        }
        const std::uint8_t c = in[1];
        in += 2;
        if (c == escape) {
            *dst++ = escape;
            continue;
        }
        const unsigned code = c - (c > escape ? 1u : 0u);
        std::size_t length = (code >> 3) + 4;
        if (code & 4) length = ((code >> 3) | static_cast<std::size_t>(*in++) << 5) + 4;
        const unsigned distanceBytes = code & 3;
        std::size_t distance;
        if (distanceBytes == 3) {
            distance = previousDistance + 1;
        } else {
            distance = static_cast<std::size_t>(Load32(in) & kDistanceMask[distanceBytes]) + 1;
            in += distanceBytes + 1;
        }
        previousDistance = distance;

        const auto room = static_cast<std::size_t>(s.dstEnd - dst);
        if (distance > static_cast<std::size_t>(dst - s.out) || length > room) return false;
        if (distance >= 16 && length <= kShortMatch) {
            // room >= kFastOutputSlack + the 16 the loop bound leaves, and a
            // second block only for a match longer than the first.
            Copy16(dst, dst - distance);
            if (length > 16) {
                if (room < length + 16) {
                    CopyMatch(dst + 16, distance, length - 16, room - 16);
                } else {
                    Copy16(dst + 16, dst - distance + 16);
                }
            }
        } else {
            CopyMatch(dst, distance, length, room);
        }
        dst += length;
    }
    s.in = in;
    s.dst = dst;
    s.previousDistance = previousDistance;
    return true;
}

// Decodes the rest with every read and write checked.
bool DecodeCareful(LzState& s, std::uint8_t escape)
{
    const std::uint8_t* in = s.in;
    const std::uint8_t* const inEnd = s.inEnd;
    std::uint8_t* dst = s.dst;
    std::uint8_t* const dstEnd = s.dstEnd;
    while (in < inEnd) {
        if (*in != escape) {
            if (dst == dstEnd) return false;
            *dst++ = *in++;
            continue;
        }
        ++in;
        if (in == inEnd) return false;
        const std::uint8_t c = *in++;
        if (c == escape) {
            if (dst == dstEnd) return false;
            *dst++ = escape;
            continue;
        }
        const unsigned code = c > escape ? c - 1u : c;
        std::size_t length = (code >> 3) + 4;
        if (code & 4) {
            if (in == inEnd) return false;
            length = ((code >> 3) | static_cast<std::size_t>(*in++) << 5) + 4;
        }
        std::size_t distance = 0;
        const unsigned distanceBytes = code & 3;
        if (distanceBytes == 3) {
            distance = s.previousDistance + 1;
        } else {
            if (static_cast<std::size_t>(inEnd - in) < distanceBytes + 1) return false;
            for (unsigned i = 0; i <= distanceBytes; ++i) distance |= static_cast<std::size_t>(in[i]) << (8 * i);
            in += distanceBytes + 1;
            distance += 1;
        }
        s.previousDistance = distance;

        const auto room = static_cast<std::size_t>(dstEnd - dst);
        if (distance > static_cast<std::size_t>(dst - s.out) || length > room) return false;
        CopyMatch(dst, distance, length, room);
        dst += length;
    }
    s.in = in;
    s.dst = dst;
    return true;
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

    LzState state{stream + ARCHIVE_LZ_HEAD_SIZE, stream + storedSize, out, out, out + decodedSize};
    if (!DecodeFast(state, escape) || !DecodeCareful(state, escape)) return -1;
    return state.dst == state.dstEnd ? static_cast<std::int64_t>(decodedSize) : -1;
}
