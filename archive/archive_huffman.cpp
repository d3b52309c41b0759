// The Huffman decoder builds the tree from sorted leaves and a queue of
// merged nodes (the same picks as the format's scan: lightest first, lower
// node number on ties) and decodes through a 12-bit table over a 64-bit bit
// buffer (two symbols per lookup where both codes fit); codes longer than
// the table are finished node by node.  The output is exactly that of a
// bit-by-bit walk.
#include "archive/archive_huffman.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kLeafCount = 256;
constexpr int kNodeCount = 511;
constexpr int kRoot = kNodeCount - 1;
constexpr unsigned kTableBits = 12;
constexpr std::uint32_t kTableSize = 1u << kTableBits;
constexpr std::uint64_t kTableMask = kTableSize - 1;
// A small file decodes through a smaller table: filling the whole one would
// cost more than the few long codes walked node by node.
constexpr unsigned kSmallTableBits = 9;

// Reads the head most significant bit first.
class HeadReader {
public:
    HeadReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), bitsLeft_(std::uint64_t{size} * 8) {}

    bool Read(unsigned width, std::uint64_t* value)
    {
        if (width > bitsLeft_) return false;
        const std::size_t byte = static_cast<std::size_t>(bitPos_ >> 3);
        const unsigned offset = static_cast<unsigned>(bitPos_ & 7);
        if (width >= 1 && width + offset <= 64 && size_ - byte >= 8) {
            // The field lies within one big-endian word.
            std::uint64_t word;
            std::memcpy(&word, data_ + byte, 8);
            *value = (__builtin_bswap64(word) << offset) >> (64 - width);
        } else {
            // Near the end, or a field wider than a word: a byte at a time.
            std::uint64_t v = 0;
            std::uint64_t at = bitPos_;
            for (unsigned left = width; left > 0;) {
                const unsigned skip = static_cast<unsigned>(at & 7);
                const unsigned take = std::min(left, 8 - skip);
                const unsigned bits = (data_[at >> 3] >> (8 - skip - take)) & ((1u << take) - 1);
                v = (v << take) | bits;
                at += take;
                left -= take;
            }
            *value = v;
        }
        bitPos_ += width;
        bitsLeft_ -= width;
        return true;
    }

    // The code data start at the next byte boundary.
    std::size_t ByteEnd() const { return static_cast<std::size_t>((bitPos_ + 7) >> 3); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::uint64_t bitPos_ = 0;
    std::uint64_t bitsLeft_;
};

struct Head {
    std::uint64_t decodedSize = 0;
    std::uint16_t weights[kLeafCount] = {};
    std::size_t codeStart = 0;
};

bool ReadSizeField(HeadReader& reader, std::uint64_t* value)
{
    std::uint64_t widthLess1 = 0;
    return reader.Read(6, &widthLess1) && reader.Read(static_cast<unsigned>(widthLess1) + 1, value);
}

bool ReadHead(const std::uint8_t* stream, std::size_t size, Head* head, bool withWeights)
{
    HeadReader reader(stream, size);
    if (!ReadSizeField(reader, &head->decodedSize)) return false;
    if (!withWeights) return true;
    std::uint64_t secondSize = 0;   // only its width matters
    if (!ReadSizeField(reader, &secondSize)) return false;
    std::uint16_t weight = 0;
    for (int symbol = 0; symbol < kLeafCount; ++symbol) {
        std::uint64_t widthCode = 0, negative = 0, value = 0;
        if (!reader.Read(3, &widthCode) || !reader.Read(1, &negative) ||
            !reader.Read(static_cast<unsigned>(widthCode + 1) * 2, &value)) {
            return false;
        }
        const auto v = static_cast<std::uint16_t>(value);
        if (symbol == 0) {
            weight = v;
        } else {
            weight = static_cast<std::uint16_t>(negative ? weight - v : weight + v);
        }
        head->weights[symbol] = weight;
    }
    head->codeStart = reader.ByteEnd();
    return true;
}

struct Tree {
    std::int16_t child[kNodeCount][2];
};

// The lightest two parentless nodes, lower node number first on ties, are
// merged until one is left.  Sorting the leaves by (weight, node number)
// puts them in the order they are picked; the merged nodes are made in
// order of nondecreasing weight and numbered in that order, so they queue
// up sorted as well, and each pick is the lighter of the two queue fronts
// (a leaf on a tie: its number is the lower).
void BuildTree(const std::uint16_t* weights, Tree* tree)
{
    // A stable counting sort, low byte then high byte.
    std::uint16_t byLowByte[kLeafCount];
    std::uint16_t leaves[kLeafCount];
    const auto sortPass = [&](const std::uint16_t* in, std::uint16_t* out, unsigned shift) {
        int start[257] = {};
        for (int i = 0; i < kLeafCount; ++i) ++start[((weights[in[i]] >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
        for (int i = 0; i < kLeafCount; ++i) out[start[(weights[in[i]] >> shift) & 0xFF]++] = in[i];
    };
    std::uint16_t identity[kLeafCount];
    for (int i = 0; i < kLeafCount; ++i) identity[i] = static_cast<std::uint16_t>(i);
    sortPass(identity, byLowByte, 0);
    sortPass(byLowByte, leaves, 8);

    for (int i = 0; i < kLeafCount; ++i) tree->child[i][0] = tree->child[i][1] = -1;
    std::uint64_t mergedWeight[kNodeCount - kLeafCount];
    int nextLeaf = 0;
    int nextMerged = 0;
    int mergedCount = 0;
    const auto pickLightest = [&](std::uint64_t* weight) {
        if (nextLeaf < kLeafCount &&
            (nextMerged == mergedCount || weights[leaves[nextLeaf]] <= mergedWeight[nextMerged])) {
            *weight = weights[leaves[nextLeaf]];
            return static_cast<int>(leaves[nextLeaf++]);
        }
        *weight = mergedWeight[nextMerged];
        return kLeafCount + nextMerged++;
    };
    for (int node = kLeafCount; node < kNodeCount; ++node) {
        std::uint64_t lightestWeight = 0, secondWeight = 0;
        const int lightest = pickLightest(&lightestWeight);
        const int second = pickLightest(&secondWeight);
        tree->child[node][0] = static_cast<std::int16_t>(lightest);
        tree->child[node][1] = static_cast<std::int16_t>(second);
        mergedWeight[mergedCount++] = lightestWeight + secondWeight;
    }
}

// A table entry: the node reached after `length` bits (a leaf, or for codes
// longer than the table the internal node after the table's bits).
struct TableEntry {
    std::uint16_t node;
    std::uint8_t length;
    std::uint8_t isLeaf;
};

struct LookupTable {
    unsigned bits;
    std::uint64_t mask;
    TableEntry entries[kTableSize];
};

void BuildTable(const Tree& tree, unsigned tableBits, LookupTable* table)
{
    table->bits = tableBits;
    table->mask = (std::uint64_t{1} << tableBits) - 1;
    const std::uint32_t size = 1u << tableBits;
    struct Pending {
        int node;
        std::uint32_t code;   // root-first, first step in bit 0
        unsigned depth;
    };
    Pending stack[kNodeCount];
    int top = 0;
    stack[top++] = Pending{kRoot, 0, 0};
    while (top > 0) {
        const Pending p = stack[--top];
        const bool leaf = p.node < kLeafCount;
        if (leaf || p.depth == tableBits) {
            const TableEntry entry{static_cast<std::uint16_t>(p.node), static_cast<std::uint8_t>(p.depth),
                                   static_cast<std::uint8_t>(leaf)};
            // One word store per slot: the fill is most of a small file's set-up.
            for (std::uint32_t index = p.code; index < size; index += 1u << p.depth) {
                std::memcpy(&table->entries[index], &entry, sizeof entry);
            }
            continue;
        }
        stack[top++] = Pending{tree.child[p.node][0], p.code, p.depth + 1};
        stack[top++] = Pending{tree.child[p.node][1], p.code | (1u << p.depth), p.depth + 1};
    }
}

// Two symbols at once: the first code, and the second when it ends within
// the same table index.  count 0 marks a first code longer than the table.
struct PairEntry {
    std::uint8_t symbols[2];
    std::uint8_t count;
    std::uint8_t length;
};

void BuildPairTable(const TableEntry* table, PairEntry* pairs)
{
    for (std::uint32_t index = 0; index < kTableSize; ++index) {
        const TableEntry first = table[index];
        PairEntry pair{{static_cast<std::uint8_t>(first.node), 0}, 0, first.length};
        if (first.isLeaf) {
            pair.count = 1;
            const TableEntry second = table[index >> first.length];
            if (second.isLeaf && second.length <= kTableBits - first.length) {
                pair.symbols[1] = static_cast<std::uint8_t>(second.node);
                pair.count = 2;
                pair.length = static_cast<std::uint8_t>(first.length + second.length);
            }
        }
        pairs[index] = pair;
    }
}

// Worth building the pair table only when there is enough to decode.
constexpr std::uint64_t kPairTableMinimum = 4096;

// Code bits, least significant bit of each byte first, in a 64-bit buffer.
// A whole little-endian word load puts them in stream order.
static_assert(std::endian::native == std::endian::little);

class BitReader {
public:
    BitReader(const std::uint8_t* begin, const std::uint8_t* end) : in_(begin), end_(end) {}

    void Refill()
    {
        if (end_ - in_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in_, 8);
            bits_ |= word << count_;
            in_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 56 && in_ < end_) {
            bits_ |= std::uint64_t{*in_++} << count_;
            count_ += 8;
        }
    }

    bool HasFastInput() const { return end_ - in_ >= 8; }
    std::uint64_t Peek() const { return bits_; }
    unsigned Count() const { return count_; }
    void Consume(unsigned n)
    {
        bits_ >>= n;
        count_ -= n;
    }

private:
    const std::uint8_t* in_;
    const std::uint8_t* end_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

// Decodes one symbol with every bound checked; -1 when the code data run out.
int DecodeSlow(const Tree& tree, const LookupTable& table, BitReader& bits)
{
    bits.Refill();
    const TableEntry entry = table.entries[bits.Peek() & table.mask];
    if (entry.length > bits.Count()) return -1;
    bits.Consume(entry.length);
    int node = entry.node;
    while (node >= kLeafCount) {
        if (bits.Count() == 0) {
            bits.Refill();
            if (bits.Count() == 0) return -1;
        }
        node = tree.child[node][bits.Peek() & 1];
        bits.Consume(1);
    }
    return node;
}

}  // namespace

std::int64_t Archive_UnpackHuffman(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                                   std::size_t outCapacity)
{
    if (stream == nullptr) return -1;
    Head head;
    if (!ReadHead(stream, streamSize, &head, out != nullptr)) return -1;
    if (out == nullptr) return head.decodedSize > INT64_MAX ? -1 : static_cast<std::int64_t>(head.decodedSize);
    if (head.decodedSize > outCapacity) return -1;

    Tree tree;
    BuildTree(head.weights, &tree);
    // The pair table needs the whole table; smaller files skip both.
    const bool usePairs = head.decodedSize >= kPairTableMinimum;
    LookupTable table;
    BuildTable(tree, usePairs ? kTableBits : kSmallTableBits, &table);

    BitReader bits(stream + head.codeStart, stream + streamSize);
    std::uint8_t* dst = out;
    std::uint8_t* const dstEnd = out + head.decodedSize;

    // Fast path: after a refill at least 56 bits are buffered, enough for
    // four lookups of at most 12 bits, each giving one or two bytes.
    if (usePairs) {
        PairEntry pairs[kTableSize];
        BuildPairTable(table.entries, pairs);
        while (dstEnd - dst >= 8 && bits.HasFastInput()) {
            bits.Refill();
            int lookups = 0;
            for (; lookups < 4; ++lookups) {
                const PairEntry pair = pairs[bits.Peek() & kTableMask];
                if (pair.count == 0) break;
                std::memcpy(dst, pair.symbols, 2);   // the spare byte is rewritten next
                dst += pair.count;
                bits.Consume(pair.length);
            }
            if (lookups < 4) {
                const int symbol = DecodeSlow(tree, table, bits);
                if (symbol < 0) return -1;
                *dst++ = static_cast<std::uint8_t>(symbol);
            }
        }
    }
    while (dst < dstEnd) {
        const int symbol = DecodeSlow(tree, table, bits);
        if (symbol < 0) return -1;
        *dst++ = static_cast<std::uint8_t>(symbol);
    }
    return static_cast<std::int64_t>(head.decodedSize);
}
