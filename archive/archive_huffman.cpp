// The Huffman decoder builds the tree with a heap (same picks as the linear
// scan: lightest first, lower node number on ties) and decodes through an
// 12-bit table over a 64-bit bit buffer (two symbols per lookup where both
// codes fit); codes longer than the table are
// finished node by node.  The output is exactly that of a bit-by-bit walk.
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

// Reads the head most significant bit first.
class HeadReader {
public:
    HeadReader(const std::uint8_t* data, std::size_t size) : data_(data), bitsLeft_(std::uint64_t{size} * 8) {}

    bool Read(unsigned width, std::uint64_t* value)
    {
        if (width > bitsLeft_) return false;
        std::uint64_t v = 0;
        for (unsigned i = 0; i < width; ++i) {
            const std::uint64_t byte = data_[bitPos_ >> 3];
            v = (v << 1) | ((byte >> (7 - (bitPos_ & 7))) & 1);
            ++bitPos_;
        }
        bitsLeft_ -= width;
        *value = v;
        return true;
    }

    // The code data start at the next byte boundary.
    std::size_t ByteEnd() const { return static_cast<std::size_t>((bitPos_ + 7) >> 3); }

private:
    const std::uint8_t* data_;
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

// Min-heap on (weight, node number): popping twice gives the lightest and
// then the second lightest exactly as the format's scan picks them.
void BuildTree(const std::uint16_t* weights, Tree* tree)
{
    struct Item {
        std::uint64_t weight;
        int node;
    };
    const auto heavier = [](const Item& a, const Item& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.node > b.node;
    };
    Item heap[kLeafCount];
    int count = 0;
    for (int i = 0; i < kLeafCount; ++i) {
        tree->child[i][0] = tree->child[i][1] = -1;
        heap[count++] = Item{weights[i], i};
    }
    std::make_heap(heap, heap + count, heavier);
    for (int node = kLeafCount; node < kNodeCount; ++node) {
        std::pop_heap(heap, heap + count, heavier);
        const Item lightest = heap[--count];
        std::pop_heap(heap, heap + count, heavier);
        const Item second = heap[--count];
        tree->child[node][0] = static_cast<std::int16_t>(lightest.node);
        tree->child[node][1] = static_cast<std::int16_t>(second.node);
        heap[count++] = Item{lightest.weight + second.weight, node};
        std::push_heap(heap, heap + count, heavier);
    }
}

// A table entry: the node reached after `length` bits (a leaf, or for codes
// longer than the table the internal node after kTableBits bits).
struct TableEntry {
    std::uint16_t node;
    std::uint8_t length;
    std::uint8_t isLeaf;
};

void BuildTable(const Tree& tree, TableEntry* table)
{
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
        if (leaf || p.depth == kTableBits) {
            const TableEntry entry{static_cast<std::uint16_t>(p.node), static_cast<std::uint8_t>(p.depth),
                                   static_cast<std::uint8_t>(leaf)};
            for (std::uint32_t index = p.code; index < kTableSize; index += 1u << p.depth) table[index] = entry;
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
int DecodeSlow(const Tree& tree, const TableEntry* table, BitReader& bits)
{
    bits.Refill();
    const TableEntry entry = table[bits.Peek() & kTableMask];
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
    TableEntry table[kTableSize];
    BuildTable(tree, table);

    BitReader bits(stream + head.codeStart, stream + streamSize);
    std::uint8_t* dst = out;
    std::uint8_t* const dstEnd = out + head.decodedSize;

    // Fast path: after a refill at least 56 bits are buffered, enough for
    // four lookups of at most 12 bits, each giving one or two bytes.
    if (head.decodedSize >= kPairTableMinimum) {
        PairEntry pairs[kTableSize];
        BuildPairTable(table, pairs);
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
