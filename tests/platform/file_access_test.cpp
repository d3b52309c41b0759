/*
 * Exercises the kit's file layer in a temporary folder. Paths in the game's form are resolved
 * component by component regardless of case, files are read at arbitrary positions, named pipes
 * are refused, listings match wildcards without regard to case, and the current directory is
 * changed and read back. The fixture writes files through TempDir and reads them back through
 * KitFile_OpenRead, using paths built by GamePath, so each check compares real bytes on disk with
 * what the layer returns.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/kit.h"
#include "shell/stream_table.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FileAccessTest : public testing::Test {
protected:
    void Write(const std::string& relative, const std::string& bytes) const { dir.Write(relative, bytes); }

    // The path in the game's form: the root, then "\" before each component.
    std::u16string GamePath(const std::string& relative) const
    {
        // The separator after the root is a backslash, while relative keeps its own slashes, so
        // both kinds of separator appear in one path.
        return Kit_Utf8ToUtf16(root.string() + "\\" + relative);
    }

    // The whole content of a file opened by its game path, or "<none>".
    std::string ReadAll(const std::string& relative) const
    {
        KitFile* const file = KitFile_OpenRead(GamePath(relative).c_str());
        if (file == nullptr) return "<none>";
        // The buffer is sized from KitFile_Size and filled in one call, so a short read fails the
        // expectation instead of passing truncated content.
        std::string bytes(static_cast<std::size_t>(KitFile_Size(file)), '\0');
        EXPECT_EQ(KitFile_Read(file, bytes.data(), static_cast<std::int64_t>(bytes.size())),
                  static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(KitFile_Close(file), 0);
        return bytes;
    }

    const TempDir dir;
    // Bound to the TempDir member declared just above. Members are built in declaration order, so
    // dir exists before this reference is taken.
    const fs::path& root = dir.Root();
};

TEST_F(FileAccessTest, ComponentsAreFoundWhateverTheirCaseExactMatchFirst)
{
    Write("Data/Sound/Click.WAV", "click");
    Write("Data/A.txt", "upper");
    Write("Data/a.txt", "lower");
    Write("Data/\xc3\x84rger.txt", "umlaut");          // "Ärger"
    Write("Data/\xe8\xa1\xa8/x.txt", "kanji");         // "表"

    // Where names differ only in case, an exact match wins (A.txt against a.txt). With no exact
    // match, the first name in byte order wins: 'A' (0x41) sorts before 'a' (0x61). Case folding
    // also covers non-ASCII letters. "." and ".." are resolved and doubled separators are ignored.
    // A directory, or a path that goes through a file, opens nothing.
    const struct {
        const char* path;
        const char* content;
    } cases[] = {
        {"Data/Sound/Click.WAV", "click"},
        {"DATA\\sound/click.wav", "click"},
        {"Data\\A.txt", "upper"},
        {"Data\\a.txt", "lower"},
        {"Data\\a.TXT", "upper"},                      // no exact match: the first in byte order
        {"data\\\xc3\xa4RGER.TXT", "umlaut"},          // "äRGER.TXT"
        {"Data\\\xe8\xa1\xa8\\X.TXT", "kanji"},
        {"Data/Sound/../A.txt", "upper"},
        {"Data//Sound/./Click.wav", "click"},
        {"Data/none.txt", "<none>"},
        {"Data/Sound", "<none>"},                      // directories are not files
        {"Data/Sound/Click.WAV/x", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAll(c.path), c.content) << c.path;
}

TEST_F(FileAccessTest, ReadsAtPositionsAcrossTheReadAheadBlock)
{
    std::string bytes(200000, '\0');
    // i*7 alone would repeat every 256 bytes; adding i/251 shifts the pattern as it goes, so a
    // read from the wrong offset returns different bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    Write("big.bin", bytes);
    KitFile* const file = KitFile_OpenRead(GamePath("big.bin").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(KitFile_Size(file), 200000);

    const struct {
        std::int64_t position;
        std::int64_t bytes;
        std::int64_t expected;
    } reads[] = {{0, 10, 10}, {65530, 20, 20}, {100, 70000, 70000}, {199990, 50, 10}, {200000, 1, 0}, {5, 1, 1}};
    for (const auto& r : reads) {
        std::string out(static_cast<std::size_t>(r.bytes), '\0');
        ASSERT_EQ(KitFile_SetPosition(file, r.position), 0);
        ASSERT_EQ(KitFile_Read(file, out.data(), r.bytes), r.expected) << r.position;
        EXPECT_EQ(out.substr(0, static_cast<std::size_t>(r.expected)),
                  bytes.substr(static_cast<std::size_t>(r.position), static_cast<std::size_t>(r.expected)));
    }
    // A negative position is refused with -1.
    EXPECT_EQ(KitFile_SetPosition(file, -1), -1);
    EXPECT_EQ(KitFile_Close(file), 0);
}

TEST_F(FileAccessTest, FifoIsRefusedWithoutBlocking)
{
    // Opening a FIFO for reading would wait for a writer, and none is ever started, so the test
    // would hang unless the layer refuses the pipe first. The pipe is looked up as "PIPE", through
    // the case-insensitive match.
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadAll("PIPE"), "<none>");
}

TEST_F(FileAccessTest, ListingMatchesWildcardsIgnoringCase)
{
    Write("Data/b.PNG", "12345");
    Write("Data/a.png", "1");
    Write("Data/c.txt", "");
    fs::create_directories(root / "Data" / "dir.png");

    // Zero-initialised, so any field the layer leaves unset reads as 0.
    FileFindData entry{};
    KitFind* const find = KitFile_FindFirst(GamePath("DATA/*.png").c_str(), &entry);
    ASSERT_NE(find, nullptr);
    std::vector<std::u16string> names;
    std::vector<int> directories;
    std::vector<std::uint64_t> sizes;
    // The timestamps are checked only to be filled in, not for exact values.
    do {
        names.emplace_back(entry.name);
        directories.push_back(entry.isDirectory);
        sizes.push_back(entry.size);
        EXPECT_GE(entry.lastWriteTime[0], 2000);
        EXPECT_GE(entry.creationTime[1], 1);
    } while (KitFile_FindNext(find, &entry) == 0);
    EXPECT_EQ(KitFile_FindClose(find), 0);
    // Results come in name order. The directory dir.png matches *.png too and is reported as a
    // directory of size 0. c.txt is left out.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a.png", u"b.PNG", u"dir.png"}));
    EXPECT_EQ(directories, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(sizes, (std::vector<std::uint64_t>{1, 5, 0}));

    // ? matches exactly one character, so only c.txt is found. FindNext then reports the end with
    // -1.
    KitFind* const single = KitFile_FindFirst(GamePath("Data/?.txt").c_str(), &entry);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(std::u16string(entry.name), u"c.txt");
    EXPECT_EQ(KitFile_FindNext(single, &entry), -1);
    EXPECT_EQ(KitFile_FindClose(single), 0);
    // No match and a missing folder both make FindFirst return nullptr, not an empty listing.
    EXPECT_EQ(KitFile_FindFirst(GamePath("Data/*.bmp").c_str(), &entry), nullptr);
    EXPECT_EQ(KitFile_FindFirst(GamePath("None/*").c_str(), &entry), nullptr);
}

TEST_F(FileAccessTest, CurrentDirectoryIsCutToTheBufferAndChangedWhateverTheCase)
{
    fs::create_directories(root / "Game");
    // Restores the working directory when the test ends, because KitChangeDir changes it for the
    // whole process.
    const ScopedCurrentDir restoredAfterwards(fs::current_path());
    ASSERT_EQ(KitChangeDir(GamePath("GAME").c_str()), 0);
    char16_t current[1024];
    ASSERT_EQ(KitGetCurrentDir(current, 1024), 0);
    // Compared with the canonical path because the test expects the reported directory to have
    // links resolved.
    EXPECT_EQ(Kit_Utf16ToUtf8(current), fs::canonical(root / "Game").string());
    // Four slots hold three characters and a terminator. The '#' fill shows the terminator is
    // written, since otherwise the string read would run past the buffer.
    char16_t cut[4] = {u'#', u'#', u'#', u'#'};
    ASSERT_EQ(KitGetCurrentDir(cut, 4), 0);
    EXPECT_EQ(std::u16string(cut), std::u16string(current).substr(0, 3));
    EXPECT_EQ(KitChangeDir(GamePath("missing").c_str()), -1);
}

}  // namespace
