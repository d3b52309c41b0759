// The LZ decoder on any bytes, with an output buffer of the size the head
// claims (bounded, as the reader bounds it by the stream's size).
#include <cstdint>
#include <vector>

#include "archive/archive_lz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int64_t claimed = Archive_UnpackLz(data, size, nullptr, 0);
    if (claimed < 0 || static_cast<std::uint64_t>(claimed) > size * ARCHIVE_LZ_MAX_EXPANSION) return 0;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(claimed));
    const std::int64_t decoded = Archive_UnpackLz(data, size, out.data(), out.size());
    if (decoded >= 0 && decoded != claimed) __builtin_trap();
    return 0;
}
