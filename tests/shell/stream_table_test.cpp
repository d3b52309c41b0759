/*
 * Tests the plain-file record behind the stream table and the table's forwarders. A read delivers
 * only whole elements. Seeks clamp to the range 0 to the file size. The end flag -1 is set only by
 * a read that finds no more data, and a seek clears it. The size is taken once when the file
 * opens. The forwarders open files by a name whose case and separators differ from the name on
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "shell/kit.h"
#include "shell/stream_table.h"
#include "tests/support/temp_dir.h"

namespace {

// A count this large makes elementSize × count wrap in size_t; the read must still stop at the ten
// bytes the file holds.
constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// One step on a plain file: a seek (origin >= 0) or a read (origin < 0),
// and what the record shows afterwards.
struct Step {
    int origin;                 // -1: read elementSize x count
    std::int64_t offset;
    std::size_t elementSize;
    std::size_t count;
    std::size_t result;         // elements read, or the seek's result as unsigned 0
    std::int64_t position;
    int eof;
};

// Builds a read step; offset is unused for reads.
Step Read(std::size_t elementSize, std::size_t count, std::size_t result, std::int64_t position, int eof)
{
    return Step{-1, 0, elementSize, count, result, position, eof};
}

// Builds a seek step; its result column is 0 and the end flag it expects is 0.
Step Seek(std::int64_t offset, int origin, std::int64_t position)
{
    return Step{origin, offset, 0, 0, 0, position, 0};
}

struct PlainFileCase {
    const char* name;
    std::vector<Step> steps;
};

class PlainFileTest : public testing::TestWithParam<PlainFileCase> {
protected:
    TempGameDir dir;
};

TEST_P(PlainFileTest, ReadsWholeElementsAndClampsSeeks)
{
    dir.Write("ten.bin", "0123456789");
    // The file is ten bytes, so every position in the steps lies between 0 and 10.
    PlainFileRecord* const file = PlainFile_Open(u"ten.bin", 0, 1, 0);
    ASSERT_NE(file, nullptr);
    char buffer[64];
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(index++);
        if (step.origin < 0) {
            EXPECT_EQ(PlainFile_Read(buffer, step.elementSize, step.count, file), step.result);
        } else {
            EXPECT_EQ(PlainFile_Seek(file, step.offset, step.origin), 0);
        }
        EXPECT_EQ(PlainFile_Tell(file), step.position);
        EXPECT_EQ(PlainFile_Eof(file), step.eof);
    }
    EXPECT_EQ(PlainFile_Close(file), 0);
}

// Traces on the ten bytes: reading 4 × 3 gives 2 elements and stops at 8, and the 2 bytes left
// never form a 4-byte element. Reading 1 × 5 after a seek to 8 gives 2 and ends exactly at 10 with
// the flag still 0; only the next read sets -1. Seeks clamp: -5 → 0, end+100 → 10, end-3 → 7, and
// the largest int64 from the current position stops at 10 without overflow. A zero element size
// reads nothing and leaves -1 as it was.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlainFileTest,
    testing::Values(
        PlainFileCase{"PartialElementIsNeverDelivered",
                      {Read(4, 3, 2, 8, 0), Read(4, 1, 0, 8, -1), Seek(0, SEEK_ORIGIN_CURRENT, 8),
                       Read(1, 5, 2, 10, 0), Read(1, 1, 0, 10, -1)}},
        PlainFileCase{"SeeksClampToTheFile",
                      {Seek(-5, SEEK_ORIGIN_START, 0), Seek(100, SEEK_ORIGIN_END, 10), Seek(-3, SEEK_ORIGIN_END, 7),
                       Seek(-100, SEEK_ORIGIN_CURRENT, 0), Seek(std::numeric_limits<std::int64_t>::max(),
                                                                SEEK_ORIGIN_CURRENT, 10)}},
        PlainFileCase{"ZeroElementSizeKeepsTheEndFlag",
                      {Seek(0, SEEK_ORIGIN_END, 10), Read(1, 1, 0, 10, -1), Read(0, 5, 0, 10, -1)}},
        PlainFileCase{"HugeCountIsCutToTheFile", {Read(2, kAll, 5, 10, 0), Read(2, kAll, 0, 10, -1)}}),
    [](const testing::TestParamInfo<PlainFileCase>& info) { return std::string(info.param.name); });

TEST(PlainFileFailureTest, MissingFilesAndBadOrigins)
{
    TempGameDir dir;
    dir.Write("Data/a.txt", "abc");
    EXPECT_EQ(PlainFile_Open(u"Data/none.txt", 0, 1, 0), nullptr);
    EXPECT_EQ(PlainFile_Open(u"Data", 0, 1, 0), nullptr);     // a directory is not a file
    PlainFileRecord* const file = PlainFile_Open(u"Data/a.txt", 0, 1, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(PlainFile_Seek(file, 1, SEEK_ORIGIN_START), 0);
    // 3 is not a known origin, so the seek fails with -1 and the position stays at 1.
    EXPECT_EQ(PlainFile_Seek(file, 0, 3), -1);
    EXPECT_EQ(PlainFile_Tell(file), 1);
    EXPECT_EQ(PlainFile_IsIdle(file), 1);
    EXPECT_EQ(PlainFile_Close(file), 0);
}

TEST(PlainFileFailureTest, SizeIsFixedWhenOpened)
{
    TempGameDir dir;
    dir.Write("grow.txt", "abcd");
    PlainFileRecord* const file = PlainFile_Open(u"grow.txt", 0, 1, 0);
    ASSERT_NE(file, nullptr);
    // The file grows to eight bytes after opening, but the read still stops at the four bytes seen
    // at open.
    dir.Write("grow.txt", "abcdefgh");
    char buffer[16];
    EXPECT_EQ(PlainFile_Read(buffer, 1, sizeof(buffer), file), 4u);
    EXPECT_EQ(PlainFile_Close(file), 0);
}

TEST(StreamTableTest, ForwardersReachTheSelectedSet)
{
    TempGameDir dir;
    dir.Write("Data/List.txt", "0123456789");
    // Filled from program load: usable before the kit's start-up selects it.
    const StreamTable* const table = StreamTable_Get();
    // Checked before any kit start-up, since the table is expected to be filled from program load.
    ASSERT_NE(table->Open, nullptr);
    ASSERT_NE(table->FindClose, nullptr);

    // The name differs from "Data/List.txt" in case and separator, yet it opens the plain file
    // outside any archive.
    const StreamHandle stream = StreamTable_Open(u"data\\list.TXT", 0, 1, 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(StreamTable_IsInArchive(stream), 0);
    // The seek lands at 6. The read of 2 × 3 then finds only 4 bytes, giving 2 elements, "6789",
    // and the flag stays 0 until the next empty read.
    EXPECT_EQ(StreamTable_Seek(stream, -4, SEEK_ORIGIN_END), 0);
    char buffer[8] = {};
    EXPECT_EQ(StreamTable_Read(buffer, 2, 3, stream), 2u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(StreamTable_Eof(stream), 0);
    EXPECT_EQ(StreamTable_Read(buffer, 1, 1, stream), 0u);
    EXPECT_EQ(StreamTable_Eof(stream), -1);
    EXPECT_EQ(StreamTable_Tell(stream), 10);
    EXPECT_EQ(StreamTable_IsIdle(stream), 1);
    EXPECT_EQ(StreamTable_Close(stream), 0);

    char16_t current[1024];
    char16_t expected[1024];
    ASSERT_EQ(StreamTable_GetCurrentDir(current, sizeof(current)), 0);
    ASSERT_EQ(KitGetCurrentDir(expected, 1024), 0);
    EXPECT_EQ(std::u16string(current), std::u16string(expected));
}

}  // namespace
