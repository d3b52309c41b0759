// The list-file reader on any file, as the start-up loaders use it: records
// of a chosen field count (the first byte), integers taken from every field.
#include <cstdint>
#include <string>
#include <vector>

#include "charset_modules.h"
#include "fuzz_game_dir.h"
#include "shell/list_file.h"

namespace {

constexpr const char* kPath = "Data/list.txt";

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
    const std::size_t fieldCount = 1 + data[0] % 8;
    dir.Write(kPath, std::span<const std::uint8_t>(data + 1, size - 1));

    ListFile list(kPath);
    if (!list.IsOpen()) __builtin_trap();
    std::size_t records = 0;
    list.ForEachRecord(fieldCount, [&](const std::vector<std::string>& fields) {
        if (fields.size() != fieldCount) __builtin_trap();
        std::vector<int> ints;
        for (const std::string& field : fields) ExtractIntegers(field, ints);
        ++records;
    });
    // A record needs at least one byte of its own.
    if (records > size) __builtin_trap();
    return 0;
}
