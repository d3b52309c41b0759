// The assembled game folder's Data packed into "Data.DXA" beside where it
// was, as the game's own archives are: scrambled with the game's key string,
// Huffman-coded in part for large files, every file with a coding of its own
// (plain, LZ, Huffman, both in turn) and the names in a chosen code page.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/kit.h"
#include "tests/support/archive_writer.h"

namespace packed_game_folder {

// The game's key string: with no setting in the environment the game reads
// its archives with it.
inline constexpr const char* kGameArchiveKey = "DezeziVoviVer";

struct DataFileOnDisk {
    std::string gamePath;   // "Data/..." in Shift-JIS, as the game names it
    std::u16string relative;   // below Data, "/" between components
    archive_writer::Bytes bytes;
};

// Every file under the folder Data of a game folder, in path order.
inline std::vector<DataFileOnDisk> ReadDataFolder(const std::filesystem::path& root)
{
    const std::filesystem::path data = root / "Data";
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<DataFileOnDisk> files;
    for (const std::filesystem::path& path : paths) {
        // Names on disk are UTF-8.
        const std::string relative = std::filesystem::relative(path, data).generic_string();
        std::ifstream in(path, std::ios::binary);
        files.push_back({Kit_ConvertText("Data/" + relative, CODEPAGE_UTF8, CODEPAGE_SHIFT_JIS),
                         Kit_Utf8ToUtf16(relative),
                         archive_writer::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return files;
}

// Replaces the folder Data of a game folder with "Data.DXA" holding the
// same files, their names in the code page.
inline void PackDataFolder(const std::filesystem::path& root, std::uint32_t codePage = 932)
{
    std::vector<archive_writer::FileSpec> packed;
    for (const DataFileOnDisk& file : ReadDataFolder(root)) {
        archive_writer::FileSpec entry;
        entry.path = archive_writer::EncodeName(file.relative, codePage);
        entry.data = file.bytes;
        entry.lz = packed.size() % 4 == 1 || packed.size() % 4 == 3;
        entry.huffman = packed.size() % 4 >= 2;
        packed.push_back(std::move(entry));
    }
    archive_writer::Options options;
    options.keyString = kGameArchiveKey;
    options.huffmanKB = 8;
    options.codePage = codePage;
    const archive_writer::Bytes archive = archive_writer::BuildArchive(packed, options);
    std::ofstream(root / "Data.DXA", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    std::filesystem::remove_all(root / "Data");
}

}  // namespace packed_game_folder
