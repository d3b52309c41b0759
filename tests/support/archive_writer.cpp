/*
 * Builds archives byte for byte: BuildArchive turns each path into a tree of Node records, then
 * writes a name table, a file table of 72-byte entries and a directory table of 32-byte records.
 * It stores each file's data after optional LZ coding, Huffman coding and XOR scrambling, and LZ
 * plus Huffman also code the head block unless it is kept raw. DeriveKey makes the 7-byte XOR keys
 * from two CRC-32 values. The name helpers walk names one character of the code page at a time, so
 * trail bytes and wide units are never taken for letters or separators. EncodeName and MakeCorpus
 * produce test inputs.
 */
#include "tests/support/archive_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <iconv.h>

namespace archive_writer {
namespace {

// All ones; marks a size that is absent (a stage not applied) and the root's missing parent.
constexpr std::uint64_t kNone = ~std::uint64_t{0};
// Appended by DeriveKey to key strings shorter than four bytes.
constexpr const char* kDefaultKey = "QMWTPLKV";

// Appends the low `bytes` bytes of value, least significant first; e.g. value 0x1234 with 2 bytes
// appends 34 12.
void PutLe(Bytes* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Overwrites bytes that are already present, in the same order as PutLe, so a size can be patched
// in after the rest is written.
void SetLe(Bytes* out, std::size_t at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) (*out)[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// How names of a code page are cut into characters: the width of a code
// unit, its byte order, and for the one-byte pages which bytes lead a
// double-byte character.  A code page the format does not list is read as
// Shift-JIS.
struct NameEncoding {
    std::size_t unit = 1;
    bool bigEndian = false;
    bool shiftJisLeads = false;
    bool topBitLeads = false;
};

// The 2- and 4-byte pages are the UTF-16 and UTF-32 pairs that EncodeName writes. In 936, 949 and
// 950 every byte from 0x80 up leads a pair. 1252, 32764 and 65001 have no leads, so UTF-8 is
// walked byte by byte; its non-ASCII bytes are all at least 0x80 and never match a letter or a
// separator.
NameEncoding EncodingOf(std::uint32_t codePage)
{
    switch (codePage) {
    case 1200: return {2, false, false, false};
    case 1201: return {2, true, false, false};
    case 32766: return {4, false, false, false};
    case 32767: return {4, true, false, false};
    case 936: case 949: case 950: return {1, false, false, true};
    case 1252: case 32764: case 65001: return {1, false, false, false};
    default: return {1, false, true, false};
    }
}

// Bytes of the character that starts at `i`; a wide code page is taken a
// unit at a time (no surrogate half or unit with a high byte is ever a
// letter or a separator).
std::size_t CharBytes(const std::string& text, std::size_t i, const NameEncoding& encoding)
{
    if (encoding.unit > 1) return encoding.unit;
    const auto b = static_cast<std::uint8_t>(text[i]);
    const bool lead = (encoding.shiftJisLeads && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) ||
                      (encoding.topBitLeads && b >= 0x80);
    // A lead byte in the last position counts as one byte, so the walk never steps past the end.
    return lead && i + 1 < text.size() ? 2 : 1;
}

// The value of a one-unit character (wide code pages) or of a single byte.
std::uint32_t UnitValue(const std::string& text, std::size_t i, const NameEncoding& encoding)
{
    // Assembles the unit most significant byte first, reading the bytes in the page's order; e.g.
    // UTF-16LE bytes 41 00 give 0x0041.
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < encoding.unit; ++k) {
        const std::size_t at = encoding.bigEndian ? i + k : i + encoding.unit - 1 - k;
        v = (v << 8) | static_cast<std::uint8_t>(text[at]);
    }
    return v;
}

// Letters a to z become upper case; every other character stays.
std::string Upper(const std::string& name, const NameEncoding& encoding)
{
    std::string out = name;
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t n = CharBytes(out, i, encoding);
        const std::uint32_t v = UnitValue(out, i, encoding);
        // The check n == unit skips double-byte characters, so their trail bytes stay as they are;
        // e.g. Shift-JIS 82 61 is left unchanged.
        if (n == encoding.unit && v >= 'a' && v <= 'z') {
            // A wide unit below 0x80 has zeros in its other bytes, so only its low-order byte
            // changes: the first byte for little-endian, the last for big-endian.
            out[encoding.bigEndian ? i + encoding.unit - 1 : i] = static_cast<char>(v - 32);
        }
        i += n;
    }
    return out;
}

// Splits at '\' and '/' units. A leading, trailing or doubled separator yields an empty component;
// e.g. "a/b" gives {"a","b"} and "/a" gives {"","a"}.
std::vector<std::string> SplitPath(const std::string& path, const NameEncoding& encoding)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < path.size();) {
        // A truncated final unit of a wide page is taken as whatever bytes remain; its n differs
        // from unit, so it stays as name bytes.
        const std::size_t n = std::min(CharBytes(path, i, encoding), path.size() - i);
        // Double-byte characters get 0 here, so a trail byte equal to 0x5C or 0x2F is not taken
        // for a separator.
        const std::uint32_t v = n == encoding.unit ? UnitValue(path, i, encoding) : 0;
        if (v == '\\' || v == '/') {
            parts.emplace_back();
        } else {
            parts.back() += path.substr(i, n);
        }
        i += n;
    }
    return parts;
}

// XORs size bytes from begin with the key, cycling through its first seven bytes from index
// position % 7; e.g. position 10 starts at key[3].
void XorWithKey(Bytes* data, std::size_t begin, std::size_t size, std::uint64_t position, const Bytes& key)
{
    for (std::size_t i = 0; i < size; ++i) (*data)[begin + i] ^= key[(position + i) % 7];
}

// Writes fields most significant bit first.
class MsbWriter {
public:
    void Put(std::uint64_t value, unsigned width)
    {
        // Writes bits from width-1 down to 0 and appends a zero byte at each byte boundary, so the
        // last byte is zero-padded; e.g. Put(5, 3) on an empty writer gives 0xA0.
        for (unsigned i = width; i-- > 0;) {
            if (bits_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_ % 8));
            ++bits_;
        }
    }
    Bytes& bytes() { return bytes_; }

private:
    Bytes bytes_;
    std::uint64_t bits_ = 0;
};

// Number of significant bits: 0 gives 0, 1 gives 1 and 1000 gives 10.
unsigned BitWidth(std::uint64_t v)
{
    unsigned w = 0;
    while (v) {
        ++w;
        v >>= 1;
    }
    return w;
}

// nodes[0] is the root directory, with an empty name and parent -1. nameOffset indexes the name
// table, entryOffset the node's 72-byte file-table entry, and dirOffset a directory's 32-byte
// record. file points into the caller's vector and is null for directories.
struct Node {
    std::string name;
    bool directory = false;
    int parent = -1;
    std::vector<int> children;
    const FileSpec* file = nullptr;
    std::uint64_t entryOffset = 0;
    std::uint64_t dirOffset = 0;
    std::uint64_t nameOffset = 0;
};

}  // namespace

// Bitwise reflected CRC-32 with polynomial 0xEDB88320, an all-ones start and an all-ones final
// XOR; empty input gives 0.
std::uint32_t Crc32(const Bytes& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        // 0u - (crc & 1) is all ones only when the low bit is set, so the polynomial is XORed in
        // without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

Bytes DeriveKey(const std::string& keyString)
{
    std::string s = keyString;
    if (s.size() < 4) s += kDefaultKey;
    Bytes even, odd;
    // Bytes at even and at odd indices are hashed separately.
    for (std::size_t i = 0; i < s.size(); ++i) (i % 2 ? odd : even).push_back(static_cast<std::uint8_t>(s[i]));
    const std::uint32_t c1 = Crc32(even);
    const std::uint32_t c2 = Crc32(odd);
    // 7 bytes: c1 little-endian, then the low three bytes of c2; c2's top byte is dropped.
    return Bytes{static_cast<std::uint8_t>(c1), static_cast<std::uint8_t>(c1 >> 8), static_cast<std::uint8_t>(c1 >> 16),
                 static_cast<std::uint8_t>(c1 >> 24), static_cast<std::uint8_t>(c2), static_cast<std::uint8_t>(c2 >> 8),
                 static_cast<std::uint8_t>(c2 >> 16)};
}

// Layout: original size and stored size (4 bytes each) and the escape byte, then literals and
// escape-led match codes.
Bytes EncodeLz(const Bytes& data)
{
    std::array<std::size_t, 256> counts{};
    for (const std::uint8_t b : data) ++counts[b];
    // The escape is the least frequent byte value (the lowest on ties), so escaping literals costs
    // the least.
    const auto escape = static_cast<std::uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());

    Bytes out;
    PutLe(&out, data.size(), 4);
    PutLe(&out, 0, 4);   // stored size, set at the end
    out.push_back(escape);

    constexpr unsigned kHashBits = 16;
    constexpr std::size_t kChainDepth = 16;
    constexpr std::size_t kMaxLength = 8195;
    constexpr std::size_t kMaxDistance = std::size_t{1} << 24;
    // head holds the newest position for each 16-bit hash of four bytes, and previous links a
    // position to the earlier one with the same hash; -1 ends a chain.
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int64_t> previous(data.size(), -1);
    const auto hashAt = [&](std::size_t i) {
        std::uint32_t v;
        std::memcpy(&v, &data[i], 4);
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    const auto insert = [&](std::size_t i) {
        // Positions with fewer than four bytes left are never hashed, because hashAt reads four
        // bytes.
        if (i + 4 > data.size()) return;
        const auto h = hashAt(i);
        previous[i] = head[h];
        head[h] = static_cast<std::int64_t>(i);
    };

    std::size_t previousDistance = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t bestLength = 0, bestDistance = 0;
        if (i + 4 <= data.size()) {
            std::int64_t candidate = head[hashAt(i)];
            // At most 16 candidates are tried, newest first; the walk stops at the first one
            // beyond 16 MiB, since older ones are farther still.
            for (std::size_t depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
                const std::size_t distance = i - static_cast<std::size_t>(candidate);
                if (distance > kMaxDistance) break;
                std::size_t length = 0;
                // A match may overlap the current position (distance below length), which repeats
                // bytes just produced.
                const std::size_t limit = std::min(kMaxLength, data.size() - i);
                while (length < limit && data[static_cast<std::size_t>(candidate) + length] == data[i + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        // A match under four bytes gets no code; the literal goes out as is, with an escape byte
        // doubled.
        if (bestLength < 4) {
            if (data[i] == escape) out.push_back(escape);
            out.push_back(data[i]);
            // Literal positions enter the chains too, so later matches can start at them.
            insert(i);
            ++i;
            continue;
        }
        // Code byte: bits 7-3 hold the low five bits of length minus 4, bit 2 marks an extra byte
        // with the rest, bits 1-0 the distance code; e.g. length 40 gives 36, so base (4<<3)|4 =
        // 36 and extra byte 1.
        const std::size_t lengthField = bestLength - 4;
        const bool extended = lengthField >= 32;
        // Codes 0, 1 and 2 store distance minus 1 in 1, 2 or 3 bytes; e.g. distance 300 gives 299,
        // code 1, two bytes.
        unsigned distanceCode = bestDistance - 1 < 256 ? 0 : bestDistance - 1 < 65536 ? 1 : 2;
        const unsigned base = static_cast<unsigned>((lengthField & 31) << 3) | (extended ? 4u : 0u);
        // Code 255 is not representable (it would collide past the escape).
        if (bestDistance == previousDistance + 1 && (base | 3u) != 255) distanceCode = 3;
        const unsigned code = base | distanceCode;
        out.push_back(escape);
        // Codes at or above the escape go up by one, so the byte after an escape equals the escape
        // only for a literal.
        out.push_back(static_cast<std::uint8_t>(code >= escape ? code + 1 : code));
        // The longest match, 8195, gives 8191 here, whose high part (255) fits one byte.
        if (extended) out.push_back(static_cast<std::uint8_t>(lengthField >> 5));
        // Code 3 carries no distance: it means one more than the previous match's distance, which
        // starts at 0.
        if (distanceCode != 3) PutLe(&out, bestDistance - 1, static_cast<int>(distanceCode) + 1);
        previousDistance = bestDistance;
        for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
        i += bestLength;
    }
    // The stored size covers the whole output, the 9-byte header included.
    SetLe(&out, 4, out.size(), 4);
    return out;
}

// Output: a bit-packed header with sizes and 256 weight differences, then the code bits.
Bytes EncodeHuffman(const Bytes& data)
{
    std::array<std::uint64_t, 256> counts{};
    for (const std::uint8_t b : data) ++counts[b];
    const std::uint64_t most = *std::max_element(counts.begin(), counts.end());
    std::array<std::uint16_t, 256> weights{};
    for (int s = 0; s < 256; ++s) {
        std::uint64_t w = counts[s];
        // Counts above 65535 are scaled so the largest is 65535; a nonzero count stays at least 1;
        // e.g. with most 131070, count 3 becomes 1.
        if (most > 65535 && w) w = std::max<std::uint64_t>(1, w * 65535 / most);
        weights[s] = static_cast<std::uint16_t>(w);
    }

    // The tree exactly as the format defines it: a linear scan for the two
    // lightest parentless nodes, the lower number first on ties.
    std::array<std::uint64_t, 511> weight{};
    std::array<int, 511> parent;
    std::array<int, 511> branch{};
    parent.fill(-1);
    for (int s = 0; s < 256; ++s) weight[s] = weights[s];
    // Nodes 256 to 510 are internal, one per step, and 510 is the root. Bytes of zero weight join
    // too, so every byte gets a code.
    for (int node = 256; node < 511; ++node) {
        int lightest = -1, second = -1;
        for (int n = 0; n < node; ++n) {
            if (parent[n] != -1) continue;
            if (lightest == -1 || weight[n] < weight[lightest]) {
                second = lightest;
                lightest = n;
            } else if (second == -1 || weight[n] < weight[second]) {
                second = n;
            }
        }
        weight[node] = weight[lightest] + weight[second];
        parent[lightest] = parent[second] = node;
        branch[lightest] = 0;
        branch[second] = 1;
    }
    std::array<std::uint64_t, 256> code{};
    std::array<unsigned, 256> length{};
    for (int s = 0; s < 256; ++s) {
        std::vector<int> path;
        // Branches from the leaf up to the root.
        for (int n = s; parent[n] != -1; n = parent[n]) path.push_back(branch[n]);
        // Only bytes that occur need their code; an absent byte keeps a truncated code that is
        // never written.
        if (path.size() > 64 && counts[s]) std::abort();
        for (std::size_t k = 0; k < path.size() && k < 64; ++k) {
            // Bit 0 is the branch at the root, so writing from bit 0 up walks from root to leaf.
            code[s] |= std::uint64_t(path[path.size() - 1 - k]) << k;
        }
        length[s] = static_cast<unsigned>(path.size());
    }

    MsbWriter head;
    // Each size is a 6-bit field of its bit width minus 1, then the value; e.g. 1000 gives 9, then
    // 1000 in 10 bits. Size 0 still takes one bit.
    const unsigned sizeWidth = std::max(1u, BitWidth(data.size()));
    head.Put(sizeWidth - 1, 6);
    head.Put(data.size(), sizeWidth);
    std::uint64_t codeBits = 0;
    for (const std::uint8_t b : data) codeBits += length[b];
    const std::uint64_t codeBytes = (codeBits + 7) / 8;
    const unsigned secondWidth = std::max(1u, BitWidth(codeBytes));
    head.Put(secondWidth - 1, 6);
    head.Put(codeBytes, secondWidth);
    for (int s = 0; s < 256; ++s) {
        // Each weight is stored as its difference from the previous byte's weight; byte 0's is
        // stored as is.
        const int diff = s == 0 ? weights[0] : int{weights[s]} - int{weights[s - 1]};
        const unsigned magnitude = static_cast<unsigned>(std::abs(diff));
        // c picks a magnitude field of 2(c+1) bits; e.g. -5 has 3 bits, so c = 1 and the fields
        // are 001, 1, 0101. Difference 0 gives c = 0; 65535 gives c = 7.
        const unsigned c = std::max(1u, (BitWidth(magnitude) + 1) / 2) - 1;
        head.Put(c, 3);
        head.Put(diff < 0 ? 1 : 0, 1);
        head.Put(magnitude, (c + 1) * 2);
    }
    Bytes out = head.bytes();
    std::uint64_t bit = 0;
    const std::size_t start = out.size();
    out.resize(start + codeBytes, 0);
    for (const std::uint8_t b : data) {
        for (unsigned k = 0; k < length[b]; ++k, ++bit) {
            // Code bits fill each byte from its least significant bit and run on across symbols
            // without padding.
            if ((code[b] >> k) & 1) out[start + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
        }
    }
    return out;
}

Bytes BuildArchive(const std::vector<FileSpec>& files, const Options& options)
{
    const NameEncoding encoding = EncodingOf(options.codePage);
    std::vector<Node> nodes(1);
    nodes[0].directory = true;
    for (const FileSpec& entry : files) {
        const std::vector<std::string> parts = SplitPath(entry.path, encoding);
        int dir = 0;
        // Every component but the last names a directory; for a directory entry the last one does
        // too.
        for (std::size_t p = 0; p + 1 < parts.size() || (entry.directory && p < parts.size()); ++p) {
            int found = -1;
            for (const int child : nodes[dir].children) {
                // Only directory nodes match, and only by exact bytes; two files with one path
                // each get their own node.
                if (nodes[child].directory && nodes[child].name == parts[p]) found = child;
            }
            if (found < 0) {
                found = static_cast<int>(nodes.size());
                Node n;
                n.name = parts[p];
                n.directory = true;
                n.parent = dir;
                nodes.push_back(n);
                nodes[dir].children.push_back(found);
            }
            dir = found;
        }
        if (entry.directory) continue;
        Node n;
        n.name = parts.back();
        n.parent = dir;
        n.file = &entry;
        nodes.push_back(n);
        nodes[dir].children.push_back(static_cast<int>(nodes.size() - 1));
    }

    // Name table.
    Bytes names;
    // Entries follow node creation order.
    for (Node& n : nodes) {
        n.nameOffset = names.size();
        const std::string upper = Upper(n.name, encoding);
        // The upper-case name is zero-padded to 4-byte units with at least one zero; e.g. "ABC"
        // takes 1 unit and "ABCD" takes 2.
        const std::size_t units = upper.size() / 4 + 1;
        std::uint16_t sum = 0;
        for (const char c : upper) sum = static_cast<std::uint16_t>(sum + static_cast<std::uint8_t>(c));
        PutLe(&names, units, 2);
        PutLe(&names, sum, 2);
        names.insert(names.end(), upper.begin(), upper.end());
        names.resize(names.size() + units * 4 - upper.size(), 0);
        // Then the name as given, ended by one zero code unit.
        names.insert(names.end(), n.name.begin(), n.name.end());
        names.resize(names.size() + encoding.unit, 0);   // a whole zero unit ends it
    }
    while (names.size() % 8) names.push_back(0);

    // Directories breadth first; each directory's entries contiguous.
    std::vector<int> dirs{0};
    // Breadth-first: dirs grows while it is walked, starting from the root.
    for (std::size_t d = 0; d < dirs.size(); ++d) {
        for (const int child : nodes[dirs[d]].children) {
            if (nodes[child].directory) dirs.push_back(child);
        }
    }
    for (std::size_t d = 0; d < dirs.size(); ++d) nodes[dirs[d]].dirOffset = d * 32;
    // The root's own entry is at offset 0, then each directory's children in breadth-first order,
    // 72 bytes each.
    std::vector<int> entryOrder{0};
    std::vector<std::uint64_t> firstEntry(nodes.size(), 0);
    for (const int d : dirs) {
        // With no children this is where the next directory's run begins.
        firstEntry[d] = entryOrder.size() * 72;
        for (const int child : nodes[d].children) {
            nodes[child].entryOffset = entryOrder.size() * 72;
            entryOrder.push_back(child);
        }
    }

    // File data.
    const Bytes archiveKey = DeriveKey(options.keyString.substr(0, 63));
    Bytes data;
    std::vector<std::uint64_t> dataOffset(nodes.size()), lzSize(nodes.size(), kNone), huffmanSize(nodes.size(), kNone);
    // Data follows node creation order, not table order.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (!n.file) continue;
        const FileSpec& entry = *n.file;
        Bytes inner = entry.data;
        if (entry.lz) {
            inner = EncodeLz(entry.data);
            lzSize[i] = inner.size();
        }
        Bytes stored = inner;
        if (entry.huffman) {
            const std::size_t part = std::size_t{options.huffmanKB} * 1024;
            // 255 codes everything. Otherwise, when inner is over twice part, only the first and
            // the last part bytes are coded and the middle follows raw; e.g. 10 KB and 30000
            // bytes: 20480 coded, 9520 raw.
            const bool partial = options.huffmanKB != 255 && inner.size() > part * 2;
            Bytes coded = inner;
            if (partial) {
                coded.assign(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(part));
                coded.insert(coded.end(), inner.end() - static_cast<std::ptrdiff_t>(part), inner.end());
            }
            stored = EncodeHuffman(coded);
            // Counts only the Huffman output, not the raw middle.
            huffmanSize[i] = stored.size();
            if (partial) {
                stored.insert(stored.end(), inner.begin() + static_cast<std::ptrdiff_t>(part),
                              inner.end() - static_cast<std::ptrdiff_t>(part));
            }
        }
        if (options.scramble) {
            std::string keyString = options.keyString.substr(0, 63);
            // The names share 2040 bytes with the terminating zero unit.
            const std::size_t limit = 2040 - encoding.unit;
            std::string names2;
            // Upper-cased names from the file up to, but not including, the root, leaf first; e.g.
            // "dir/a.txt" adds "A.TXT" then "DIR".
            for (int k = static_cast<int>(i); k > 0; k = nodes[k].parent) names2 += Upper(nodes[k].name, encoding);
            keyString += names2;
            if (keyString.size() > limit) keyString.resize(limit);
            const Bytes fileKey = DeriveKey(keyString);
            // The key position starts at the original size, so files of different lengths get
            // different streams from one key.
            XorWithKey(&stored, 0, stored.size(), entry.data.size(), fileKey);
        }
        // Relative to the data area, which starts at archive offset 64.
        dataOffset[i] = data.size();
        data.insert(data.end(), stored.begin(), stored.end());
    }

    // File table and directory table.
    Bytes fileTable;
    for (const int index : entryOrder) {
        const Node& n = nodes[index];
        PutLe(&fileTable, n.nameOffset, 8);
        PutLe(&fileTable, n.directory ? 0x10 : 0x20, 8);
        PutLe(&fileTable, options.createTime, 8);
        PutLe(&fileTable, options.writeTime, 8);
        PutLe(&fileTable, options.writeTime, 8);
        // A directory points to its record, a file to its data.
        PutLe(&fileTable, n.directory ? n.dirOffset : dataOffset[index], 8);
        PutLe(&fileTable, n.file ? n.file->data.size() : 0, 8);
        PutLe(&fileTable, n.file ? lzSize[index] : kNone, 8);
        PutLe(&fileTable, n.file ? huffmanSize[index] : kNone, 8);
    }
    Bytes dirTable;
    for (const int d : dirs) {
        const Node& n = nodes[d];
        // Own entry, parent's record (kNone for the root), child count, first child's entry.
        PutLe(&dirTable, n.entryOffset, 8);
        PutLe(&dirTable, n.parent < 0 ? kNone : nodes[n.parent].dirOffset, 8);
        PutLe(&dirTable, n.children.size(), 8);
        PutLe(&dirTable, firstEntry[d], 8);
    }
    Bytes headBlock = names;
    const std::uint64_t fileTableOffset = headBlock.size();
    headBlock.insert(headBlock.end(), fileTable.begin(), fileTable.end());
    const std::uint64_t dirTableOffset = headBlock.size();
    headBlock.insert(headBlock.end(), dirTable.begin(), dirTable.end());

    // The header records the head block's size before coding.
    Bytes storedHead = options.rawHeadBlock ? headBlock : EncodeHuffman(EncodeLz(headBlock));
    if (options.scramble) XorWithKey(&storedHead, 0, storedHead.size(), 0, archiveKey);

    Bytes out;
    PutLe(&out, 0x5844, 2);
    PutLe(&out, 8, 2);
    PutLe(&out, headBlock.size(), 4);
    PutLe(&out, 64, 8);
    PutLe(&out, 64 + data.size(), 8);
    PutLe(&out, fileTableOffset, 8);
    PutLe(&out, dirTableOffset, 8);
    PutLe(&out, options.codePage, 4);
    // Bit 0 is set when not scrambled; bit 1 when the head block is raw.
    PutLe(&out, (options.scramble ? 0 : 1) | (options.rawHeadBlock ? 2 : 0), 4);
    out.push_back(options.huffmanKB);
    // The fields take 49 bytes; the header is zero-padded to 64.
    out.resize(64, 0);
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), storedHead.begin(), storedHead.end());
    return out;
}

Bytes MakeCorpus(std::size_t size, std::uint32_t seed)
{
    static const char* const kWords[] = {
        "the ",    "heroine ", "walks ",  "home ",  "from ",   "school ", "past ",   "a ",     "bus ",
        "stop ",   "and ",     "store ",  "park ",  "lot ",    "urge ",   "grows ",  "signal ", "light ",
        "120,",    "340,",     "//end\r\n", "[Name]\r\n", "0x1F ", "level ", "crossing ", "jam ", "\r\n",
    };
    Bytes out;
    // Xorshift keeps 0 at 0, so seed 0 becomes 1.
    std::uint32_t state = seed ? seed : 1;
    while (out.size() < size) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const char* word = kWords[state % (sizeof kWords / sizeof kWords[0])];
        // One step in 16 (bits 8-11 zero) puts the byte from bits 16-23 before the word.
        if ((state >> 8) % 16 == 0) out.push_back(static_cast<std::uint8_t>(state >> 16));
        out.insert(out.end(), word, word + std::strlen(word));
    }
    // The last word may be cut short.
    out.resize(size);
    return out;
}

std::string EncodeName(std::u16string_view text, std::uint32_t codePage)
{
    std::u32string characters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Pairs become one code point; e.g. D83D DE00 gives 0x1F600. A lone surrogate stays a
        // unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        characters.push_back(c);
    }
    std::string out;
    const auto put = [&out](std::uint32_t value, int bytes, bool bigEndian) {
        for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>(value >> (8 * (bigEndian ? bytes - 1 - k : k))));
    };
    switch (codePage) {
    case 1200: case 1201:
        // The original units are written, so pairs come out unchanged.
        for (const char16_t unit : text) put(unit, 2, codePage == 1201);
        return out;
    case 32766: case 32767:
        for (const char32_t c : characters) put(c, 4, codePage == 32767);
        return out;
    case 65001:
        for (const char32_t c : characters) {
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                // Marker bits are ORed into packed bytes written big-endian; e.g. 0xE9 gives
                // 0xC080 | 0x300 | 0x29 = 0xC3A9, bytes C3 A9.
                put(0xC080 | (c >> 6 << 8) | (c & 0x3F), 2, true);
            } else if (c < 0x10000) {
                put(0xE08080 | (c >> 12 << 16) | ((c >> 6 & 0x3F) << 8) | (c & 0x3F), 3, true);
            } else {
                put(0xF0808080u | (c >> 18 << 24) | ((c >> 12 & 0x3F) << 16) | ((c >> 6 & 0x3F) << 8) | (c & 0x3F), 4,
                    true);
            }
        }
        return out;
    default: {
        // Any other code page: one that the format does not list is read as
        // Shift-JIS, so its names are written so.
        const std::uint32_t target = EncodingOf(codePage).shiftJisLeads ? 932 : codePage;
        const std::string name = "CP" + std::to_string(target);
        const iconv_t cd = iconv_open(name.c_str(), "UTF-16LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter for " + name);
        std::string in;
        for (const char16_t unit : text) in += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        // Two output bytes for each input byte.
        out.resize(in.size() * 2);
        char* inPointer = in.data();
        char* outPointer = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        const std::size_t result = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
        iconv_close(cd);
        if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("cannot encode a name in " + name);
        out.resize(out.size() - outLeft);
        return out;
    }
    }
}

}  // namespace archive_writer
