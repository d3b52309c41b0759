// ArchiveLz: the escape-byte LZ77 format that archive files and the archive
// head block are stored in.
//
// Stream layout (little-endian): u32 decoded size, u32 stored size (head
// included), u8 escape byte E, then the body.  In the body a byte other than
// E is a literal, E E is the literal E, and E c ... is a match whose code is
// c - 1 when c > E, else c.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t ARCHIVE_LZ_HEAD_SIZE = 9;

// The most output one body byte can stand for (a three-byte match of 8195
// bytes); bounds what a stream of a given size may claim to decode to.
constexpr std::uint64_t ARCHIVE_LZ_MAX_EXPANSION = 2732;

// Decodes one stream whole.  With out == nullptr only the head is read and
// its decoded size returned.  With an output buffer the body is decoded into
// it and the decoded size returned; -1 when the stream is malformed: a head
// or body cut short, a decoded size beyond outCapacity, a match reaching
// before the start of the output or past the decoded size, or a body that
// ends before the decoded size is reached.  Never reads past streamSize nor
// writes past outCapacity.
std::int64_t Archive_UnpackLz(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                              std::size_t outCapacity);
