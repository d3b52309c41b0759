// The save-file reader on any file, as the game loads it at start-up: the
// words are read and unscrambled, the fields taken over, and the record
// written back must read as the same fields.
#include <cstdint>
#include <vector>

#include "fuzz_game_dir.h"
#include "shell/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TempGameDir& dir = TheFuzzGameDir();
    dir.Write(SaveDataPath, std::span<const std::uint8_t>(data, size));

    std::vector<int> list;
    const bool read = ReadSaveFile(list, SaveDataPath);
    const std::size_t words = size / 4;
    if (read != (words >= SaveData::kMinimumListSize)) __builtin_trap();
    if (read ? list.size() != words : !list.empty()) __builtin_trap();

    LoadSaveData();
    const std::vector<int> fields = SaveData::Serialize();
    if (!WriteSaveFile(fields, SaveDataPath)) __builtin_trap();
    std::vector<int> again;
    if (!ReadSaveFile(again, SaveDataPath) || again != fields) __builtin_trap();
    return 0;
}
