/*
 * Reads the archive format: it parses the fixed header, reads file entries, directory records and
 * name records out of a decoded head block, measures characters in the code page the names use,
 * and decodes a file's stored bytes. Every table read first checks that the record lies wholly
 * inside the head block. Archive_GetStoredLayout checks an entry's sizes and works out where its
 * bytes lie, and Archive_DecodeStored relies on that layout, so it must be called first. Decoding
 * runs the Huffman pass and then the LZ pass, and it writes into buffers the caller has already
 * sized.
 */
#include "archive/archive_format.h"

#include <cstring>
#include <memory>
#include <new>

#include "archive/archive_huffman.h"
#include "archive/archive_lz.h"

namespace {

// Reads a little-endian number of `bytes` bytes by walking from the last byte to the first, so
// {0x34, 0x12} gives 0x1234.
std::uint64_t ReadLe(const std::uint8_t* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// True when [offset, offset + length) lies inside [0, size).
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // Checking offset first makes `size - offset` unable to wrap. For example, offset 10, length 5
    // and size 12 fail because 5 > 2.
    return offset <= size && length <= size - offset;
}

// A Huffman code is at least one bit, so a stream cannot decode to more
// than eight bytes per stored byte.
constexpr std::uint64_t kHuffmanMaxExpansion = 8;

// Returns null when the size does not fit size_t or when nothrow new fails. A zero size still gets
// one byte, so a non-null result always means success.
std::unique_ptr<std::uint8_t[]> Allocate(std::uint64_t size)
{
    if (size > SIZE_MAX) return nullptr;
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
}

}  // namespace

// The caller must supply 64 readable bytes, because the last field, Reserved, ends at byte 49 + 15
// = 64.
ArchiveHeader Archive_ParseHeader(const std::uint8_t* b)
{
    ArchiveHeader h{};
    h.Magic = static_cast<std::uint16_t>(ReadLe(b, 2));
    h.Version = static_cast<std::uint16_t>(ReadLe(b + 2, 2));
    h.HeadBlockSize = static_cast<std::uint32_t>(ReadLe(b + 4, 4));
    h.DataAreaOffset = ReadLe(b + 8, 8);
    h.HeadBlockOffset = ReadLe(b + 16, 8);
    h.FileTableOffset = ReadLe(b + 24, 8);
    h.DirTableOffset = ReadLe(b + 32, 8);
    h.NameCodePage = static_cast<std::uint32_t>(ReadLe(b + 40, 4));
    h.Flags = static_cast<std::uint32_t>(ReadLe(b + 44, 4));
    h.HuffmanKB = b[48];
    std::memcpy(h.Reserved, b + 49, sizeof h.Reserved);
    return h;
}

bool Archive_GetFileEntry(const ArchiveHeadBlock& head, std::uint64_t entryOffset, ArchiveFileEntry* out)
{
    // There are three checks: the table start lies in the block, the entry offset does not run
    // past the table's remainder (so the sum cannot wrap), and all 72 entry bytes lie in the
    // block. On failure `out` is left untouched.
    if (!Inside(head.fileTable, 0, head.size) || entryOffset > head.size - head.fileTable ||
        !Inside(head.fileTable + entryOffset, ARCHIVE_FILE_ENTRY_SIZE, head.size)) {
        return false;
    }
    const std::uint8_t* p = head.data + head.fileTable + entryOffset;
    // The nine 8-byte fields, read in this order, make up the 72-byte entry.
    std::uint64_t* fields[] = {&out->NameOffset,     &out->Attributes, &out->CreateTime,
                               &out->LastAccessTime, &out->LastWriteTime, &out->DataOffset,
                               &out->DataSize,       &out->LzSize,     &out->HuffmanSize};
    for (std::uint64_t* field : fields) {
        *field = ReadLe(p, 8);
        p += 8;
    }
    return true;
}

bool Archive_GetDirRecord(const ArchiveHeadBlock& head, std::uint64_t dirOffset, ArchiveDirRecord* out)
{
    // These are the same three bounds checks as for file entries, applied to the 32-byte directory
    // record.
    if (!Inside(head.dirTable, 0, head.size) || dirOffset > head.size - head.dirTable ||
        !Inside(head.dirTable + dirOffset, ARCHIVE_DIR_RECORD_SIZE, head.size)) {
        return false;
    }
    const std::uint8_t* p = head.data + head.dirTable + dirOffset;
    out->EntryOffset = ReadLe(p, 8);
    out->ParentDirOffset = ReadLe(p + 8, 8);
    out->EntryCount = ReadLe(p + 16, 8);
    out->FirstEntryOffset = ReadLe(p + 24, 8);
    return true;
}

bool Archive_GetNameRecord(const ArchiveHeadBlock& head, std::uint64_t nameOffset, ArchiveNameRecord* out)
{
    // A name record starts with two 2-byte counts. The upper-case name follows in 4-byte blocks,
    // so NameUnits = 3 puts it at nameOffset + 4 and makes it 12 bytes long.
    if (!Inside(nameOffset, 4, head.size)) return false;
    const std::uint8_t* p = head.data + nameOffset;
    out->NameUnits = static_cast<std::uint16_t>(ReadLe(p, 2));
    out->NameSum = static_cast<std::uint16_t>(ReadLe(p + 2, 2));
    // This is computed in 64 bits, so even 65535 units (262140 bytes) cannot overflow.
    const std::uint64_t upperBytes = std::uint64_t{out->NameUnits} * 4;
    if (!Inside(nameOffset + 4, upperBytes, head.size)) return false;
    const auto* chars = reinterpret_cast<const char*>(p + 4);
    out->upperName = std::string_view(chars, upperBytes);
    // With NameUnits = 3, the case-kept name starts at nameOffset + 16 and runs to its first NUL
    // unit in the head block's code page, or else to the end of the block.
    const std::uint64_t keptStart = nameOffset + 4 + upperBytes;
    const std::string_view rest(reinterpret_cast<const char*>(head.data + keptStart), head.size - keptStart);
    out->caseKeptName = Archive_UpToNul(head.codePage, rest);
    return true;
}

bool Archive_GetDirEntry(const ArchiveHeadBlock& head, const ArchiveDirRecord& dir, std::uint64_t index,
                         ArchiveFileEntry* out, std::uint64_t* entryOffset)
{
    // The second test rejects any index whose entry offset would wrap past 2^64. Otherwise,
    // FirstEntryOffset 144 and index 2 give offset 288.
    if (index >= dir.EntryCount || index > (ARCHIVE_NONE - dir.FirstEntryOffset) / ARCHIVE_FILE_ENTRY_SIZE) {
        return false;
    }
    const std::uint64_t offset = dir.FirstEntryOffset + index * ARCHIVE_FILE_ENTRY_SIZE;
    if (!Archive_GetFileEntry(head, offset, out)) return false;
    if (entryOffset) *entryOffset = offset;
    return true;
}

int Archive_NameCodePageInUse(std::uint32_t nameCodePage)
{
    // Only the listed code pages are kept; any other value, including 0, falls back to 932.
    switch (nameCodePage) {
    case 932: case 936: case 949: case 950: case 1200: case 1201:
    case 1252: case 32764: case 32766: case 32767: case 65001:
        return static_cast<int>(nameCodePage);
    default:
        return 932;
    }
}

std::size_t Archive_UnitBytes(int codePage)
{
    // 1200/1201 are UTF-16 little- and big-endian with 2-byte units. 32766/32767 use 4-byte units,
    // read little- and big-endian by Archive_SingleUnitValue. Every other code page uses 1-byte
    // units.
    switch (codePage) {
    case 1200: case 1201: return 2;
    case 32766: case 32767: return 4;
    default: return 1;
    }
}

std::size_t Archive_CharBytes(int codePage, std::string_view text)
{
    if (text.empty()) return 0;
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 1;
    switch (codePage) {
    case 932:
        // These are the Shift_JIS lead-byte ranges; any other byte, including single-byte
        // katakana, is one byte long.
        length = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
        break;
    case 936: case 949: case 950:
        // For these double-byte code pages, any lead byte with its high bit set starts a two-byte
        // character.
        length = (lead & 0x80) ? 2 : 1;
        break;
    case 65001:
        // The UTF-8 length comes from the lead byte alone; continuation bytes are not checked.
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        break;
    case 1200: case 1201: {
        // The high byte is the second byte in little-endian and the first in big-endian. A lone
        // byte reads as 0 and so counts as 2 bytes, which the clamp below then cuts to 1.
        const auto high = static_cast<std::uint8_t>(text.size() >= 2 ? text[codePage == 1200 ? 1 : 0] : 0);
        // A high surrogate (0xD8-0xDB) starts a 4-byte pair. For example, little-endian bytes 3D
        // D8 give 4.
        length = (high >= 0xD8 && high <= 0xDB) ? 4 : 2;
        break;
    }
    case 32766: case 32767:
        length = 4;
        break;
    default:
        break;
    }
    // A character cut by the end of the text is what is left of it.
    return length < text.size() ? length : text.size();
}

long Archive_SingleUnitValue(int codePage, std::string_view character)
{
    const std::size_t unit = Archive_UnitBytes(codePage);
    // A character longer or shorter than one unit gives -1, so a two-byte Shift_JIS character is
    // never given a value.
    if (character.size() != unit) return -1;
    const auto* p = reinterpret_cast<const std::uint8_t*>(character.data());
    switch (codePage) {
    case 1200: return p[0] | p[1] << 8;
    // For example, big-endian bytes {0x00, 0x41} give 0x41.
    case 1201: return p[1] | p[0] << 8;
    case 32766: return static_cast<long>(ReadLe(p, 4));
    case 32767: return static_cast<long>(std::uint32_t{p[3]} | std::uint32_t{p[2]} << 8 |
                                         std::uint32_t{p[1]} << 16 | std::uint32_t{p[0]} << 24);
    default: return p[0];
    }
}

std::string_view Archive_UpToNul(int codePage, std::string_view text)
{
    const std::size_t unit = Archive_UnitBytes(codePage);
    // The scan steps a whole unit at a time, so a zero byte inside a UTF-16 character such as 'A'
    // (41 00) does not end the text.
    for (std::size_t i = 0; i + unit <= text.size(); i += unit) {
        bool zero = true;
        for (std::size_t j = 0; j < unit; ++j) zero = zero && text[i + j] == 0;
        if (zero) return text.substr(0, i);
    }
    // When there is no NUL unit, a trailing partial unit is dropped. For example, 5 bytes of
    // UTF-16 give 4.
    return text.substr(0, text.size() - text.size() % unit);
}

std::string_view Archive_ZeroTerminated(int codePage, const char* text)
{
    const std::size_t unit = Archive_UnitBytes(codePage);
    std::size_t length = 0;
    // There is no bound here: the caller must guarantee a zero unit that starts on a unit
    // boundary.
    for (;; length += unit) {
        bool zero = true;
        for (std::size_t j = 0; j < unit; ++j) zero = zero && text[length + j] == 0;
        if (zero) return std::string_view(text, length);
    }
}

bool Archive_GetStoredLayout(const ArchiveFileEntry& entry, std::uint8_t huffmanKB, ArchiveStoredLayout* out)
{
    ArchiveStoredLayout layout;
    // ARCHIVE_NONE in LzSize or HuffmanSize means that stage was not applied.
    layout.lz = entry.LzSize != ARCHIVE_NONE;
    layout.huffman = entry.HuffmanSize != ARCHIVE_NONE;
    layout.inner = layout.lz ? entry.LzSize : entry.DataSize;
    if (layout.lz) {
        if (layout.inner < ARCHIVE_LZ_HEAD_SIZE) return false;
        // Rejects a DataSize that the LZ stream could not expand to, before anything is sized from
        // it.
        if (entry.DataSize / ARCHIVE_LZ_MAX_EXPANSION > layout.inner) return false;
    }
    if (!layout.huffman) {
        layout.storedLength = layout.inner;
        *out = layout;
        return true;
    }
    const std::uint64_t partBytes = std::uint64_t{huffmanKB} * 1024;
    // Partial coding applies only when the data exceeds two parts. With HuffmanKB 1 and inner
    // 5000, the Huffman stream holds the first and last 1024 bytes (huffmanOutput 2048), and 2952
    // raw bytes follow it.
    layout.partial = huffmanKB != ARCHIVE_HUFFMAN_WHOLE && layout.inner > partBytes * 2;
    layout.huffmanOutput = layout.partial ? partBytes * 2 : layout.inner;
    // A Huffman stream decodes to at most 8 bytes per stored byte, so HuffmanSize 200 cannot
    // produce 2048 (2048 / 8 = 256 > 200).
    if (layout.huffmanOutput / kHuffmanMaxExpansion > entry.HuffmanSize) return false;
    const std::uint64_t middle = layout.partial ? layout.inner - partBytes * 2 : 0;
    // Keeps HuffmanSize + middle from wrapping.
    if (middle > ARCHIVE_NONE - entry.HuffmanSize) return false;
    layout.storedLength = entry.HuffmanSize + middle;
    *out = layout;
    return true;
}

int Archive_DecodeStored(const ArchiveFileEntry& entry, const ArchiveStoredLayout& layout,
                         const std::uint8_t* stored, std::uint8_t* out)
{
    // `stored` must hold layout.storedLength bytes, and `out` must hold entry.DataSize bytes.
    const std::uint8_t* inner = stored;
    std::unique_ptr<std::uint8_t[]> innerBuffer;
    if (layout.huffman) {
        // With no LZ stage, Huffman decodes straight into `out`; with LZ, it decodes into a
        // temporary buffer of layout.inner bytes, which becomes the LZ input.
        std::uint8_t* innerOut = out;
        if (layout.lz) {
            innerBuffer = Allocate(layout.inner);
            if (!innerBuffer) return -1;
            innerOut = innerBuffer.get();
        }
        const std::int64_t decoded =
            Archive_UnpackHuffman(stored, static_cast<std::size_t>(entry.HuffmanSize), innerOut,
                                  static_cast<std::size_t>(layout.huffmanOutput));
        if (decoded < 0 || static_cast<std::uint64_t>(decoded) != layout.huffmanOutput) return -1;
        if (layout.partial) {
            // Head part stays, tail part moves to the end, the raw middle
            // that followed the Huffman stream goes between them.
            const std::size_t part = static_cast<std::size_t>(layout.huffmanOutput / 2);
            const std::size_t middle = static_cast<std::size_t>(layout.inner - layout.huffmanOutput);
            // The tail part is moved before the middle is copied, because the middle's destination
            // overlaps where the tail was decoded. With part 1024 and middle 2952, the tail moves
            // from [1024, 2048) to [3976, 5000).
            std::memmove(innerOut + part + middle, innerOut + part, part);
            // The raw middle bytes sit in `stored` right after the HuffmanSize bytes of the
            // Huffman stream.
            std::memcpy(innerOut + part, stored + entry.HuffmanSize, middle);
        }
        if (!layout.lz) return 0;
        inner = innerOut;
    }
    if (layout.lz) {
        const std::int64_t decoded = Archive_UnpackLz(inner, static_cast<std::size_t>(layout.inner), out,
                                                      static_cast<std::size_t>(entry.DataSize));
        return decoded >= 0 && static_cast<std::uint64_t>(decoded) == entry.DataSize ? 0 : -1;
    }
    // Neither stage was applied, so the stored bytes are the data itself.
    std::memcpy(out, stored, static_cast<std::size_t>(entry.DataSize));
    return 0;
}

std::uint8_t* Archive_DecodeHeadBlock(const std::uint8_t* stored, std::size_t storedSize, std::uint32_t headBlockSize)
{
    // This first pass gives no output buffer and takes the result as the size of the LZ stream, so
    // the sizes can be checked before anything is allocated.
    const std::int64_t lzSize = Archive_UnpackHuffman(stored, storedSize, nullptr, 0);
    if (lzSize < 0 || static_cast<std::uint64_t>(lzSize) / kHuffmanMaxExpansion > storedSize) return nullptr;
    if (headBlockSize / ARCHIVE_LZ_MAX_EXPANSION > static_cast<std::uint64_t>(lzSize)) return nullptr;
    auto lz = Allocate(static_cast<std::uint64_t>(lzSize));
    auto head = Allocate(headBlockSize);
    if (!lz || !head) return nullptr;
    const auto lzBytes = static_cast<std::size_t>(lzSize);
    // The second pass must reproduce the same size.
    if (Archive_UnpackHuffman(stored, storedSize, lz.get(), lzBytes) != lzSize) return nullptr;
    if (Archive_UnpackLz(lz.get(), lzBytes, head.get(), headBlockSize) != std::int64_t{headBlockSize}) {
        return nullptr;
    }
    // The unique_ptrs free both buffers on every failure return. On success the caller owns the
    // head block and frees it with delete[].
    return head.release();
}
