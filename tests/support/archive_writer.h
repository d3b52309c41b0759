// Test-side archive writer: builds archives in the game's archive format so
// the reader can be exercised on any combination of codings, scrambling and
// key strings.  Written independently of the reader (its own CRC, key
// derivation and tree building), so a misreading in one is not silently
// shared by the other.  Not part of the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace archive_writer {

using Bytes = std::vector<std::uint8_t>;

struct FileSpec {
    std::string path;      // in the archive's code page (see EncodeName), "\" or "/" between components
    Bytes data;
    bool lz = false;
    bool huffman = false;
    bool directory = false;   // an empty directory entry instead of a file
};

struct Options {
    std::string keyString = "QMWTPLKV";   // the key string handed to the reader
    bool scramble = true;
    bool rawHeadBlock = false;
    std::uint8_t huffmanKB = 255;
    std::uint32_t codePage = 932;       // the code page of every name, written in the header
    std::uint64_t createTime = 0;
    std::uint64_t writeTime = 0;
};

// The archive's bytes.  Files keep their order; directories are made as
// their paths first name them.
Bytes BuildArchive(const std::vector<FileSpec>& files, const Options& options);

// A name or path given in UTF-16, in the code units of a code page: UTF-8,
// UTF-16 and UTF-32 of either byte order are encoded here; the other code
// pages through the system's iconv.
std::string EncodeName(std::u16string_view text, std::uint32_t codePage);

// The primitives, exposed for golden vectors and the benchmark.
std::uint32_t Crc32(const Bytes& bytes);
Bytes DeriveKey(const std::string& keyString);
Bytes EncodeLz(const Bytes& data);
Bytes EncodeHuffman(const Bytes& data);

// A deterministic test corpus: text-like data with repeats.
Bytes MakeCorpus(std::size_t size, std::uint32_t seed);

}  // namespace archive_writer
