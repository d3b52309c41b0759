// The archive-aware stream set on a temporary game folder: which archive a
// path maps onto, shadowing, the fallback to disk, archive names in any
// case, and the whole file layer and kit reading a packed data folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_fs.h"
#include "shell/data_file.h"
#include "tests/support/archive_writer.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace {

using archive_writer::Bytes;
using archive_writer::FileSpec;

constexpr const char* kKeyString = "velmiran test key";

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

Bytes Pack(const std::vector<FileSpec>& files)
{
    archive_writer::Options options;
    options.keyString = kKeyString;
    return archive_writer::BuildArchive(files, options);
}

// Runs a test with a temporary game folder as the working directory.
class ArchiveFsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directories(game());
        std::filesystem::current_path(game());
        ArchiveFs_UseKeyString(kKeyString);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        ArchiveFs_Terminate();   // closes the archives of this folder
        ArchiveFs_UseKeyString(nullptr);
    }

    std::filesystem::path game() const { return temp_.Root() / "game"; }
    void Write(const std::string& relative, const Bytes& bytes) const { temp_.Write("game/" + relative, bytes); }

    // The file's bytes through the table's operations, and whether an archive
    // served them; false when it cannot be opened.
    static bool Read(const char16_t* path, std::string* text, int* inArchive)
    {
        const StreamHandle stream = ArchiveFs_Open(path, 0, 1, 0);
        if (stream == 0) return false;
        char buffer[256];
        const std::size_t n = ArchiveFs_Read(buffer, 1, sizeof buffer, stream);
        text->assign(buffer, n);
        *inArchive = ArchiveFs_IsInArchive(stream);
        EXPECT_EQ(ArchiveFs_Close(stream), 0);
        return true;
    }

    // The names a listing yields, in order; empty when it cannot start.
    static std::vector<std::u16string> List(const char16_t* pattern)
    {
        std::vector<std::u16string> names;
        FileFindData data;
        const FindHandle find = ArchiveFs_FindFirst(pattern, &data);
        if (find == -1) return names;
        do {
            names.emplace_back(data.name);
        } while (ArchiveFs_FindNext(find, &data) == 0);
        EXPECT_EQ(ArchiveFs_FindClose(find), 0);
        return names;
    }

    TempDir temp_;
    std::filesystem::path previous_;
};

TEST_F(ArchiveFsTest, CandidateOrderShadowingAndFallback)
{
    Write("data.dxa", Pack({{"SystemFiles/x.png", Text("archive x"), true, true, false},
                            {"\x95\x5C/y.txt", Text("archive y"), false, false, false}}));
    Write("Data/SystemFiles/x.png", Text("disk x"));
    Write("Data/Other.txt", Text("disk other"));
    Write("Data/Sub.DXA", Pack({{"a.txt", Text("never consulted"), false, false, false}}));
    Write("Plain/DEEP.Dxa", Pack({{"f.txt", Text("deep archive"), false, true, false}}));
    Write("Plain/Deep/g.txt", Text("disk g"));
    // Archives beside the game folder and beside a sibling of it, outside
    // the working directory.
    temp_.Write("game.DXA", Pack({{"Plain2/x.txt", Text("planted"), false, false, false}}));
    temp_.Write("GAME.DXA", Pack({{"PLAIN2/X.TXT", Text("planted"), false, false, false}}));
    Write("Plain2/x.txt", Text("disk plain2"));
    temp_.Write("outside.DXA", Pack({{"x.txt", Text("planted"), false, false, false},
                                     {"only.txt", Text("planted"), false, false, false}}));
    temp_.Write("outside/x.txt", Text("disk outside"));

    // The game folder's absolute path, as given and with "\" after its root.
    const std::u16string absolute = Kit_Utf8ToUtf16(game().string());
    std::u16string backslashed = absolute;
    std::replace(backslashed.begin() + 1, backslashed.end(), u'/', u'\\');

    struct Case {
        std::u16string path;
        const char* expected;   // null: cannot be opened
        int inArchive;
    };
    const Case cases[] = {
        {u"Data/SystemFiles/x.png", "archive x", 1},
        {u"data\\systemfiles\\X.PNG", "archive x", 1},
        {u"Data\\SystemFiles/x.png", "archive x", 1},
        {u"Data/./SystemFiles/../SystemFiles/x.png", "archive x", 1},
        {u"Data/Other.txt", "disk other", 0},
        {u"Data/Sub/a.txt", nullptr, 0},            // only the first archive found is consulted
        {u"Plain/Deep/f.txt", "deep archive", 1},
        {u"Plain/Deep/g.txt", "disk g", 0},
        {u"Plain2/x.txt", "disk plain2", 0},        // the parent folder's archive is ignored
        {u"Data/\u8868/y.txt", "archive y", 1},     // Shift-JIS 0x95 0x5C
        {u"Missing/none.txt", nullptr, 0},
        // Absolute paths and paths through the folder above find the same
        // archives, archive-only files included.
        {absolute + u"/Data/SystemFiles/x.png", "archive x", 1},
        {absolute + u"/Data/\u8868/y.txt", "archive y", 1},
        {backslashed + u"\\Data/SystemFiles\\x.png", "archive x", 1},
        {absolute + u"/Data/Other.txt", "disk other", 0},
        {absolute + u"/Plain/Deep/f.txt", "deep archive", 1},
        {u"../game/Data/\u8868/y.txt", "archive y", 1},
        {u"..\\game/Data\\SystemFiles/x.png", "archive x", 1},
        {u"../game/Plain2/x.txt", "disk plain2", 0},
        {absolute + u"/Plain2/x.txt", "disk plain2", 0},
        // Above the working directory no archive is consulted.
        {u"../outside/x.txt", "disk outside", 0},
        {u"../outside/only.txt", nullptr, 0},
    };
    for (int pass = 0; pass < 2; ++pass) {   // the second pass goes through the path cache
        for (const Case& c : cases) {
            std::string text;
            int inArchive = -1;
            const bool opened = Read(c.path.c_str(), &text, &inArchive);
            EXPECT_EQ(opened, c.expected != nullptr) << pass << " " << Kit_Utf16ToUtf8(c.path);
            if (opened && c.expected) {
                EXPECT_EQ(text, c.expected) << Kit_Utf16ToUtf8(c.path);
                EXPECT_EQ(inArchive, c.inArchive) << Kit_Utf16ToUtf8(c.path);
            }
        }
    }

    struct Listing {
        std::u16string pattern;
        std::vector<std::u16string> names;
    };
    const Listing listings[] = {
        {absolute + u"/Data/SystemFiles/*", {u"x.png", u".", u".."}},
        {backslashed + u"\\Data/*", {u"SystemFiles", u"\u8868", u"."}},
        {u"../game/Data/\u8868/*", {u"y.txt", u".", u".."}},
        {u"Data\\SystemFiles/*.png", {u"x.png"}},
        {u"../outside/*", {u"x.txt"}},   // the folder on disk, not its archive
    };
    for (const Listing& l : listings) {
        EXPECT_EQ(List(l.pattern.c_str()), l.names) << Kit_Utf16ToUtf8(l.pattern);
    }
}

TEST_F(ArchiveFsTest, StreamValuesAndListings)
{
    archive_writer::Options options;
    options.keyString = kKeyString;
    options.createTime = 133540924280000000;    // 2024-03-05 06:07:08 UTC
    options.writeTime = 126256467060000000;     // 2001-02-03 04:05:06 UTC
    Write("Data.DXA", archive_writer::BuildArchive(
                          {{"a.txt", Text("A"), false, false, false}, {"b.txt", Text("B"), true, false, false}}, options));
    const StreamHandle first = ArchiveFs_Open(u"Data/a.txt", 0, 1, 0);
    const StreamHandle second = ArchiveFs_Open(u"Data/a.txt", 0, 1, 0);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(first & 0xF0000000u, 0xF0000000u);
    EXPECT_NE(first, second);
    EXPECT_EQ(ArchiveFs_Close(first), 0);
    EXPECT_EQ(ArchiveFs_Close(first), -1);   // already closed
    EXPECT_EQ(ArchiveFs_Tell(first), -1);
    EXPECT_EQ(ArchiveFs_Read(nullptr, 1, 1, first), static_cast<std::size_t>(-1));
    EXPECT_EQ(ArchiveFs_Close(second), 0);

    FileFindData data;
    const FindHandle find = ArchiveFs_FindFirst(u"Data/*.txt", &data);
    ASSERT_NE(find, -1);
    std::vector<std::u16string> names{data.name};
    while (ArchiveFs_FindNext(find, &data) == 0) names.push_back(data.name);
    EXPECT_EQ(ArchiveFs_FindClose(find), 0);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a.txt", u"b.txt"}));
    EXPECT_EQ(ArchiveFs_FindFirst(u"Data/*.png", &data), -1);

    // Entry times come as local date-times, here nine hours east of UTC;
    // "." has none.
    const char* const zone = std::getenv("TZ");
    const std::string previousZone = zone ? zone : "";
    setenv("TZ", "JST-9", 1);
    tzset();
    const FindHandle timed = ArchiveFs_FindFirst(u"Data/*", &data);
    ASSERT_NE(timed, -1);
    using DateTime = std::vector<int>;
    EXPECT_EQ(DateTime(data.creationTime, data.creationTime + 6), (DateTime{2024, 3, 5, 15, 7, 8}));
    EXPECT_EQ(DateTime(data.lastWriteTime, data.lastWriteTime + 6), (DateTime{2001, 2, 3, 13, 5, 6}));
    ASSERT_EQ(ArchiveFs_FindNext(timed, &data), 0);
    ASSERT_EQ(ArchiveFs_FindNext(timed, &data), 0);
    EXPECT_EQ(std::u16string(data.name), u".");
    EXPECT_EQ(DateTime(data.creationTime, data.creationTime + 6), DateTime(6, 0));
    EXPECT_EQ(DateTime(data.lastWriteTime, data.lastWriteTime + 6), DateTime(6, 0));
    EXPECT_EQ(ArchiveFs_FindClose(timed), 0);
    if (zone) {
        setenv("TZ", previousZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // A listing that could not start may still be handed on.
    EXPECT_EQ(ArchiveFs_FindNext(-1, &data), -1);
    EXPECT_EQ(ArchiveFs_FindClose(-1), 0);

    // The current directory, cut to the buffer it is asked into.
    char16_t cut[8];
    std::fill(std::begin(cut), std::end(cut), u'#');
    EXPECT_EQ(ArchiveFs_GetCurrentDir(cut, 4 * sizeof(char16_t)), 0);
    EXPECT_EQ(std::u16string(cut), Kit_Utf8ToUtf16(game().string()).substr(0, 3));
    EXPECT_EQ(cut[4], u'#');
    std::fill(std::begin(cut), std::end(cut), u'#');
    EXPECT_EQ(ArchiveFs_GetCurrentDir(cut, 1), 0);   // not even room for the terminator
    EXPECT_EQ(cut[0], u'#');
    EXPECT_EQ(ArchiveFs_GetCurrentDir(nullptr, 16), 0);

    EXPECT_EQ(ArchiveFs_ChangeDir(Kit_Utf8ToUtf16(game().string()).c_str()), 0);

    // The layer's own life: each step once.
    EXPECT_EQ(ArchiveFs_Terminate(), 0);
    EXPECT_EQ(ArchiveFs_Terminate(), -1);
    EXPECT_EQ(ArchiveFs_Initialize(), 0);
    EXPECT_EQ(ArchiveFs_Initialize(), -1);
    const StreamHandle again = ArchiveFs_Open(u"Data/b.txt", 0, 1, 0);
    EXPECT_EQ(ArchiveFs_IsInArchive(again), 1);
    EXPECT_EQ(ArchiveFs_Close(again), 0);
}

// One small packed folder with its names in each code page an archive may
// write them in: read by path and listed through the stream set.  表 is
// 0x95 0x5C in Shift-JIS; 山 holds a byte 0x5C in UTF-16 and UTF-32.
TEST_F(ArchiveFsTest, PackedFolderReadsAndListsInEveryCodePage)
{
    struct Packed {
        const char16_t* path;
        const char* content;
    };
    const Packed packed[] = {
        {u"SystemFiles/Box.png", "box picture"},
        {u"\u8868/\u5C71.txt", "trail 5C"},
        {u"Sound/empty.wav", ""},
        {u"Deep/Er/z.txt", "deep"},
    };
    struct Opened {
        const char16_t* path;
        const char* expected;   // null: cannot be opened
    };
    const Opened opened[] = {
        {u"Data/SystemFiles/Box.png", "box picture"},
        {u"data\\systemfiles\\BOX.PNG", "box picture"},
        {u"Data/\u8868/\u5C71.txt", "trail 5C"},
        {u"Data/Sound/empty.wav", ""},
        {u"Data/deep/er/Z.TXT", "deep"},
        {u"Data/Deep/z.txt", nullptr},
        {u"Data/Deep/Er", nullptr},   // a directory
    };
    // Entries as name and size, directories as name and "/".
    struct Listed {
        const char16_t* pattern;
        std::vector<std::u16string> entries;
    };
    const Listed listed[] = {
        {u"Data/*", {u"SystemFiles/", u"\u8868/", u"Sound/", u"Deep/", u"./"}},
        {u"Data/\u8868/*", {u"\u5C71.txt 8", u"./", u"../"}},
        {u"Data/sound/*", {u"empty.wav 0", u"./", u"../"}},
        {u"Data/Deep/er/?.TXT", {u"z.txt 4"}},
        {u"Data/Deep/*.png", {}},
    };
    for (const std::uint32_t codePage : {932u, 65001u, 1200u, 1201u, 32766u, 32767u}) {
        SCOPED_TRACE(testing::Message() << "code page " << codePage);
        std::vector<FileSpec> files;
        for (const Packed& p : packed) {
            files.push_back({archive_writer::EncodeName(p.path, codePage), Text(p.content), false, false, false});
        }
        archive_writer::Options options;
        options.keyString = kKeyString;
        options.codePage = codePage;
        Write("Data.DXA", archive_writer::BuildArchive(files, options));
        ArchiveFs_PurgeUnused();   // the archive of the previous code page

        for (const Opened& o : opened) {
            std::string text;
            int inArchive = -1;
            const bool found = Read(o.path, &text, &inArchive);
            EXPECT_EQ(found, o.expected != nullptr) << Kit_Utf16ToUtf8(o.path);
            if (found && o.expected) {
                EXPECT_EQ(text, o.expected) << Kit_Utf16ToUtf8(o.path);
                EXPECT_EQ(inArchive, 1);
            }
        }
        for (const Listed& l : listed) {
            std::vector<std::u16string> entries;
            FileFindData data;
            const FindHandle find = ArchiveFs_FindFirst(l.pattern, &data);
            if (find != -1) {
                do {
                    entries.push_back(data.name + (data.isDirectory ? std::u16string(u"/")
                                                                     : u" " + Kit_Utf8ToUtf16(std::to_string(data.size))));
                } while (ArchiveFs_FindNext(find, &data) == 0);
                ArchiveFs_FindClose(find);
            }
            EXPECT_EQ(entries, l.entries) << Kit_Utf16ToUtf8(l.pattern);
        }
    }
}

// The stream set keeps archives open between uses and finds them again.
TEST_F(ArchiveFsTest, ArchivesStayOpenUntilPurgedAndAreFoundAgain)
{
    Write("Data.DXA", Pack({{"a.txt", Text("from Data"), false, false, false}}));
    Write("Deep.DXA", Text("not an archive at all"));
    Write("Deep/Sub.DXA", Pack({{"f.txt", Text("from Sub"), true, true, false}}));

    const auto read = [](const char16_t* path) {
        std::string text;
        int inArchive = -1;
        return Read(path, &text, &inArchive) && inArchive == 1 ? text : std::string("(not from an archive)");
    };
    EXPECT_EQ(read(u"Data/a.txt"), "from Data");
    // A new key string reaches only archives opened afterwards: the idle
    // archive is found again as it was opened.
    ArchiveFs_UseKeyString("another key");
    EXPECT_EQ(read(u"Data/a.txt"), "from Data");
    // Purged, it is opened again, now with the other key, which cannot read it.
    ArchiveFs_PurgeUnused();
    EXPECT_EQ(read(u"Data/a.txt"), "(not from an archive)");
    // With its key back it opens again, though the slot it was last found in
    // is empty.
    ArchiveFs_UseKeyString(kKeyString);
    EXPECT_EQ(read(u"Data/a.txt"), "from Data");
    // A shallow candidate that is no archive counts as absent.
    EXPECT_EQ(read(u"Deep/Sub/f.txt"), "from Sub");
    EXPECT_EQ(read(u"Data/a.txt"), "from Data");
}

// A WAV file of a short silence.
Bytes MakeWav()
{
    const std::uint32_t samples = 800;
    Bytes b;
    const auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Byte by byte: GCC 12 at -O2 misreads a range insert here as an
    // overflow (-Wstringop-overflow).
    const auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    b.resize(b.size() + samples * 2, 0);
    return b;
}

Bytes MakePng(const std::filesystem::path& scratch)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 20, 255));
    IMG_SavePNG(surface, scratch.string().c_str());
    SDL_FreeSurface(surface);
    std::ifstream file(scratch, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST_F(ArchiveFsTest, PackedDataFolderLoadsThroughTheFileLayerAndTheKit)
{
    const Bytes png = MakePng(temp_.Root() / "scratch.png");
    ASSERT_FALSE(png.empty());
    Write("Data.dxa", Pack({
                          {"Sound/SoundFileList.txt", Text("// sounds\r\n1,chime.wav\r\n2,\x83\x5C.wav\r\n"), true, true, false},
                          {"SystemFiles/box.png", png, false, true, false},
                          {"Sound/chime.wav", MakeWav(), true, false, false},
                      }));
    ASSERT_TRUE(headless_kit::Start());
    DataFile_SetArchiveKey(kKeyString);

    const int handle = DataFile_Open("Data/Sound/SoundFileList.txt", 0);
    ASSERT_NE(handle, 0);
    std::vector<std::string> lines;
    char line[2048];
    while (DataFile_AtEnd(handle) == 0) {
        if (DataFile_ReadLine(line, sizeof line, handle) < 0) break;
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"// sounds", "1,chime.wav", "2,\x83\x5C.wav"}));
    EXPECT_EQ(DataFile_Size("Data/SystemFiles/box.png"), static_cast<std::int64_t>(png.size()));

    const int picture = LoadPicture("Data/SystemFiles/box.png", 0);
    EXPECT_NE(picture, -1);
    int width = 0, height = 0;
    GetPictureSize(picture, &width, &height);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 7);
    EXPECT_NE(LoadSoundHandle("Data/Sound/chime.wav", 3, -1), -1);
    headless_kit::Stop();
}

}  // namespace
