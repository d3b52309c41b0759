// Archive keys: the 7-byte XOR key derived from a key string, and the
// primitives that scramble and unscramble with it.
#pragma once

#include <cstddef>
#include <cstdint>

struct PlainFileRecord;

constexpr std::size_t ARCHIVE_KEY_BYTES = 7;

struct ArchiveKey {
    std::uint8_t bytes[ARCHIVE_KEY_BYTES];
};

// The key string archives are read with when the game hands over none, and
// the padding of key strings shorter than 4 bytes.  Shipped archives were
// scrambled with it, so it is a fixed setting of the format.
inline constexpr char ArchiveDefaultKeyString[] = "QMWTPLKV";

// A key string is cut to this many bytes before a key is derived from it.
constexpr std::size_t ARCHIVE_KEY_STRING_MAX = 63;

// Standard reflected CRC-32 (the CRC of zlib and PNG).
std::uint32_t Archive_Crc32(const void* bytes, std::size_t length);

// Byte i of the buffer is XORed with key byte (keyPosition + i) mod 7; a run
// XORed in pieces, each at its own position, gives the same bytes.
void Archive_XorKey(void* buffer, std::size_t size, std::uint64_t keyPosition, const ArchiveKey& key);

// The key of a byte string; length 0 takes the string up to its first NUL.
void Archive_DeriveKey(const char* string, std::size_t length, ArchiveKey* key);

// Reads `size` bytes at the file's current position and, with a key,
// unscrambles them at `keyPosition`.  0 when every byte was read, -1 on a
// short read (the buffer then holds no stale bytes that count as data).
int Archive_ReadXor(void* buffer, std::size_t size, PlainFileRecord* file, const ArchiveKey* key,
                    std::uint64_t keyPosition);
