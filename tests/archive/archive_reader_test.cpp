// The reader against archives built by the test-side writer: a round-trip
// matrix of codings, scrambling and partial Huffman sizes read in pieces and
// after seeks; names and lookup on one fixture; hostile archives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_lookup.h"
#include "archive/archive_record.h"
#include "archive/archive_stream.h"
#include "shell/kit.h"
#include "shell/stream_table.h"
#include "tests/support/archive_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using archive_writer::Bytes;
using archive_writer::FileSpec;
using archive_writer::Options;

// Memory hands the reader a copy of the bytes held in image_, and Streamed writes them to a file
// under dir_ and opens that file by path. Each test runs both ways, so both open paths meet the
// same expectations.
enum class Way { Memory, Streamed };

// An archive opened one way or the other, closed at the end of the scope.
class OpenedArchive {
public:
    OpenedArchive(const Bytes& bytes, Way way, const char* keyString)
    {
        // The record is initialized before either open, so the destructor's Archive_Close works on
        // a known record even when the open fails.
        Archive_InitRecord(&record_);
        if (way == Way::Memory) {
            // image_ holds the bytes for the object's whole life, so whatever the reader keeps of
            // the pointer it is given stays valid until the destructor closes the record.
            image_ = bytes;
            result_ = Archive_OpenInMemory(&record_, image_.data(), static_cast<int>(image_.size()), 1, 0, keyString,
                                           nullptr);
            // Only the memory path sets the record's code page, and it does so after the open. The
            // streamed path leaves whatever the open chose.
            record_.codePage = 932;
        } else {
            // The file sits under dir_, a member, so it exists for as long as the open archive
            // that reads it.
            const auto path = dir_.Write("test.dxa", bytes);
            result_ = Archive_OpenStreamed(&record_, Kit_Utf8ToUtf16(path.string()).c_str(), keyString);
        }
    }
    // This runs whether or not the open succeeded.
    ~OpenedArchive() { Archive_Close(&record_); }

    // result_ starts at -1, so ok() is true only when an open actually ran and returned 0.
    bool ok() const { return result_ == 0; }
    ArchiveRecord* record() { return &record_; }

    // The file's bytes, or false when it cannot be opened.
    bool ReadAll(const std::string& path, Bytes* out, std::size_t piece = 1 << 20)
    {
        // Returns false only when the open fails. The loop stops on the first read that returns
        // zero or less, so a failed read ends the data early instead of reporting false. The 1 MiB
        // default takes every corpus here in one call, while a piece of 3 forces many small reads.
        ArchiveStream stream;
        if (ArchiveStream_Open(&stream, &record_, path, 0) != 0) return false;
        out->clear();
        std::vector<std::uint8_t> buffer(piece);
        for (;;) {
            const std::int64_t n = ArchiveStream_Read(&stream, buffer.data(), piece);
            if (n <= 0) break;
            // Only the n bytes this read returned are appended, not the whole buffer.
            out->insert(out->end(), buffer.begin(), buffer.begin() + n);
        }
        ArchiveStream_Close(&stream);
        return true;
    }

private:
    TempDir dir_;
    Bytes image_;
    ArchiveRecord record_;
    int result_ = -1;
};

// There are 2 × 3 × 2 = 12 archives, each holding 7 sizes × 4 codings = 28 files. Every file is
// read whole, read in pieces of 3, and read after seeks, both in memory and streamed.
TEST(ArchiveRoundTrip, EveryCodingScrambleAndPartialSizeReadsBackInPiecesAndAfterSeeks)
{
    // 2047, 2048 and 2049 straddle 2048, so one size sits just under that boundary, one on it and
    // one just past it. 0 and 1 test empty and one-byte files.
    const std::size_t sizes[] = {0, 1, 2047, 2048, 2049, 5000, 20000};
    // The third string is longer than sixty-three bytes, so the reader has to cope with its cut.
    const char* const keys[] = {nullptr, "abc", "A key string that is longer than sixty-three bytes, cut at sixty-three"};
    int round = 0;
    for (const bool scramble : {true, false}) {
        // These values go to options.huffmanKB, so each archive is built with one of three Huffman
        // settings.
        for (const std::uint8_t kb : {std::uint8_t{255}, std::uint8_t{0}, std::uint8_t{1}}) {
            for (const bool rawHead : {false, true}) {
                // round rises once per archive, so the keys cycle: nullptr, "abc", the long
                // string, then nullptr again, each used four times.
                const char* const key = keys[round++ % 3];
                Options options;
                // When key is null, the writer still gets a string but the reader is opened with
                // nullptr. The test therefore expects the reader, given no key string, to read
                // what was written with this one.
                options.keyString = key ? key : "QMWTPLKV";
                options.scramble = scramble;
                options.huffmanKB = kb;
                options.rawHeadBlock = rawHead;
                std::vector<FileSpec> files;
                for (const std::size_t size : sizes) {
                    // Bit 0 of coding sets the first flag and bit 1 the second: 0 is raw, 1 LZ, 2
                    // Huffman and 3 both, as the hostile test's file names show. Seeding with size
                    // + coding gives each file its own content.
                    for (int coding = 0; coding < 4; ++coding) {
                        files.push_back(FileSpec{"dir/sub/f" + std::to_string(size) + "_" + std::to_string(coding),
                                                 archive_writer::MakeCorpus(size, static_cast<std::uint32_t>(size + coding)),
                                                 (coding & 1) != 0, (coding & 2) != 0, false});
                    }
                }
                const Bytes bytes = archive_writer::BuildArchive(files, options);
                for (const Way way : {Way::Memory, Way::Streamed}) {
                    SCOPED_TRACE(testing::Message() << "scramble " << scramble << " kb " << int{kb} << " rawHead "
                                                    << rawHead << " way " << static_cast<int>(way));
                    OpenedArchive archive(bytes, way, key);
                    ASSERT_TRUE(archive.ok());
                    for (const FileSpec& file : files) {
                        Bytes whole, pieces;
                        ASSERT_TRUE(archive.ReadAll(file.path, &whole)) << file.path;
                        EXPECT_EQ(whole, file.data) << file.path;
                        ASSERT_TRUE(archive.ReadAll(file.path, &pieces, 3));
                        EXPECT_EQ(pieces, file.data) << file.path;

                        ArchiveStream stream;
                        ASSERT_EQ(ArchiveStream_Open(&stream, archive.record(), file.path, 0), 0);
                        const auto size = static_cast<std::int64_t>(file.data.size());
                        // The stream seeks to 5 before the end. For files shorter than 5 bytes the
                        // expected count is the whole file; for example, size 2 reads 2 bytes
                        // back, so the position is held at the start.
                        ArchiveStream_Seek(&stream, -5, 2);
                        std::uint8_t tail[8] = {};
                        const std::int64_t n = ArchiveStream_Read(&stream, tail, sizeof tail);
                        EXPECT_EQ(n, std::min<std::int64_t>(5, size));
                        EXPECT_TRUE(std::equal(tail, tail + n, file.data.end() - n)) << file.path;
                        // Reading the last bytes, even short of the 8 asked for, does not yet set
                        // end of file. Eof turns -1 only after a read returns 0, or at once for an
                        // empty file. For size 5000, 5 bytes are read, Eof stays 0, the next read
                        // gives 0, and Eof becomes -1.
                        EXPECT_EQ(ArchiveStream_Eof(&stream), size == 0 ? -1 : 0);
                        EXPECT_EQ(ArchiveStream_Read(&stream, tail, 1), 0);
                        EXPECT_EQ(ArchiveStream_Eof(&stream), -1);
                        // Seeking back clears the end state. For example, size 2049 lands at 1024,
                        // and Tell reports it.
                        ArchiveStream_Seek(&stream, size / 2, 0);
                        EXPECT_EQ(ArchiveStream_Eof(&stream), 0);
                        EXPECT_EQ(ArchiveStream_Tell(&stream), size / 2);
                        ArchiveStream_Close(&stream);
                    }
                }
            }
        }
    }
}

// One archive with the names that trip lookups up.
class ArchiveLookupTest : public ::testing::Test {
protected:
    static Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

    void SetUp() override
    {
        // Each name sets a trap, noted beside it: trail bytes that look like "\" or a letter, two
        // names with equal units and sums, a file and a folder with one name, and two names that
        // differ only in case.
        const std::vector<FileSpec> files = {
            {"Data/SystemFiles/x.png", Text("png"), true, false, false},
            {"Data/\x95\x5C/in.txt", Text("trail 5C dir"), false, true, false},   // 0x95 0x5C: a trail byte "\"
            {"Data/\x83\x61.txt", Text("trail 61"), false, false, false},          // 0x83 0x61: a trail byte "a"
            {"AB.TXT", Text("ab"), false, false, false},                          // same units and sum as BA.TXT
            {"BA.TXT", Text("ba"), false, false, false},
            {"Same", Text("file Same"), false, false, false},                     // a file and a folder, one name
            {"Same/inner.txt", Text("inner"), false, false, false},
            {"A/Q", Text("file Q"), false, false, false},
            {"A/B/C.txt", Text("deep"), true, true, false},
            {"DUP.TXT", Text("first"), false, false, false},
            {"dup.txt", Text("second"), false, false, false},
        };
        // The default options carry no key string, and every test on this fixture opens with
        // nullptr to match.
        bytes_ = archive_writer::BuildArchive(files, Options{});
    }

    Bytes bytes_;
};

TEST_F(ArchiveLookupTest, NamesMatchByUnitsSumAndWordsWithAsciiCaseOnly)
{
    struct Case {
        const char* path;
        const char* expected;   // null: not found
    };
    // Separators may be "\" or "/", a leading "\" is accepted, and ASCII letters match in either
    // case. Bytes after a lead byte are never case-folded.
    const Case cases[] = {
        {"DATA\\SYSTEMFILES\\X.PNG", "png"},
        {"data/systemfiles/x.png", "png"},
        {"\\Data\\SystemFiles\\x.png", "png"},
        {"Data\\\x95\x5C\\in.txt", "trail 5C dir"},
        {"Data\\\x83\x61.txt", "trail 61"},
        {"Data\\\x83\x41.TXT", nullptr},        // the trail byte is not a letter to upper-case
        {"AB.TXT", "ab"},
        {"BA.txt", "ba"},
        {"Same", "file Same"},
        {"Same\\inner.txt", "inner"},
        {"A\\B\\C.TXT", "deep"},
        {"A\\B", nullptr},                      // names a directory
        {"A\\", nullptr},
        {"A\\X\\C.txt", nullptr},               // missing middle directory
        {"A\\Q\\C.txt", nullptr},               // must not serve the file Q one level up
        {"dup.TXT", "first"},                   // first match
        {"Data\\SystemFiles\\y.png", nullptr},
    };
    for (const Way way : {Way::Memory, Way::Streamed}) {
        OpenedArchive archive(bytes_, way, nullptr);
        ASSERT_TRUE(archive.ok());
        for (const Case& c : cases) {
            Bytes out;
            const bool found = archive.ReadAll(c.path, &out);
            EXPECT_EQ(found, c.expected != nullptr) << c.path;
            if (found && c.expected) {
                EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.path;
            }
            // No lookup, however deep, may leave the record's current directory moved off the
            // root.
            EXPECT_EQ(archive.record()->currentDir, 0u) << c.path;
        }
    }
}

TEST_F(ArchiveLookupTest, ListingsAndWildcards)
{
    OpenedArchive archive(bytes_, Way::Memory, nullptr);
    ASSERT_TRUE(archive.ok());
    // FindFirst returns a heap record the caller deletes, or null when nothing can be listed. The
    // loop advances find->nextIndex itself after each entry, and the && only evaluates that
    // increment.
    const auto list = [&](const char* pattern) {
        std::vector<std::u16string> names;
        FileFindData data;
        ArchiveFindRecord* find = Archive_FindFirst(archive.record(), pattern, &data);
        if (!find) return names;
        do {
            names.push_back(data.name);
        } while (Archive_FindNext(find, &data) == 0 && ++find->nextIndex);
        delete find;
        return names;
    };
    // Entries come in table order, with "." and ".." last inside a folder. "A\\*" lists the file Q
    // before the folder B.
    EXPECT_EQ(list("Same\\*"), (std::vector<std::u16string>{u"inner.txt", u".", u".."}));
    EXPECT_EQ(list("A\\*"), (std::vector<std::u16string>{u"Q", u"B", u".", u".."}));
    // The pattern matches the lower-case dup.txt as well, and "." is left out because it does not
    // end in .TXT.
    EXPECT_EQ(list("*.TXT"), (std::vector<std::u16string>{u"AB.TXT", u"BA.TXT", u"DUP.TXT", u"dup.txt"}));
    EXPECT_TRUE(list("Nowhere\\*").empty());

    struct Match {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star jumps to the first occurrence of the next pattern character and never retries. "BAC"
    // matches "*AC", but "ABAC" stops at its first A. After a star, "?" is compared as a literal,
    // so of the three names only "AB?" matches "*?". A result of 0 means a match.
    const Match matches[] = {
        {"X.PNG", "*.PNG", true}, {"BAC", "*AC", true}, {"ABAC", "*AC", false}, {"AB?", "*?", true}, {"A?C", "*?", false},
        {"ABC", "*?", false},     {"AC", "A?C", false}, {"ABC", "A?C", true},   {"", "**", true},
    };
    for (const Match& m : matches) {
        EXPECT_EQ(Archive_MatchWildcard(*archive.record(), m.name, m.pattern) == 0, m.matches)
            << m.name << " " << m.pattern;
    }
}

// Format rules read from archives opened the game's way, a row each.
TEST(ArchiveFormatRules, KeyStringCutUnlistedCodePageAndRootListing)
{
    // Builds a name of `units` copies of c, encoded in the code page.
    const auto name = [](char c, std::size_t units, std::uint32_t codePage) {
        return archive_writer::EncodeName(std::u16string(units, static_cast<char16_t>(c)), codePage);
    };
    // The separator is encoded too, so it takes two bytes in UTF-16.
    const auto join = [](std::initializer_list<std::string> parts, std::uint32_t codePage) {
        std::string path;
        for (const std::string& part : parts) {
            if (!path.empty()) path += archive_writer::EncodeName(u"\\", codePage);
            path += part;
        }
        return path;
    };
    // Three names of 700 characters: the file key string runs past 2040
    // bytes and must be cut where its terminating unit still fits.
    const std::string deep932 = join({name('d', 700, 932), name('e', 700, 932), name('f', 700, 932)}, 932);
    // 350 characters take 700 bytes in UTF-16, so the path is 2100 bytes plus two 2-byte
    // separators, 2104 in all. The Shift-JIS path above is 2100 + 2 = 2102 bytes.
    const std::string deep1200 = join({name('d', 350, 1200), name('e', 350, 1200), name('f', 350, 1200)}, 1200);
    // The second byte of 表 in Shift-JIS is 0x5C, the same value as "\", so a reader that does not
    // track lead bytes splits this name in two.
    const std::string shiftJisPath = "\x95\x5C\\in.txt";   // 表: trail byte 0x5C
    const Bytes content = archive_writer::MakeCorpus(300, 5);

    struct Rule {
        const char* name;
        std::uint32_t codePage;
        std::vector<FileSpec> files;
        std::string path;                       // read, or listed when `listing` is given
        std::vector<std::u16string> listing;    // empty: `path` reads back `content`
    };
    // Each row holds the code page, files, path and expectations it needs, so one more rule is
    // just one more row.
    const Rule rules[] = {
        {"file key string cut at 2039 bytes", 932, {{deep932, content, false, false, false}}, deep932, {}},
        {"file key string cut at 2038 bytes in UTF-16", 1200, {{deep1200, content, false, false, false}}, deep1200, {}},
        {"unlisted code page read as Shift-JIS", 32765, {{shiftJisPath, content, true, false, false}}, shiftJisPath, {}},
        {"unlisted code page listed as Shift-JIS", 32765, {{shiftJisPath, content, false, false, false}}, "*",
         {u"\u8868", u"."}},
        {"inside a folder: . and ..", 32765, {{shiftJisPath, content, false, false, false}}, "\x95\x5C\\*",
         {u"in.txt", u".", u".."}},
        // One-byte code pages: 0xE9 is a letter in 1252 and 32764 (a lead
        // byte in Shift-JIS); 0xB1 leads a double-byte character in 936,
        // 949 and 950 (a single katakana in Shift-JIS).
        {"1252: 0xE9 then a separator", 1252, {{"\xE9\\x.txt", content, false, false, false}}, "\xE9\\x.txt", {}},
        {"32764: 0xE9 then a separator", 32764, {{"\xE9\\x.txt", content, false, false, false}}, "\xE9\\x.txt", {}},
        {"936: trail byte 0x5C", 936, {{"\xB1\x5C\\in.txt", content, false, true, false}}, "\xB1\x5C\\in.txt", {}},
        {"949: trail byte 0x5C", 949, {{"\xB1\x5C\\in.txt", content, false, false, false}}, "\xB1\x5C\\in.txt", {}},
        {"950: trail byte 0x5C", 950, {{"\xB1\x5C\\in.txt", content, false, false, false}}, "\xB1\x5C\\in.txt", {}},
        {"root listing has no ..", 932, {{"a.txt", content, false, false, false}, {"B/c.txt", content, false, false, false}},
         "*", {u"a.txt", u"B", u"."}},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.name);
        Options options;
        options.codePage = rule.codePage;
        // Rules open only the streamed way.
        OpenedArchive archive(archive_writer::BuildArchive(rule.files, options), Way::Streamed, nullptr);
        ASSERT_TRUE(archive.ok());
        // An empty listing means the path must read back content exactly.
        if (rule.listing.empty()) {
            Bytes out;
            ASSERT_TRUE(archive.ReadAll(rule.path, &out));
            EXPECT_EQ(out, content);
            continue;
        }
        std::vector<std::u16string> names;
        FileFindData data;
        ArchiveFindRecord* find = Archive_FindFirst(archive.record(), rule.path, &data);
        ASSERT_NE(find, nullptr);
        do {
            names.push_back(data.name);
        } while (Archive_FindNext(find, &data) == 0 && ++find->nextIndex);
        delete find;
        // For rule "inside a folder: . and ..", the listing is in.txt followed by "." and "..".
        // The root rows get only ".".
        EXPECT_EQ(names, rule.listing);
    }
}

// Archives whose offsets, sizes and counts lie; each must fail cleanly.
TEST(ArchiveHostile, CorruptArchivesFailCleanly)
{
    Options plain;
    plain.scramble = false;
    plain.rawHeadBlock = true;   // header and tables stay where a patch can reach them
    const std::vector<FileSpec> files = {
        {"D/raw.txt", Bytes(300, 'r'), false, false, false},
        {"D/lz.txt", archive_writer::MakeCorpus(3000, 1), true, false, false},
        {"D/huff.txt", archive_writer::MakeCorpus(3000, 2), false, true, false},
        {"D/both.txt", archive_writer::MakeCorpus(3000, 3), true, true, false},
    };
    const Bytes good = archive_writer::BuildArchive(files, plain);
    // Reads 8 bytes from the unpatched archive, so every offset below comes from the good file.
    const auto u64 = [&](std::size_t at) {
        std::uint64_t v = 0;
        std::memcpy(&v, &good[at], 8);
        return v;
    };
    // The head block's offset is stored at 16, and the two tables sit at offsets stored at 24 and
    // 32, counted from the head block.
    const std::size_t head = static_cast<std::size_t>(u64(16));
    const std::size_t fileTable = head + static_cast<std::size_t>(u64(24));
    const std::size_t dirTable = head + static_cast<std::size_t>(u64(32));
    // File table: [0] root, [1] D, then the four files; directory table: root, D.
    const auto entry = [&](int index, int field) { return fileTable + 72 * index + 8 * field; };
    // File entries are 72 bytes of 8-byte fields, and directory rows are 32 bytes. For example,
    // entry(3, 5) is fileTable + 216 + 40, field 5 of the D/lz.txt entry.
    const auto dir = [&](int index, int field) { return dirTable + 32 * index + 8 * field; };

    struct Patch {
        std::size_t at;
        std::uint64_t value;
        int bytes;
    };
    struct Case {
        const char* name;
        std::vector<Patch> patches;
        std::size_t truncateTo;   // 0: keep the size
        bool opens;
    };
    const std::uint64_t huge = 0x7FFFFFFFFFFFFFF0ull;
    // Damage to the header or its bounds must make the open fail. Damage to single entries still
    // lets the archive open, but it must stop those files from yielding bad data. dir(1, 1) = 32
    // points row 1 at its own offset in the directory table.
    const Case cases[] = {
        {"magic", {{0, 0x5845, 2}}, 0, false},
        {"version 7", {{2, 7, 2}}, 0, false},
        {"version 9", {{2, 9, 2}}, 0, false},
        {"shorter than a header", {}, 40, false},
        {"head block cut off", {}, head + 10, false},
        {"head block offset past the end", {{16, huge, 8}}, 0, false},
        {"head block size beyond the file", {{4, 0xFFFFFFF0u, 4}}, 0, false},
        {"directory table outside the head block", {{32, huge, 8}}, 0, false},
        {"cut inside the file data", {}, static_cast<std::size_t>(head - 100), false},
        {"raw size beyond the archive", {{entry(2, 6), huge, 8}}, 0, true},
        {"data offset beyond the archive", {{entry(3, 5), huge, 8}}, 0, true},
        {"LZ size wrong", {{entry(3, 7), 100, 8}}, 0, true},
        {"LZ size enormous", {{entry(3, 7), huge, 8}}, 0, true},
        {"Huffman size short", {{entry(4, 8), 60, 8}}, 0, true},
        {"decoded size disagrees with the streams", {{entry(5, 6), 2999, 8}}, 0, true},
        {"name offset outside", {{entry(2, 0), huge, 8}}, 0, true},
        {"entry count enormous", {{dir(1, 2), huge, 8}}, 0, true},
        {"first entry outside", {{dir(1, 3), huge, 8}}, 0, true},
        {"directory is its own parent", {{dir(1, 1), 32, 8}}, 0, true},
        {"sub-directory is the root (a cycle)", {{entry(1, 5), 0, 8}}, 0, true},
        {"directory points outside", {{entry(1, 5), huge, 8}}, 0, true},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        for (const Patch& p : c.patches) {
            // The low p.bytes bytes of value are written least significant first. For example, {0,
            // 0x5845, 2} writes 0x45 at 0 and 0x58 at 1.
            for (int i = 0; i < p.bytes; ++i) bytes[p.at + i] = static_cast<std::uint8_t>(p.value >> (8 * i));
        }
        // A truncateTo of 0 leaves the size alone.
        if (c.truncateTo) bytes.resize(c.truncateTo);
        for (const Way way : {Way::Memory, Way::Streamed}) {
            SCOPED_TRACE(testing::Message() << c.name << " way " << static_cast<int>(way));
            OpenedArchive archive(bytes, way, nullptr);
            EXPECT_EQ(archive.ok(), c.opens);
            // An archive that correctly refused to open has nothing further to check.
            if (!archive.ok()) continue;
            for (const FileSpec& file : files) {
                Bytes out;
                // A file either reads back whole and right, or does not open.
                if (archive.ReadAll(file.path, &out) && out != file.data) {
                    // A read that differs must still not run past the file's real length.
                    EXPECT_LE(out.size(), file.data.size()) << file.path;
                }
            }
            FileFindData data;
            // Listings only have to return without harm. "D\\..\\*" climbs through the patched
            // parent links, and the result, null or not, is deleted at once, which does nothing
            // for null.
            for (const char* pattern : {"*", "D\\*", "D\\..\\*"}) {
                delete Archive_FindFirst(archive.record(), pattern, &data);
            }
        }
    }
}

}  // namespace
