// The archive file format: header, head block tables, name records, the
// code pages names are written in, and the rule that says where a file's
// bytes lie and how they are decoded.  Every offset and size read here is
// checked against the block it points into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr std::uint16_t ARCHIVE_MAGIC = 0x5844;   // "DX"
constexpr std::uint16_t ARCHIVE_VERSION = 8;
constexpr std::size_t ARCHIVE_HEADER_SIZE = 64;
constexpr std::size_t ARCHIVE_FILE_ENTRY_SIZE = 72;
constexpr std::size_t ARCHIVE_DIR_RECORD_SIZE = 32;
constexpr std::uint64_t ARCHIVE_NONE = ~std::uint64_t{0};   // "not coded", "no parent"
constexpr std::uint64_t ARCHIVE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr std::uint8_t ARCHIVE_HUFFMAN_WHOLE = 255;

constexpr std::uint32_t ArchiveFlag_NoScramble = 1u << 0;
constexpr std::uint32_t ArchiveFlag_RawHeadBlock = 1u << 1;

struct ArchiveHeader {
    std::uint16_t Magic;
    std::uint16_t Version;
    std::uint32_t HeadBlockSize;
    std::uint64_t DataAreaOffset;
    std::uint64_t HeadBlockOffset;
    std::uint64_t FileTableOffset;
    std::uint64_t DirTableOffset;
    std::uint32_t NameCodePage;
    std::uint32_t Flags;
    std::uint8_t HuffmanKB;
    std::uint8_t Reserved[15];
};

struct ArchiveFileEntry {
    std::uint64_t NameOffset;
    std::uint64_t Attributes;
    std::uint64_t CreateTime;
    std::uint64_t LastAccessTime;
    std::uint64_t LastWriteTime;
    std::uint64_t DataOffset;
    std::uint64_t DataSize;
    std::uint64_t LzSize;
    std::uint64_t HuffmanSize;

    bool IsDirectory() const { return (Attributes & ARCHIVE_ATTRIBUTE_DIRECTORY) != 0; }
};

struct ArchiveDirRecord {
    std::uint64_t EntryOffset;
    std::uint64_t ParentDirOffset;
    std::uint64_t EntryCount;
    std::uint64_t FirstEntryOffset;
};

// A name record inside the head block.  Both names are views into it: the
// upper-case name is NameUnits * 4 bytes, padding included; the case-kept
// name runs to its NUL unit or to the end of the head block.
struct ArchiveNameRecord {
    std::uint16_t NameUnits;
    std::uint16_t NameSum;
    std::string_view upperName;
    std::string_view caseKeptName;
};

// Parses the 64 header bytes.
ArchiveHeader Archive_ParseHeader(const std::uint8_t* bytes);

// The decoded head block and the two table positions inside it.
struct ArchiveHeadBlock {
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    std::uint64_t fileTable = 0;
    std::uint64_t dirTable = 0;
    int codePage = 932;
};

// Each returns false when the record does not lie wholly inside the block.
bool Archive_GetFileEntry(const ArchiveHeadBlock& head, std::uint64_t entryOffset, ArchiveFileEntry* out);
bool Archive_GetDirRecord(const ArchiveHeadBlock& head, std::uint64_t dirOffset, ArchiveDirRecord* out);
bool Archive_GetNameRecord(const ArchiveHeadBlock& head, std::uint64_t nameOffset, ArchiveNameRecord* out);
// The offset of entry `index` of a directory, or false past its entries or
// outside the file table.
bool Archive_GetDirEntry(const ArchiveHeadBlock& head, const ArchiveDirRecord& dir, std::uint64_t index,
                         ArchiveFileEntry* out, std::uint64_t* entryOffset = nullptr);

// Code pages of names: the accepted list (others are read as 932), the width
// of a code unit and the byte length of the character starting at `text`.
int Archive_NameCodePageInUse(std::uint32_t nameCodePage);
std::size_t Archive_UnitBytes(int codePage);
std::size_t Archive_CharBytes(int codePage, std::string_view text);
// The value of a character that is one code unit, or -1 for a longer one.
long Archive_SingleUnitValue(int codePage, std::string_view character);
// The text up to its first NUL unit.
std::string_view Archive_UpToNul(int codePage, std::string_view text);
// A text that ends with a zero unit of the code page (a 2- or 4-byte zero in
// the wide ones, whose characters hold zero bytes), without that unit.
std::string_view Archive_ZeroTerminated(int codePage, const char* text);

// Where a file's bytes lie and what they hold: the stored-length rule.
struct ArchiveStoredLayout {
    bool lz = false;
    bool huffman = false;
    bool partial = false;
    std::uint64_t inner = 0;          // LzSize when LZ-coded, else DataSize
    std::uint64_t huffmanOutput = 0;  // bytes the Huffman stream decodes to
    std::uint64_t storedLength = 0;
};

// False when the sizes contradict each other or claim more than their
// streams could hold, so nothing is allocated for them.
bool Archive_GetStoredLayout(const ArchiveFileEntry& entry, std::uint8_t huffmanKB, ArchiveStoredLayout* out);

// Turns a file's unscrambled stored bytes into its DataSize bytes: Huffman
// (re-joining a partial coding's head, raw middle and tail), then LZ.
// 0, or -1 when a stream is malformed or decodes to another size.
int Archive_DecodeStored(const ArchiveFileEntry& entry, const ArchiveStoredLayout& layout,
                         const std::uint8_t* stored, std::uint8_t* out);

// Decodes a compressed head block (its stored bytes already unscrambled)
// into exactly headBlockSize bytes; null when malformed.  Free with delete[].
std::uint8_t* Archive_DecodeHeadBlock(const std::uint8_t* stored, std::size_t storedSize,
                                      std::uint32_t headBlockSize);
