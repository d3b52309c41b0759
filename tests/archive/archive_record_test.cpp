// The life of an open archive record: the three ways of opening it, what
// each does to the caller's bytes, opening into a record already open,
// closing twice, and asking where a file lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_record.h"
#include "archive/archive_stream.h"
#include "shell/kit.h"
#include "tests/support/archive_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using archive_writer::Bytes;
using archive_writer::FileSpec;

// Its length fixes where the second file's stored bytes begin, 64 + 14 = 78, and comparing the
// first 14 bytes at kDataArea with it tells whether an image holds the first file unscrambled.
const std::string kPlain = "plain text one";
// The writer puts the data area right after the 64-byte header, the files'
// stored bytes in the order they are given.
constexpr std::size_t kDataArea = 64;

const std::vector<FileSpec>& Files()
{
    // Built once and shared by every test; the code-page test copies it before rewriting paths, so
    // the shared list keeps its UTF-8 names.
    static const std::vector<FileSpec> files = {
        {"a.txt", Bytes(kPlain.begin(), kPlain.end()), false, false, false},
        {"B/c.txt", archive_writer::MakeCorpus(3000, 9), true, true, false},
    };
    return files;
}

// The file's bytes through a stream, or "(missing)".
std::string ReadAll(ArchiveRecord* record, const std::string& path)
{
    ArchiveStream stream;
    if (ArchiveStream_Open(&stream, record, path, 0) != 0) return "(missing)";
    // One byte more than the entry's size is offered, and the string is then cut to the count
    // ArchiveStream_Read returns, so the result holds exactly the bytes read.
    std::string out(static_cast<std::size_t>(stream.entry.DataSize) + 1, '\0');
    out.resize(static_cast<std::size_t>(ArchiveStream_Read(&stream, out.data(), out.size())));
    ArchiveStream_Close(&stream);
    return out;
}

std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string RawFileInImage(const std::uint8_t* image)
{
    // The first file is given first, so its stored bytes start right at the data area.
    return std::string(reinterpret_cast<const char*>(image) + kDataArea, kPlain.size());
}

// Both files read back right.
void ExpectReadable(ArchiveRecord* record)
{
    EXPECT_EQ(ReadAll(record, "a.txt"), kPlain);
    // The second file is asked with a backslash and other letter case than its stored "B/c.txt",
    // so this passes only if the lookup ignores both.
    EXPECT_EQ(ReadAll(record, "b\\C.TXT"), Text(Files()[1].data));
}

TEST(ArchiveRecordLife, OpeningAndClosingEveryWay)
{
    const Bytes original = archive_writer::BuildArchive(Files(), archive_writer::Options{});
    // Without this the unscrambling checks below could not tell an unscrambled block from an
    // untouched one.
    ASSERT_NE(RawFileInImage(original.data()), kPlain) << "the archive is scrambled";

    struct Way {
        const char* name;
        int copy;
        int leaveScrambled;
        bool unscramblesTheBlock;
    };
    // Only copy 0 with leave-scrambled 0 is expected to change the caller's block; with copy 1 the
    // block stays as given whatever leave-scrambled says.
    const Way ways[] = {
        {"in place", 0, 0, true},
        {"left scrambled", 0, 1, false},
        {"private copy", 1, 0, false},
        {"private copy, leave-scrambled ignored", 1, 1, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh copy per way keeps one way's in-place change from reaching the next.
        Bytes block = original;
        ArchiveRecord record;
        Archive_InitRecord(&record);
        ASSERT_EQ(Archive_OpenInMemory(&record, block.data(), static_cast<int>(block.size()), way.copy,
                                       way.leaveScrambled, nullptr, nullptr),
                  0);
        EXPECT_EQ(RawFileInImage(block.data()) == kPlain, way.unscramblesTheBlock);
        if (!way.unscramblesTheBlock) {
            EXPECT_EQ(block, original);
        }
        ExpectReadable(&record);

        // Opening into an open record fails and leaves it working.
        Bytes other = original;
        // The refused open must not touch its block either, even though it asks for a private
        // copy.
        EXPECT_EQ(Archive_OpenInMemory(&record, other.data(), static_cast<int>(other.size()), 1, 0, nullptr, nullptr),
                  -1);
        EXPECT_EQ(other, original);
        ExpectReadable(&record);

        EXPECT_EQ(Archive_Close(&record), 0);
        // Even the in-place way ends with the original bytes, so closing scrambles the caller's
        // block back.
        EXPECT_EQ(block, original) << "the caller's block comes back byte for byte";
        // A second close still returns 0 and leaves the block alone.
        EXPECT_EQ(Archive_Close(&record), 0);
        EXPECT_EQ(block, original);
    }

    // The loaded way reads the whole file and unscrambles its image once.
    TempDir dir;
    const std::u16string path = Kit_Utf8ToUtf16(dir.Write("loaded.dxa", original).string());
    // Both wait modes must end loaded: WaitLoad reports 1 and the image is already unscrambled.
    for (const int doNotWait : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "loaded, do-not-wait " << doNotWait);
        ArchiveRecord record;
        Archive_InitRecord(&record);
        ASSERT_EQ(Archive_OpenLoaded(&record, path.c_str(), nullptr, doNotWait), 0);
        EXPECT_EQ(Archive_WaitLoad(&record), 1);
        const std::uint8_t* image = Archive_MemoryImage(&record);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(RawFileInImage(image), kPlain);
        ExpectReadable(&record);
        // An open record refuses a loaded open as it refused an in-memory one, and keeps reading.
        EXPECT_EQ(Archive_OpenLoaded(&record, path.c_str(), nullptr, 0), -1);
        ExpectReadable(&record);
        EXPECT_EQ(Archive_Close(&record), 0);
        EXPECT_EQ(Archive_Close(&record), 0);
    }
}

// Where a file's stored bytes lie, asked with a path in any code page and
// ended by a zero unit of that code page.
TEST(ArchiveRecordLife, QueryFileFindsPositionAndSizeByPathInAnyCodePage)
{
    // Four zero bytes end the path whatever the width of a unit in its code page.
    const auto encoded = [](const char16_t* text, std::uint32_t codePage) {
        std::string path = archive_writer::EncodeName(text, codePage);
        path.append(4, '\0');
        return path;
    };
    const std::size_t cSize = Files()[1].data.size();
    struct Case {
        std::uint32_t archiveCodePage;
        std::uint32_t pathCodePage;
        const char16_t* path;
        int position;   // -1: missing
        int size;
    };
    // Positions follow the data area: a.txt at 64 with 14 bytes, c.txt at 64 + 14 = 78 with the
    // corpus size. "B" names only a directory and "c.txt" lacks its directory, so both are
    // missing.
    const Case cases[] = {
        {932, 932, u"a.txt", static_cast<int>(kDataArea), static_cast<int>(kPlain.size())},
        {932, 932, u"B/C.TXT", static_cast<int>(kDataArea + kPlain.size()), static_cast<int>(cSize)},
        {932, 1200, u"b\\c.txt", static_cast<int>(kDataArea + kPlain.size()), static_cast<int>(cSize)},
        {932, 932, u"B", -1, 0},
        {1200, 1200, u"b\\c.txt", static_cast<int>(kDataArea + kPlain.size()), static_cast<int>(cSize)},
        {1201, 1201, u"a.txt", static_cast<int>(kDataArea), static_cast<int>(kPlain.size())},
        {32767, 65001, u"B/c.txt", static_cast<int>(kDataArea + kPlain.size()), static_cast<int>(cSize)},
        {32766, 32766, u"a.txt", static_cast<int>(kDataArea), static_cast<int>(kPlain.size())},
        {32766, 32766, u"c.txt", -1, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archiveCodePage << " asked in " << c.pathCodePage << " "
                                        << Kit_Utf16ToUtf8(c.path));
        std::vector<FileSpec> files = Files();
        // Each path is re-encoded into the archive's code page before building, so the stored
        // names differ per case.
        for (FileSpec& file : files) file.path = archive_writer::EncodeName(Kit_Utf8ToUtf16(file.path), c.archiveCodePage);
        archive_writer::Options options;
        options.codePage = c.archiveCodePage;
        const auto path = dir.Write("query.dxa", archive_writer::BuildArchive(files, options));
        ArchiveRecord record;
        Archive_InitRecord(&record);
        ASSERT_EQ(Archive_OpenStreamed(&record, Kit_Utf8ToUtf16(path.string()).c_str(), nullptr), 0);
        // Starting both at -1 means a found file that leaves them unset fails the checks below.
        int position = -1, size = -1;
        const std::string asked = encoded(c.path, c.pathCodePage);
        const int result = Archive_QueryFile(&record, static_cast<int>(c.pathCodePage), asked.c_str(), &position, &size);
        EXPECT_EQ(result, c.position < 0 ? -1 : 0);
        if (c.position >= 0) {
            EXPECT_EQ(position, c.position);
            EXPECT_EQ(size, c.size);
        }
        // Closed before the next case writes query.dxa again.
        Archive_Close(&record);
    }
}

}  // namespace
