/*
 * A CRC-32 table built at compile time serves both the checksum and key derivation. Key derivation
 * runs two CRCs over the key string, one over its even-indexed bytes and one over its odd-indexed
 * bytes, and takes four bytes from the first and three from the second. Archive_XorKey applies the
 * resulting 7-byte key at any stream position. Archive_ReadXor reads from a plain file and then
 * unscrambles the bytes at the position it is given.
 */
#include "archive/archive_key.h"

#include <array>
#include <cstring>

#include "shell/stream_table.h"

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t Archive_Crc32(const void* bytes, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Archive_XorKey(void* buffer, std::size_t size, std::uint64_t keyPosition, const ArchiveKey& key)
{
    auto* p = static_cast<std::uint8_t*>(buffer);
    // k is the key byte that the first buffer byte meets. For example, keyPosition 10 gives k = 3,
    // so the first loop XORs four bytes with key bytes 3 to 6 and leaves i at 4 with k back at 0.
    // If the buffer ends first, i reaches size and no later loop runs.
    std::size_t k = static_cast<std::size_t>(keyPosition % ARCHIVE_KEY_BYTES);
    std::size_t i = 0;
    // Up to the next whole group, then seven bytes at a time.
    for (; i < size && k != 0; ++i, k = (k + 1) % ARCHIVE_KEY_BYTES) p[i] ^= key.bytes[k];
    // 56 bytes (eight keys) as seven machine words.
    constexpr std::size_t kSpan = ARCHIVE_KEY_BYTES * 8;
    // Every later group starts at key byte 0, so eight key copies laid end to end line up with
    // each 56-byte block. Because 56 is a multiple of both 7 and 8, the block can be XORed as
    // whole machine words.
    if (size - i >= kSpan) {
        std::uint8_t pattern[kSpan];
        for (std::size_t j = 0; j < kSpan; ++j) pattern[j] = key.bytes[j % ARCHIVE_KEY_BYTES];
        std::uint64_t words[ARCHIVE_KEY_BYTES];
        std::memcpy(words, pattern, kSpan);
        for (; i + kSpan <= size; i += kSpan) {
            for (std::size_t w = 0; w < ARCHIVE_KEY_BYTES; ++w) {
                std::uint64_t v;
                std::memcpy(&v, p + i + w * 8, 8);
                v ^= words[w];
                std::memcpy(p + i + w * 8, &v, 8);
            }
        }
    }
    for (; i + ARCHIVE_KEY_BYTES <= size; i += ARCHIVE_KEY_BYTES) {
        for (std::size_t j = 0; j < ARCHIVE_KEY_BYTES; ++j) p[i + j] ^= key.bytes[j];
    }
    // The tail is shorter than one key and starts at key byte 0, because every earlier loop ended
    // on a group boundary.
    for (std::size_t j = 0; i < size; ++i, ++j) p[i] ^= key.bytes[j];
}

void Archive_DeriveKey(const char* string, std::size_t length, ArchiveKey* key)
{
    if (length == 0) length = std::strlen(string);
    constexpr std::size_t kDefaultLength = sizeof(ArchiveDefaultKeyString) - 1;
    // Short strings are padded with the whole default key string.
    char padded[4 + kDefaultLength];
    // A 2-byte key string, for example, becomes those 2 bytes followed by the whole default
    // string. An empty string becomes the default string alone, so padded never needs more than 3
    // bytes plus the default length.
    if (length < 4) {
        std::memcpy(padded, string, length);
        std::memcpy(padded + length, ArchiveDefaultKeyString, kDefaultLength);
        string = padded;
        length += kDefaultLength;
    }
    std::uint32_t even = 0xFFFFFFFFu;
    std::uint32_t odd = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(string[i]);
        // Bytes 0, 2, 4 and so on feed one CRC, and bytes 1, 3, 5 and so on feed the other. Both
        // use the standard start value and final inversion.
        std::uint32_t& crc = (i % 2 == 0) ? even : odd;
        crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    even = ~even;
    odd = ~odd;
    // Key bytes 0 to 3 are the even CRC in little-endian order. Bytes 4 to 6 are the low three
    // bytes of the odd CRC, whose top byte is dropped.
    for (int i = 0; i < 4; ++i) key->bytes[i] = static_cast<std::uint8_t>(even >> (8 * i));
    for (int i = 0; i < 3; ++i) key->bytes[4 + i] = static_cast<std::uint8_t>(odd >> (8 * i));
}

int Archive_ReadXor(void* buffer, std::size_t size, PlainFileRecord* file, const ArchiveKey* key,
                    std::uint64_t keyPosition)
{
    // An empty request returns at once without touching the file. A short read returns -1 before
    // the key is applied.
    if (size == 0) return 0;
    if (PlainFile_Read(buffer, 1, size, file) != size) return -1;
    // Plain files are read synchronously, so the bytes are here already.
    if (key != nullptr) Archive_XorKey(buffer, size, keyPosition, *key);
    return 0;
}
