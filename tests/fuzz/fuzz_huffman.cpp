// The Huffman decoder on any bytes, with an output buffer of the size the
// head claims (bounded: a code is at least one bit).
#include <cstdint>
#include <vector>

#include "archive/archive_huffman.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int64_t claimed = Archive_UnpackHuffman(data, size, nullptr, 0);
    if (claimed < 0 || static_cast<std::uint64_t>(claimed) > std::uint64_t{size} * 8) return 0;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(claimed));
    const std::int64_t decoded = Archive_UnpackHuffman(data, size, out.data(), out.size());
    if (decoded >= 0 && decoded != claimed) __builtin_trap();
    return 0;
}
