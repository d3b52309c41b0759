// Golden vectors worked out by hand from the format, and decode tables for
// the LZ and Huffman streams.  The writer and the reader must both agree
// with the literal bytes here, so a misreading they share is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_huffman.h"
#include "archive/archive_key.h"
#include "archive/archive_lz.h"
#include "tests/support/archive_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Ascii(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Writes head fields most significant bit first, as the Huffman head is read.
class FieldWriter {
public:
    FieldWriter& Put(std::uint64_t value, unsigned width)
    {
        for (unsigned i = width; i-- > 0;) {
            if (bits_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_ % 8));
            ++bits_;
        }
        return *this;
    }
    Bytes bytes() const { return bytes_; }

private:
    Bytes bytes_;
    unsigned bits_ = 0;
};

// A Huffman head with decoded size n (in `width` bits) and weight records
// given as {C, S, V} for every symbol (all zero records where not listed).
Bytes HuffmanHead(std::uint64_t n, unsigned width, const std::vector<std::pair<int, std::array<unsigned, 3>>>& records)
{
    FieldWriter w;
    w.Put(width - 1, 6).Put(n, width).Put(0, 6).Put(0, 1);
    for (int symbol = 0; symbol < 256; ++symbol) {
        std::array<unsigned, 3> r{0, 0, 0};
        for (const auto& [s, rec] : records) {
            if (s == symbol) r = rec;
        }
        w.Put(r[0], 3).Put(r[1], 1).Put(r[2], (r[0] + 1) * 2);
    }
    return w.bytes();
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Lz(std::uint32_t decoded, std::uint8_t escape, const Bytes& body)
{
    const std::uint32_t stored = static_cast<std::uint32_t>(body.size() + 9);
    Bytes s{static_cast<std::uint8_t>(decoded),       static_cast<std::uint8_t>(decoded >> 8),
            static_cast<std::uint8_t>(decoded >> 16), static_cast<std::uint8_t>(decoded >> 24),
            static_cast<std::uint8_t>(stored),        static_cast<std::uint8_t>(stored >> 8),
            static_cast<std::uint8_t>(stored >> 16),  static_cast<std::uint8_t>(stored >> 24),
            escape};
    return Concat(s, body);
}

std::int64_t DecodeLz(const Bytes& stream, Bytes* out)
{
    const std::int64_t size = Archive_UnpackLz(stream.data(), stream.size(), nullptr, 0);
    out->assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0xEE);
    return Archive_UnpackLz(stream.data(), stream.size(), out->data(), out->size());
}

std::int64_t DecodeHuffman(const Bytes& stream, Bytes* out)
{
    const std::int64_t size = Archive_UnpackHuffman(stream.data(), stream.size(), nullptr, 0);
    out->assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0xEE);
    return Archive_UnpackHuffman(stream.data(), stream.size(), out->data(), out->size());
}

TEST(ArchiveGolden, CrcAndKeysMatchHandWorkedValues)
{
    EXPECT_EQ(Archive_Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(archive_writer::Crc32(Ascii("123456789")), 0xCBF43926u);

    struct Case {
        std::string keyString;
        Bytes key;
    };
    const Case cases[] = {
        {"ABCD", {0x91, 0x7C, 0x6E, 0x47, 0xF1, 0xBA, 0x27}},
        {"abc", {0x85, 0x82, 0xF7, 0x70, 0x8E, 0x46, 0x27}},   // padded: "abcQMWTPLKV"
        {"Z", {0x33, 0xD2, 0x8E, 0x68, 0xA2, 0x4A, 0xB3}},     // 9 bytes: 5 even, 4 odd
        {"", {0xA2, 0x4A, 0xB3, 0x60, 0x58, 0x2D, 0x4B}},      // the default key string alone
        {"QMWTPLKV", {0xA2, 0x4A, 0xB3, 0x60, 0x58, 0x2D, 0x4B}},
        {"VelmiranKey-2026", {0xC4, 0x8A, 0x46, 0x03, 0x9D, 0x48, 0x31}},
    };
    for (const Case& c : cases) {
        ArchiveKey key;
        Archive_DeriveKey(c.keyString.c_str(), c.keyString.size(), &key);
        EXPECT_EQ(Bytes(key.bytes, key.bytes + 7), c.key) << c.keyString;
        EXPECT_EQ(archive_writer::DeriveKey(c.keyString), c.key) << c.keyString;
    }
}

TEST(ArchiveGolden, XorKeyInPiecesEqualsOneRun)
{
    const ArchiveKey key{{1, 2, 4, 8, 16, 32, 64}};
    Bytes whole(40, 0);
    Archive_XorKey(whole.data(), whole.size(), 12, key);
    EXPECT_EQ(whole[0], 32);   // (12 + 0) mod 7 = 5
    EXPECT_EQ(whole[2], 1);    // (12 + 2) mod 7 = 0
    Bytes pieces(40, 0);
    for (std::size_t at = 0; at < pieces.size(); at += 3) {
        const std::size_t n = std::min<std::size_t>(3, pieces.size() - at);
        Archive_XorKey(pieces.data() + at, n, 12 + at, key);
    }
    EXPECT_EQ(pieces, whole);
}

TEST(ArchiveGolden, TinyLzStreamWithPreviousDistanceRule)
{
    // a b c, match length 6 distance 3 (code 0x10, one distance byte 2), X,
    // match length 4 with distance code 3 (previous distance 3 + 1 = 4),
    // then the escaped literal E.
    const Bytes stream = Lz(15, 0x20, {0x61, 0x62, 0x63, 0x20, 0x10, 0x02, 0x58, 0x20, 0x03, 0x20, 0x20});
    Bytes out;
    ASSERT_EQ(DecodeLz(stream, &out), 15);
    EXPECT_EQ(std::string(out.begin(), out.end()), "abcabcabcXabcX ");
}

TEST(ArchiveGolden, TinyHuffmanStreams)
{
    struct Case {
        const char* name;
        Bytes stream;
        Bytes expected;
    };
    // Only 0x41 weighs anything: the 255 empty leaves merge into child 0 of
    // the root, so 0x41 is the one-bit code 1 and eight of them are 0xFF.
    const Bytes single = Concat(HuffmanHead(8, 4, {{0x41, {0, 0, 1}}, {0x42, {0, 1, 1}}}), {0xFF});
    // All weights 0: a perfect tree paired by node number; each code is the
    // symbol's bits from the top, so "A" (0100 0001) is the byte 0x82.
    const Bytes flat = Concat(HuffmanHead(1, 1, {}), {0x82});
    // 0x41 and 0x42 weigh 1: the empty subtree pairs with 0x41 (the lower
    // number wins the tie), then 0x42 (a leaf, lower number than that
    // pair) becomes child 0 of the root: B = 0, A = 11.
    const Bytes tie = Concat(HuffmanHead(3, 2, {{0x41, {0, 0, 1}}, {0x43, {0, 1, 1}}}), {0x1B});
    const Case cases[] = {
        {"single symbol", single, Bytes(8, 0x41)},
        {"all weights zero", flat, Bytes{0x41}},
        {"tie-break", tie, Ascii("ABA")},   // bits 1 1, 0, 1 1 -> 0b11011
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(DecodeHuffman(c.stream, &out), static_cast<std::int64_t>(c.expected.size())) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
    EXPECT_EQ(archive_writer::EncodeHuffman(Bytes(8, 0x41)).back(), 0xFF);
}

TEST(ArchiveLz, DecodeTable)
{
    struct Case {
        const char* name;
        Bytes stream;
        std::int64_t result;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", Lz(0, 0x20, {}), 0, ""},
        {"code above escape: 0x21 is code 0x20, length 8, distance 6",
         Lz(14, 0x20, Concat(Ascii("abcdef"), {0x20, 0x21, 0x05})), 14, "abcdefabcdefab"},
        {"escape 0xFF: codes are the bytes", Lz(5, 0xFF, {'a', 0xFF, 0x00, 0x00}), 5, "aaaaa"},
        {"escape 0: code is c - 1", Lz(5, 0x00, {'a', 0x00, 0x01, 0x00}), 5, "aaaaa"},
        {"first distance code 3 is distance 1", Lz(5, 0x20, {'z', 0x20, 0x03}), 5, "zzzzz"},
        {"escaped literal at the very end", Lz(2, 0x7E, {'q', 0x7E, 0x7E}), 2, "q~"},
        {"match before the start", Lz(5, 0x20, {'a', 0x20, 0x00, 0x04}), -1, ""},
        {"match past the decoded size", Lz(3, 0x20, {'a', 0x20, 0x00, 0x00}), -1, ""},
        {"body cut inside a match", Lz(5, 0x20, {'a', 0x20, 0x01}), -1, ""},
        {"escape as the last byte", Lz(1, 0x20, {'a', 0x20}), -1, ""},
        {"body ends short of the decoded size", Lz(4, 0x20, {'a', 'b'}), -1, ""},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_EQ(DecodeLz(c.stream, &out), c.result) << c.name;
        if (c.result >= 0) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.name;
        }
    }
}

TEST(ArchiveLz, LongOverlapsAndConsecutivePreviousDistances)
{
    // Length 8195 (code 31 << 3 | 4 | 0, x = 0xFF) at distance 3, then a
    // match of distance 10 and two distance-code-3 matches (11, then 12).
    Bytes body = Ascii("xyz");
    body.insert(body.end(), {0x20, 0xFC + 1, 0xFF, 0x02});       // code 0xFC > E: stored as 0xFD
    body.insert(body.end(), {0x20, 0x00, 0x09});                  // length 4, distance 10
    body.insert(body.end(), {0x20, 0x03, 0x20, 0x03});            // distances 11 and 12
    const Bytes stream = Lz(3 + 8195 + 12, 0x20, body);
    Bytes out;
    ASSERT_EQ(DecodeLz(stream, &out), 3 + 8195 + 12);
    for (std::size_t i = 0; i < 3 + 8195; ++i) ASSERT_EQ(out[i], "xyz"[i % 3]) << i;
    Bytes expected(out.begin(), out.begin() + 3 + 8195);
    for (const std::size_t distance : {10u, 11u, 12u}) {
        for (int k = 0; k < 4; ++k) expected.push_back(expected[expected.size() - distance]);
    }
    EXPECT_EQ(out, expected);
}

// The format read one byte at a time, every step checked: what the fast
// decoder must reproduce, result and bytes, on any stream.
std::int64_t ReferenceLz(const Bytes& stream, Bytes* out)
{
    if (stream.size() < 9) return -1;
    const std::uint32_t decoded = stream[0] | stream[1] << 8 | stream[2] << 16 | std::uint32_t{stream[3]} << 24;
    const std::uint32_t stored = stream[4] | stream[5] << 8 | stream[6] << 16 | std::uint32_t{stream[7]} << 24;
    const std::uint8_t e = stream[8];
    if (stored < 9 || stored > stream.size()) return -1;
    out->clear();
    std::size_t at = 9;
    std::size_t previous = 0;
    const auto next = [&](std::uint32_t* byte) {
        if (at >= stored) return false;
        *byte = stream[at++];
        return true;
    };
    std::uint32_t c = 0;
    while (next(&c)) {
        if (c != e) {
            out->push_back(static_cast<std::uint8_t>(c));
        } else {
            if (!next(&c)) return -1;
            if (c == e) {
                out->push_back(e);
            } else {
                const std::uint32_t code = c > e ? c - 1 : c;
                std::size_t length = (code >> 3) + 4;
                std::uint32_t x = 0;
                if (code & 4) {
                    if (!next(&x)) return -1;
                    length = ((code >> 3) | x << 5) + 4;
                }
                std::size_t distance = 0;
                if ((code & 3) == 3) {
                    distance = previous + 1;
                } else {
                    for (std::uint32_t i = 0; i <= (code & 3); ++i) {
                        if (!next(&x)) return -1;
                        distance |= std::size_t{x} << (8 * i);
                    }
                    distance += 1;
                }
                previous = distance;
                if (distance > out->size()) return -1;
                for (std::size_t i = 0; i < length; ++i) out->push_back((*out)[out->size() - distance]);
            }
        }
        if (out->size() > decoded) return -1;
    }
    return out->size() == decoded ? static_cast<std::int64_t>(decoded) : -1;
}

// A random stream of every kind of token: literals, escaped literals,
// matches at short (overlapping) and long distances, the previous-distance
// code, extended lengths up to the longest, distances in more bytes than
// they need.
Bytes RandomLzStream(std::mt19937& random, std::size_t tokens)
{
    const auto pick = [&](std::uint32_t below) { return static_cast<std::uint32_t>(random() % below); };
    const std::uint8_t e = static_cast<std::uint8_t>(pick(256));
    Bytes body;
    std::size_t produced = 0;
    std::size_t previous = 0;
    for (std::size_t t = 0; t < tokens; ++t) {
        const std::uint32_t kind = pick(10);
        if (kind < 3 || produced == 0) {
            const std::uint32_t run = 1 + pick(kind == 0 ? 40 : 3);
            for (std::uint32_t i = 0; i < run; ++i) {
                const auto literal = static_cast<std::uint8_t>(pick(4) == 0 ? e : pick(256));
                body.push_back(literal);
                if (literal == e) body.push_back(e);
            }
            produced += run;
            continue;
        }
        const bool longMatch = pick(8) == 0;
        const std::size_t length = longMatch ? 4 + pick(8192) : 4 + pick(pick(3) == 0 ? 60 : 30);
        const std::size_t spread = std::min<std::size_t>(produced, pick(3) == 0 ? 24 : 1u << 24);
        const std::size_t distance = 1 + pick(static_cast<std::uint32_t>(spread));
        const bool usePrevious = pick(6) == 0 && previous + 1 <= produced;
        const bool extended = length > 35 || pick(10) == 0;
        std::uint32_t distanceBytes = distance <= 0x100 ? 0 : distance <= 0x10000 ? 1 : 2;
        if (!usePrevious && distanceBytes < 2 && pick(5) == 0) ++distanceBytes;
        const std::uint32_t code = static_cast<std::uint32_t>(((length - 4) & 31) << 3) | (extended ? 4 : 0) |
                                   (usePrevious ? 3 : distanceBytes);
        if (code >= 255 && e != 255) continue;   // no byte stands for it
        body.push_back(e);
        body.push_back(static_cast<std::uint8_t>(code < e ? code : code + 1));
        if (extended) body.push_back(static_cast<std::uint8_t>((length - 4) >> 5));
        if (usePrevious) {
            previous += 1;
        } else {
            for (std::uint32_t i = 0; i <= distanceBytes; ++i) body.push_back(static_cast<std::uint8_t>((distance - 1) >> (8 * i)));
            previous = distance;
        }
        produced += length;
    }
    return Lz(static_cast<std::uint32_t>(produced), e, body);
}

TEST(ArchiveLz, AnyStreamDecodesAsTheByteAtATimeReading)
{
    std::mt19937 random(2026);
    for (int round = 0; round < 400; ++round) {
        const Bytes valid = RandomLzStream(random, 1 + random() % 200);
        // The stream as made, and damaged: cut short, a decoded size one off,
        // a byte changed, stored size short of the body.
        std::vector<Bytes> streams = {valid, Bytes(valid.begin(), valid.end() - 1 - random() % 4)};
        Bytes bigger = valid;
        bigger[0] ^= 1;
        streams.push_back(bigger);
        for (int k = 0; k < 3; ++k) {
            Bytes changed = valid;
            changed[9 + random() % (changed.size() - 9)] = static_cast<std::uint8_t>(random());
            streams.push_back(changed);
        }
        Bytes shortStored = valid;
        shortStored[4] = static_cast<std::uint8_t>(shortStored[4] - 1 - random() % 8);
        streams.push_back(shortStored);
        for (const Bytes& stream : streams) {
            Bytes expected;
            const std::int64_t result = ReferenceLz(stream, &expected);
            // A buffer of the claimed size (never empty: a null buffer only
            // asks for the size).
            const std::int64_t claimed = Archive_UnpackLz(stream.data(), stream.size(), nullptr, 0);
            Bytes out(claimed > 0 ? static_cast<std::size_t>(claimed) + 1 : 1);
            ASSERT_EQ(Archive_UnpackLz(stream.data(), stream.size(), out.data(), out.size() - 1), result)
                << "round " << round;
            if (result >= 0) {
                out.pop_back();
                ASSERT_EQ(out, expected) << "round " << round;
            }
        }
    }
}

// The Huffman format read bit by bit, the tree built by scanning for the two
// lightest parentless nodes: what the table decoder must reproduce.  -1 when
// the head is cut, N exceeds the capacity or the code bits run out.
std::int64_t ReferenceHuffman(const Bytes& stream, std::size_t capacity, Bytes* out)
{
    std::uint64_t at = 0;
    const std::uint64_t bits = std::uint64_t{stream.size()} * 8;
    const auto field = [&](unsigned width, std::uint64_t* value) {
        if (bits - at < width) return false;
        *value = 0;
        for (unsigned i = 0; i < width; ++i, ++at) *value = *value << 1 | ((stream[at / 8] >> (7 - at % 8)) & 1);
        return true;
    };
    std::uint64_t width = 0, n = 0, ignored = 0;
    if (!field(6, &width) || !field(static_cast<unsigned>(width) + 1, &n)) return -1;
    if (!field(6, &width) || !field(static_cast<unsigned>(width) + 1, &ignored)) return -1;
    std::uint64_t weight[511] = {};
    std::uint16_t previous = 0;
    for (int symbol = 0; symbol < 256; ++symbol) {
        std::uint64_t c = 0, sign = 0, v = 0;
        if (!field(3, &c) || !field(1, &sign) || !field(static_cast<unsigned>(c + 1) * 2, &v)) return -1;
        previous = static_cast<std::uint16_t>(symbol == 0 ? v : sign ? previous - v : previous + v);
        weight[symbol] = previous;
    }
    if (n > capacity) return -1;
    int parent[511], child[511][2];
    for (int node = 0; node < 511; ++node) parent[node] = child[node][0] = child[node][1] = -1;
    for (int node = 256; node < 511; ++node) {
        int lightest = -1, second = -1;
        for (int k = 0; k < node; ++k) {
            if (parent[k] != -1) continue;
            if (lightest == -1 || weight[k] < weight[lightest]) {
                second = lightest;
                lightest = k;
            } else if (second == -1 || weight[k] < weight[second]) {
                second = k;
            }
        }
        weight[node] = weight[lightest] + weight[second];
        child[node][0] = lightest;
        child[node][1] = second;
        parent[lightest] = parent[second] = node;
    }
    std::uint64_t code = (at + 7) / 8 * 8;
    out->clear();
    for (std::uint64_t i = 0; i < n; ++i) {
        int node = 510;
        while (node >= 256) {
            if (code >= bits) return -1;
            node = child[node][(stream[code / 8] >> (code % 8)) & 1];
            ++code;
        }
        out->push_back(static_cast<std::uint8_t>(node));
    }
    return static_cast<std::int64_t>(n);
}

// A random head (size fields of any width, weight records of any width, many
// ties, sometimes skewed to codes far longer than any table) and random code
// bytes, as many as the output needs or fewer.
Bytes RandomHuffmanStream(std::mt19937& random)
{
    const auto pick = [&](std::uint32_t below) { return static_cast<std::uint32_t>(random() % below); };
    const std::uint64_t n = pick(4) == 0 ? 4096 + pick(6000) : pick(300);
    FieldWriter w;
    const unsigned sizeWidth = std::max<unsigned>(std::bit_width(n), 1) + (pick(3) == 0 ? pick(64) : 0);
    w.Put(std::min(sizeWidth, 64u) - 1, 6).Put(n, std::min(sizeWidth, 64u));
    const unsigned secondWidth = 1 + pick(64);
    w.Put(secondWidth - 1, 6).Put(random() & ((std::uint64_t{1} << std::min(secondWidth, 32u)) - 1), secondWidth);
    const std::uint32_t shape = pick(4);
    std::uint16_t previous = 0;
    for (int symbol = 0; symbol < 256; ++symbol) {
        std::uint16_t weight = 0;
        switch (shape) {
        case 0: weight = static_cast<std::uint16_t>(random()); break;
        case 1: weight = static_cast<std::uint16_t>(pick(3) == 0 ? 0 : pick(4)); break;       // ties
        case 2: weight = static_cast<std::uint16_t>(symbol < 18 ? 1u << (symbol % 16) : 0); break;   // long codes
        default: weight = static_cast<std::uint16_t>(pick(2) ? 7 : pick(100)); break;
        }
        const bool negative = symbol > 0 && pick(2) == 0;
        const std::uint16_t v = static_cast<std::uint16_t>(symbol == 0 ? weight : negative ? previous - weight : weight - previous);
        unsigned c = 0;
        while (c < 7 && (v >> ((c + 1) * 2)) != 0) ++c;
        if (pick(5) == 0) c = std::max(c, pick(8));
        w.Put(c, 3).Put(negative ? 1 : 0, 1).Put(v, (c + 1) * 2);
        previous = weight;
    }
    Bytes stream = w.bytes();
    const std::size_t codeBytes = pick(6) == 0 ? pick(static_cast<std::uint32_t>(n + 8)) : n * 3 + 64;
    for (std::size_t i = 0; i < codeBytes; ++i) stream.push_back(static_cast<std::uint8_t>(pick(5) == 0 ? 0xFF : random()));
    return stream;
}

TEST(ArchiveHuffman, AnyStreamDecodesAsTheBitByBitReading)
{
    std::mt19937 random(1106);
    for (int round = 0; round < 200; ++round) {
        const Bytes stream = RandomHuffmanStream(random);
        const std::int64_t claimed = Archive_UnpackHuffman(stream.data(), stream.size(), nullptr, 0);
        ASSERT_GE(claimed, 0) << "round " << round;
        for (const Bytes& input : {stream, Bytes(stream.begin(), stream.begin() + random() % stream.size())}) {
            for (const std::size_t capacity : {static_cast<std::size_t>(claimed), static_cast<std::size_t>(claimed) - 1}) {
                if (capacity > static_cast<std::size_t>(claimed)) continue;   // no room below 0
                Bytes expected;
                const std::int64_t result = ReferenceHuffman(input, capacity, &expected);
                Bytes out(capacity + 1, 0xEE);
                ASSERT_EQ(Archive_UnpackHuffman(input.data(), input.size(), out.data(), capacity), result)
                    << "round " << round << ", " << input.size() << " of " << stream.size() << " bytes";
                if (result >= 0) {
                    out.resize(static_cast<std::size_t>(result));
                    ASSERT_EQ(out, expected) << "round " << round;
                }
            }
        }
    }
}

TEST(ArchiveHuffman, DecodeTable)
{
    struct Case {
        const char* name;
        Bytes stream;
        std::size_t capacity;
        std::int64_t result;
    };
    const Bytes single = Concat(HuffmanHead(8, 4, {{0x41, {0, 0, 1}}, {0x42, {0, 1, 1}}}), {0xFF});
    const Bytes head = HuffmanHead(8, 4, {});
    const Case cases[] = {
        {"nothing to decode", HuffmanHead(0, 1, {}), 0, 0},
        {"code data one bit short", Bytes(single.begin(), single.end() - 1), 8, -1},
        {"head cut inside the weights", Bytes(head.begin(), head.begin() + 40), 8, -1},
        {"decoded size beyond the buffer", single, 7, -1},
        {"empty stream", Bytes{}, 8, -1},
    };
    for (const Case& c : cases) {
        Bytes out(c.capacity + 1, 0);
        EXPECT_EQ(Archive_UnpackHuffman(c.stream.data(), c.stream.size(), out.data(), c.capacity), c.result)
            << c.name;
    }
}

TEST(ArchiveHuffman, LongCodesAndEveryLengthRoundTrip)
{
    // Fibonacci-like counts give codes from 1 to 16+ bits, beyond the table;
    // sizes around 17 and 18 cross the end-of-stream boundary.
    Bytes skewed;
    std::uint64_t a = 1, b = 1;
    for (int symbol = 0; symbol < 20; ++symbol) {
        for (std::uint64_t k = 0; k < a && skewed.size() < 200000; ++k) skewed.push_back(static_cast<std::uint8_t>(symbol * 7));
        const std::uint64_t next = a + b;
        a = b;
        b = next;
    }
    std::vector<Bytes> inputs = {skewed, archive_writer::MakeCorpus(100000, 7)};
    for (const std::size_t n : {1u, 2u, 16u, 17u, 18u, 19u, 64u}) inputs.push_back(archive_writer::MakeCorpus(n, 3));
    for (const Bytes& input : inputs) {
        Bytes out;
        const Bytes stream = archive_writer::EncodeHuffman(input);
        ASSERT_EQ(DecodeHuffman(stream, &out), static_cast<std::int64_t>(input.size()));
        EXPECT_EQ(out, input) << input.size();
        const Bytes lz = archive_writer::EncodeLz(input);
        ASSERT_EQ(DecodeLz(lz, &out), static_cast<std::int64_t>(input.size()));
        EXPECT_EQ(out, input) << input.size();
    }
}

}  // namespace
