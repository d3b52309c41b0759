// The data-file line reader on any file: encoding detection (byte-order
// marks and the candidate scan), characters cut by the end, CR handling and
// lines longer than the buffer.  The first byte picks the buffer size; the
// rest is the file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "charset_modules.h"
#include "fuzz_game_dir.h"
#include "shell/data_file.h"

namespace {

constexpr const char* kPath = "Data/line.txt";

int BufferSize(std::uint8_t selector)
{
    // Mostly the list reader's buffer; otherwise small ones that split lines
    // (at least 9 bytes, room for any one character, so every call advances).
    return selector < 128 ? 2048 : 9 + selector % 32;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KeepCharsetModulesLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const TempGameDir& dir = TheFuzzGameDir();
    const int bufferSize = BufferSize(data[0]);
    dir.Write(kPath, std::span<const std::uint8_t>(data + 1, size - 1));

    const int handle = DataFile_Open(kPath, 0);
    if (handle == 0) __builtin_trap();
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize) + 1);
    buffer.back() = '\x5A';   // a guard past the end the reader may use
    // Every call consumes at least one byte, so the lines are bounded by the
    // file's size; more calls would mean a reader that stopped advancing.
    std::size_t calls = 0;
    while (DataFile_AtEnd(handle) == 0) {
        if (++calls > size + 2) __builtin_trap();
        const int length = DataFile_ReadLine(buffer.data(), bufferSize, handle);
        if (length < 0) break;
        if (length >= bufferSize || buffer[static_cast<std::size_t>(length)] != '\0') __builtin_trap();
        if (buffer.back() != '\x5A') __builtin_trap();
    }
    DataFile_Close(handle);
    return 0;
}
