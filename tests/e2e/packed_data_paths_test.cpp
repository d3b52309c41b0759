// A game folder that holds only Data.DXA, its names in any code page an
// archive may use, serves every data file through the file layer, whatever
// path names it: relative to the game folder, absolute, or leaving the game
// folder through ".." and coming back.  Every byte the game reads comes this
// way, so the play is the plain folder's (the main-road test plays it once).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/data_file.h"
#include "tests/e2e/packed_game_folder.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

// The file's bytes through a data-file handle, or "(cannot be opened)".
std::string ReadThroughFileLayer(const std::string& path)
{
    const int handle = DataFile_Open(path.c_str(), 0);
    if (handle == 0) return "(cannot be opened)";
    std::string bytes;
    char buffer[65536];
    for (int n; (n = DataFile_Read(buffer, sizeof buffer, handle)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    DataFile_Close(handle);
    return bytes;
}

class PackedDataPathsTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PackedDataPathsTest, EveryDataFileOpensFromTheArchiveByEveryPath)
{
    const TempGameDir game(test_paths::kGameDir);
    const std::vector<packed_game_folder::DataFileOnDisk> files = packed_game_folder::ReadDataFolder(game.Root());
    ASSERT_GT(files.size(), 100u) << "the game folder is assembled by the build";
    packed_game_folder::PackDataFolder(game.Root(), GetParam());

    ASSERT_TRUE(headless_kit::Start());
    DataFile_SetArchiveKey(packed_game_folder::kGameArchiveKey);
    // The temporary folder's path is ASCII, so it is its own Shift-JIS.
    const std::string prefixes[] = {
        "",
        game.Root().string() + "/",
        "../" + game.Root().filename().string() + "/",
        game.Root().string() + "\\",
    };
    for (const packed_game_folder::DataFileOnDisk& file : files) {
        const std::string expected(file.bytes.begin(), file.bytes.end());
        for (const std::string& prefix : prefixes) {
            const std::string path = prefix + file.gamePath;
            EXPECT_TRUE(ReadThroughFileLayer(path) == expected) << path;
        }
    }
    headless_kit::Stop();
}

INSTANTIATE_TEST_SUITE_P(CodePages, PackedDataPathsTest, ::testing::Values(932u, 65001u, 1200u, 1201u, 32766u, 32767u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "CodePage" + std::to_string(info.param);
                         });

}  // namespace
