/*
 * Tests the DataFile layer that list loaders read through: opening from the game folder or from an
 * archive, reading lines where only CRLF or a zero byte ends a line, splitting long lines to fit
 * the buffer without cutting a double-byte character, and detecting a file's encoding at its start
 * so lines arrive in Shift-JIS. ReadLines drives DataFile_AtEnd and DataFile_ReadLine as the
 * loaders do and checks each line's terminator. The detected code page is read from the record
 * DataFile_FindRecord returns after a first line read. Raw reads, sizes, memory streams and bad
 * handles are covered too, and handles opened through OpenWith are closed in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/data_file.h"
#include "shell/kit.h"
#include "shell/stream_table.h"
#include "tests/support/archive_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// Passed as the buffer size, terminator included: 2047 bytes of text fit, 2048 do not.
constexpr int kLineBuffer = 2048;
// More lines than any case has: a reader that stops consuming shows up as a
// failure instead of a hang.
constexpr int kMaxLines = 64;

const std::string kNihonSjis = "\x93\xfa\x96\x7b";               // 日本
const std::string kNihonUtf8 = "\xe6\x97\xa5\xe6\x9c\xac";
// The same two characters in other encodings; the lengths are given because the strings hold zero
// bytes.
const std::string kNihonUtf16Le = std::string("\xe5\x65\x2c\x67", 4);
const std::string kNihonUtf16Be = std::string("\x65\xe5\x67\x2c", 4);
const std::string kNihonUtf32Be = std::string("\0\0\x65\xe5\0\0\x67\x2c", 8);

// Widens each ASCII byte to a little-endian two-byte unit with a zero high byte, so "ab" becomes
// a, 0, b, 0.
std::string Utf16Le(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Reads a data file the way every list loader does.
std::vector<std::string> ReadLines(int handle, int bufferSize = kLineBuffer)
{
    std::vector<std::string> lines;
    // Filled with '#' and one byte longer than the size given, so a zero at the returned length
    // has to be written by the read.
    std::vector<char> buffer(bufferSize + 1, '#');
    // Stops at the end of the file, at kMaxLines or on a failed read.
    while (DataFile_AtEnd(handle) == 0 && static_cast<int>(lines.size()) < kMaxLines) {
        const int stored = DataFile_ReadLine(buffer.data(), bufferSize, handle);
        EXPECT_GE(stored, 0);
        if (stored < 0) break;
        EXPECT_EQ(buffer[stored], '\0');
        lines.emplace_back(buffer.data(), stored);
    }
    return lines;
}

class DataFileTest : public testing::Test {
protected:
    // Every call writes the same path, and each handle is kept for TearDown to close.
    int OpenWith(const std::string& bytes)
    {
        dir.Write("Data/file.txt", bytes);
        const int handle = DataFile_Open("Data/file.txt", 0);
        EXPECT_GT(handle, 0);
        handles.push_back(handle);
        return handle;
    }

    // Tests that close their own handles clear the list first so nothing is closed twice.
    void TearDown() override
    {
        for (const int handle : handles) DataFile_Close(handle);
    }

    TempGameDir dir;
    std::vector<int> handles;
};

struct LineCase {
    const char* name;
    std::string bytes;
    int bufferSize;
    std::vector<std::string> lines;
};

class ReadLineTest : public DataFileTest, public testing::WithParamInterface<LineCase> {};

TEST_P(ReadLineTest, DeliversTheLinesInShiftJis)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(ReadLines(OpenWith(c.bytes), c.bufferSize), c.lines);
}

// Fills a 2048-byte buffer exactly with its terminator.
const std::string kLong2047(2047, 'a');

// Traced buffer cases: size 4 holds three bytes, so "abcde" comes as "abc" then "de", and a
// double-byte pair that would cross the limit waits for the next call. At size 5, "abc" leaves no
// room for a pair, the four-byte pair text then fills the buffer, and the CRLF left behind yields
// an empty line. A 2047-byte line likewise leaves its CRLF for an empty third read. The byte after
// a CR is taken without being checked, so in "\r\r\n" no line ends.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLineTest,
    testing::Values(
        LineCase{"CrLfAndNoFinalEnd", "ab\r\ncd", kLineBuffer, {"ab", "cd"}},
        LineCase{"FinalCrLfGivesNoEmptyLine", "ab\r\ncd\r\n", kLineBuffer, {"ab", "cd"}},
        LineCase{"LoneLfStays", "ab\ncd\r\n", kLineBuffer, {"ab\ncd"}},
        LineCase{"LoneCrStays", "ab\rcd\r\n", kLineBuffer, {"ab\rcd"}},
        LineCase{"CharAfterCrIsNotExamined", "ab\r\r\ncd\r\n", kLineBuffer, {"ab\r\r\ncd"}},
        LineCase{"CrAtTheEnd", "x\r\nab\r", kLineBuffer, {"x", "ab\r"}},
        LineCase{"ZeroEndsALine", std::string("x\r\nab\0cd", 8), kLineBuffer, {"x", "ab", "cd"}},
        LineCase{"SmallBufferGivesPieces", "abcde\r\nf\r\n", 4, {"abc", "de", "f"}},
        LineCase{"DoubleByteLeftForTheNextCall", "ab" + kNihonSjis + "\r\n", 4, {"ab", "\x93\xfa", "\x96\x7b"}},
        LineCase{"FullBufferLeavesTheCrLf", "abc" + kNihonSjis + "\r\n", 5, {"abc", kNihonSjis, ""}},
        LineCase{"Line2047Whole", kLong2047 + "\r\nx", kLineBuffer, {kLong2047, "", "x"}},
        LineCase{"Line2048InPieces", kLong2047 + "bc\r\n", kLineBuffer, {kLong2047, "bc"}},
        LineCase{"Utf16LeBom", "\xff\xfe" + Utf16Le("a") + kNihonUtf16Le + Utf16Le("\r\nb"), kLineBuffer,
                 {"a" + kNihonSjis, "b"}},
        LineCase{"Utf16BeBom", "\xfe\xff" + kNihonUtf16Be + std::string("\0\r\0\n\0z", 6), kLineBuffer,
                 {kNihonSjis, "z"}},
        LineCase{"Utf8Bom", "\xef\xbb\xbf" + kNihonUtf8 + "\r\nx", kLineBuffer, {kNihonSjis, "x"}},
        LineCase{"OneByteFileEnds", "a", kLineBuffer, {""}},
        LineCase{"Utf16TrailingPartialUnitEnds", "\xff\xfe" + Utf16Le("ab") + "c", kLineBuffer, {"ab"}},
        LineCase{"Utf16CutSurrogatePairEnds", "\xff\xfe" + Utf16Le("a") + std::string("\x3d\xd8\x00", 3), kLineBuffer,
                 {"a"}},
        LineCase{"Utf32TrailingPartialUnitEnds", std::string("\0\0\0\0a\0\0\0bc", 10), kLineBuffer,
                 {"", "a"}},
        LineCase{"ShiftJisLeadByteAtTheEnd", "x\r\nab\x93", kLineBuffer, {"x", "ab"}},
        LineCase{"Utf32BeWithoutBom", kNihonUtf32Be + std::string("\0\0\0\r\0\0\0\n\0\0\0x", 12), kLineBuffer, {kNihonSjis, "x"}},
        // UTF-8 whose bytes are all valid Shift-JIS is taken as Shift-JIS and
        // passes unconverted.
        LineCase{"Utf8PassingAsShiftJis", kNihonUtf8 + "\r\nx", kLineBuffer, {kNihonUtf8, "x"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Both lines come back at two bytes each; the next read fails with -1 and the handle reports its
// end.
TEST_F(DataFileTest, ReadAfterTheEndFailsUntilASeek)
{
    const int handle = OpenWith("ab\r\ncd");
    char buffer[kLineBuffer];
    EXPECT_EQ(DataFile_ReadLine(buffer, kLineBuffer, handle), 2);
    EXPECT_EQ(DataFile_ReadLine(buffer, kLineBuffer, handle), 2);
    EXPECT_EQ(DataFile_ReadLine(buffer, kLineBuffer, handle), -1);
    EXPECT_EQ(DataFile_AtEnd(handle), 1);
}

// A size of 1 writes only the terminator and a size of 0 writes nothing; neither consumes a byte,
// so the whole line still follows.
TEST_F(DataFileTest, TinyBuffersConsumeNothing)
{
    const int handle = OpenWith("ab\r\n");
    char buffer[2] = {'#', '#'};
    EXPECT_EQ(DataFile_ReadLine(buffer, 1, handle), 0);
    EXPECT_EQ(buffer[0], '\0');
    buffer[0] = '#';
    EXPECT_EQ(DataFile_ReadLine(buffer, 0, handle), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(ReadLines(handle), std::vector<std::string>{"ab"});
}

struct DetectionCase {
    const char* name;
    std::string bytes;
    int codePage;
};

class DetectEncodingTest : public DataFileTest, public testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectEncodingTest, FindsTheCodePage)
{
    const DetectionCase& c = GetParam();
    const int handle = OpenWith(c.bytes);
    char buffer[kLineBuffer];
    // Detection happens on this first read, so the record's code page is only checked after it.
    DataFile_ReadLine(buffer, kLineBuffer, handle);
    EXPECT_EQ(DataFile_FindRecord(handle)->codePage, c.codePage);
}

// "ここ！" in UTF-8: read as Shift-JIS it pairs EF BC, a code the table lacks.
const std::string kKokoUtf8 = "\xe3\x81\x93\xe3\x81\x93\xef\xbc\x81";

// When no candidate knows every character, the one that knows the most wins, and a tie goes to the
// one tried earlier. UTF-8 whose bytes are also valid Shift-JIS is taken as 932.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DetectEncodingTest,
    testing::Values(DetectionCase{"Ascii", "Data/a.png,12\r\n// note\r\n", 932},
                    DetectionCase{"ShiftJis", kNihonSjis + "\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n", 932},
                    DetectionCase{"Utf8WithoutBom", kKokoUtf8 + "abc\r\n", 65001},
                    DetectionCase{"Utf8WithBom", "\xef\xbb\xbf" "abc", 65001},
                    DetectionCase{"Utf16LeWithoutBom", kNihonUtf16Le + Utf16Le("\r\n"), 1200},
                    DetectionCase{"Utf16BeWithoutBom", kNihonUtf16Be + std::string("\0\r\0\n", 4), 1201},
                    DetectionCase{"Utf16LeBom", "\xff\xfe" "a", 1200},
                    DetectionCase{"Utf16BeBom", "\xfe\xff", 1201},
                    DetectionCase{"Utf16LeBomAlone", "\xff\xfe", 1200},
                    DetectionCase{"LeadingZeros", std::string("\0\0\0\0abc", 7), 32766},
                    DetectionCase{"OneByte", "a", 32766},
                    DetectionCase{"NoneFullyKnownTieGoesToTheEarlier", "abcdefgh\xff\r\n", 932},
                    DetectionCase{"Utf32BeWithoutBom", kNihonUtf32Be, 32767},
                    DetectionCase{"Utf8PassingAsShiftJis", kNihonUtf8 + "\r\n", 932},
                    // "め日本" and "日本" on two lines in UTF-16LE, then a lone low
                    // surrogate: no candidate knows every character, and UTF-16LE
                    // knows the most (Shift-JIS stops at the first zero byte).
                    DetectionCase{"LaterCandidateWinsOnScore",
                                  std::string("\x81\x30", 2) + kNihonUtf16Le + Utf16Le("\r\n") + kNihonUtf16Le +
                                      Utf16Le("\r\n") + std::string("\0\xdc", 2),
                                  1200}),
    [](const testing::TestParamInfo<DetectionCase>& info) { return std::string(info.param.name); });

// Detection runs only from the start of the file: a handle read past its
// first bytes takes its lines unconverted.
TEST_F(DataFileTest, NoDetectionAfterTheStart)
{
    // Reading the three BOM bytes raw moves past the start, so no detection runs: lines come
    // through unconverted and the code page stays 0.
    const int handle = OpenWith("\xef\xbb\xbf" + kNihonUtf8 + "\r\nx");
    char bom[3];
    ASSERT_EQ(DataFile_Read(bom, 3, handle), 3);
    EXPECT_EQ(ReadLines(handle), (std::vector<std::string>{kNihonUtf8, "x"}));
    EXPECT_EQ(DataFile_FindRecord(handle)->codePage, 0);
}

// Wide-character files served from an archive whose last character is cut
// short: the lines before it come whole and the reading ends.
TEST_F(DataFileTest, CutWideCharactersAtTheEndOfAnArchivedFile)
{
    // The same key goes to the archive writer and to DataFile_SetArchiveKey, so the archive can be
    // read back.
    constexpr const char* kKeyString = "line test key";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"utf16le.txt", "\xff\xfe" + Utf16Le("ab\r\nc") + "d", {"ab", "c"}},
        {"utf16be.txt", std::string("\xfe\xff\0a\xd8\x3d\xde", 7), {"a"}},
        {"utf32be.txt", kNihonUtf32Be + std::string("\0\0\0\r\0\0\0\n\0\0\0x\0\0", 14), {kNihonSjis, "x"}},
        {"utf32le.txt", std::string("\0\0\0\0a\0\0\0bc", 10), {"", "a"}},
    };
    std::vector<archive_writer::FileSpec> files;
    for (const Case& c : cases) {
        files.push_back({c.name, archive_writer::Bytes(c.bytes.begin(), c.bytes.end())});
    }
    archive_writer::Options options;
    options.keyString = kKeyString;
    // Written as Data.dxa in the folder; files opened as "Data/<name>" are then served from it.
    dir.Write("Data.dxa", archive_writer::BuildArchive(files, options));
    DataFile_SetArchiveKey(kKeyString);
    for (const Case& c : cases) {
        const int handle = DataFile_Open((std::string("Data/") + c.name).c_str(), 0);
        ASSERT_GT(handle, 0) << c.name;
        handles.push_back(handle);
        // Confirms each handle reads from the archive and not from a loose file.
        EXPECT_EQ(StreamTable_IsInArchive(DataFile_FindRecord(handle)->stream), 1) << c.name;
        EXPECT_EQ(ReadLines(handle), c.lines) << c.name;
    }
    // The handles are closed and the list cleared before the archive layer ends, and the key is
    // cleared after it so later tests open no archive.
    for (const int handle : handles) DataFile_Close(handle);
    handles.clear();
    ArchiveFs_Terminate();
    DataFile_SetArchiveKey(nullptr);
}

TEST_F(DataFileTest, EmptyFileIsAtItsEndAndHasNoLine)
{
    const int handle = OpenWith("");
    char buffer[kLineBuffer];
    // An empty file is at its end before any read, and the first read fails.
    EXPECT_EQ(DataFile_AtEnd(handle), 1);
    EXPECT_EQ(DataFile_ReadLine(buffer, kLineBuffer, handle), -1);
}

TEST_F(DataFileTest, MissingFileAndBadHandles)
{
    char buffer[16];
    // A missing file opens as handle 0; its size is -1, and handle 0 or an unknown handle gives -1
    // everywhere.
    EXPECT_EQ(DataFile_Open("Data/none.txt", 0), 0);
    EXPECT_EQ(DataFile_Size("Data/none.txt"), -1);
    EXPECT_EQ(DataFile_AtEnd(0), -1);
    EXPECT_EQ(DataFile_ReadLine(buffer, sizeof(buffer), 0), -1);
    EXPECT_EQ(DataFile_Read(buffer, sizeof(buffer), 12345), -1);

    const int handle = OpenWith("abc");
    EXPECT_EQ(DataFile_Close(handle), 0);
    // A second close of the same handle fails, and the closed handle no longer answers.
    EXPECT_EQ(DataFile_Close(handle), -1);
    EXPECT_EQ(DataFile_AtEnd(handle), -1);
    // Cleared because the handle is already closed, so TearDown does not close it again.
    handles.clear();
}

TEST_F(DataFileTest, SizeThenOneReadDeliversTheWholeFile)
{
    // A zero byte and a CRLF inside show that a raw read returns bytes as stored, with no line
    // handling.
    const std::string bytes = std::string("font\0bytes\r\n", 12) + std::string(5000, 'x');
    OpenWith(bytes);
    const std::int64_t size = DataFile_Size("Data/file.txt");
    ASSERT_EQ(size, static_cast<std::int64_t>(bytes.size()));
    // Opened again with a backslash and an upper-case name, which must still find the file written
    // as "Data/file.txt".
    const int handle = DataFile_Open("Data\\FILE.TXT", 0);
    handles.push_back(handle);
    // Eight bytes larger than the file: the read returns the file's size, not the buffer's.
    std::string read(static_cast<std::size_t>(size) + 8, '\0');
    EXPECT_EQ(DataFile_Read(read.data(), static_cast<int>(read.size()), handle), size);
    read.resize(static_cast<std::size_t>(size));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(DataFile_AtEnd(handle), 1);
    // At the end, and with a negative size, a read returns 0.
    EXPECT_EQ(DataFile_Read(read.data(), -1, handle), 0);
}

TEST_F(DataFileTest, ShiftJisPathWithBackslashTrailByte)
{
    // "表" (95 5C) names a folder; the trail byte must not split the path.
    dir.Write("\xe8\xa1\xa8/list.txt", "x\r\n");
    // The path is given with a backslash separator and a differing case in the file name; the open
    // must still find the list in that folder.
    const int handle = DataFile_Open("\x95\x5c\\LIST.txt", 0);
    ASSERT_GT(handle, 0);
    handles.push_back(handle);
    EXPECT_EQ(ReadLines(handle), std::vector<std::string>{"x"});
}

TEST_F(DataFileTest, MemoryStreamSetReadsLikeAFile)
{
    const char bytes[] = "0123456789";
    const StreamSet& memory = *DataFile_GetMemoryStreamSet();
    // A stream over the first ten bytes of the array, without its terminator.
    const StreamHandle stream = MemoryStream_Open(bytes, 10);
    ASSERT_NE(stream, 0u);
    char out[12] = {};
    // Items are whole: with 4-byte items, three are asked for but only two fit in ten bytes, then
    // the remaining two bytes make no item, and Eof reports -1 there.
    EXPECT_EQ(memory.Read(out, 4, 3, stream), 2u);
    EXPECT_EQ(memory.Read(out, 4, 1, stream), 0u);
    EXPECT_EQ(memory.Eof(stream), -1);
    // Seeking back three bytes from the end clears Eof, and a byte-sized read then returns the
    // last three bytes.
    EXPECT_EQ(memory.Seek(stream, -3, SEEK_ORIGIN_END), 0);
    EXPECT_EQ(memory.Eof(stream), 0);
    EXPECT_EQ(memory.Read(out, 1, 10, stream), 3u);
    EXPECT_EQ(std::string(out, 3), "789");
    EXPECT_EQ(memory.Close(stream), 0);
}

}  // namespace
