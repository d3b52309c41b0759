// Pictures drawn into the back buffer and read back as pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/data_file.h"
#include "shell/kit.h"
#include "tests/support/archive_writer.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace {

// Channel order WritePng reads; a runs from 0 (clear) to 255 (opaque).
struct Rgba {
    Uint8 r, g, b, a;
};

// Writes a PNG of the given pixels, row by row.
std::string WritePng(const TempDir& dir, const char* name, int width, int height, const std::vector<Rgba>& pixels)
{
    // An RGBA32 surface keeps each pixel in one 32-bit word, so the loop can store SDL_MapRGBA's
    // result straight into a row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // pixels must hold width * height entries in row-major order; in a 4-wide picture
            // (1,0) is entry 1 and (0,1) is entry 4.
            const Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
            // Rows are stepped by the surface pitch rather than width * 4, since SDL may pad each
            // row.
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(surface->format, p.r, p.g, p.b, p.a);
        }
    }
    const std::string path = dir.Path(name);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

std::string WriteFilled(const TempDir& dir, const char* name, int width, int height, Rgba colour)
{
    return WritePng(dir, name, width, height, std::vector<Rgba>(static_cast<std::size_t>(width * height), colour));
}

// One turn of the game's frame loop, so that state is seen to persist
// across frames.
void NextFrame()
{
    // Present, pump, then clear, in the frame loop's order; the clear leaves black, so a draw
    // afterwards lands on (0,0,0).
    PresentBackBuffer();
    PumpWindowMessages();
    ClearBackBuffer();
}

::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected)
{
    // Compares only the red, green and blue bytes (shifts 16, 8, 0) and lets each differ by up to
    // 3 to absorb blend rounding; 0xB2 and 0xB1 match, and the top byte is never read.
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 3) {
            return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

class PictureTest : public HeadlessKitTest {
protected:
    void SetUp() override
    {
        HeadlessKitTest::SetUp();
        // Grey is opaque (100,100,100), so wherever it alone is drawn it reads back as 0x646464.
        grey_ = LoadPicture(WriteFilled(dir_, "grey.png", 8, 8, {100, 100, 100, 255}).c_str(), 0);
        // Pixel (0,0) opaque red, (1,0) green at alpha 128, the rest clear.
        std::vector<Rgba> pixels(16, Rgba{0, 0, 255, 0});
        pixels[0] = {255, 0, 0, 255};
        pixels[1] = {0, 255, 0, 128};
        // Both are drawn at (10,10) in the tests: grey covers 10..17 on each axis, the 4 x 4
        // sample 10..13.
        sample_ = LoadPicture(WritePng(dir_, "sample.png", 4, 4, pixels).c_str(), 0);
        // A fatal assertion in SetUp keeps the test body from running with a handle of -1.
        ASSERT_GT(grey_, 0);
        ASSERT_GT(sample_, 0);
    }

    TempDir dir_;
    int grey_ = -1;
    int sample_ = -1;
};

// One draw of the sample: setState changes kit state before it, transparent is DrawPicture's last
// argument, and the three colours are expected 0xRRGGBB readbacks.
struct DrawCase {
    const char* name;
    std::function<void()> setState;
    int transparent;
    std::uint32_t red;           // where the opaque red pixel lands
    std::uint32_t halfGreen;     // where the half-transparent green pixel lands
    std::uint32_t clear;         // where a fully transparent pixel lands
};

// Expected colours follow src * a + grey * (1 - a). Half-green at alpha 128 gives green
// 255*128/255 + 100*127/255 = 178 (0xB2) and red and blue 50 (0x32). With blend 128 too the
// effective alpha is about 64, giving 0x4B8B4B. Drawn opaque, the clear pixel's stored blue shows:
// 0x0000FF, or 0x3232B2 when blended half.
TEST_F(PictureTest, TransparencyBlendAlphaAndTintColourTheDraw)
{
    // The sample goes over a grey (100, 100, 100) background drawn plainly.
    const DrawCase cases[] = {
        {"alpha channel", [] {}, 1, 0xFF0000, 0x32B232, 0x646464},
        {"opaque ignores the alpha channel", [] {}, 0, 0xFF0000, 0x00FF00, 0x0000FF},
        {"blend alpha 128 with the alpha channel", [] { SetBlendMode(BLEND_ALPHA, 128); }, 1, 0xB23232, 0x4B8B4B,
         0x646464},
        {"blend alpha 128 drawn opaque", [] { SetBlendMode(BLEND_ALPHA, 128); }, 0, 0xB23232, 0x32B232, 0x3232B2},
        {"blend set back to none",
         [] {
             // Switching back to none must undo the earlier 128, so the results equal the plain
             // alpha-channel case.
             SetBlendMode(BLEND_ALPHA, 128);
             SetBlendMode(BLEND_NONE, 0);
         },
         1, 0xFF0000, 0x32B232, 0x646464},
        {"tint", [] { SetDrawTint(128, 128, 255); }, 1, 0x800000, 0x327232, 0x646464},
        {"tint and blend alpha drawn opaque",
         [] {
             // Red is tinted to 128, then blended half over 100: 64 + 50 = 114 (0x72), giving
             // 0x723232.
             SetDrawTint(128, 128, 255);
             SetBlendMode(BLEND_ALPHA, 128);
         },
         0, 0x723232, 0x327232, 0x3232B2},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Kit state carries over from the previous case, so each case clears and resets blend and
        // tint before drawing the background plainly.
        ClearBackBuffer();
        SetBlendMode(BLEND_NONE, 0);
        SetDrawTint(255, 255, 255);
        ASSERT_EQ(DrawPicture(10, 10, grey_, 0), 0);
        c.setState();
        EXPECT_EQ(DrawPicture(10, 10, sample_, c.transparent), 0);
        EXPECT_TRUE(Near(headless::ReadBackBufferPixel(10, 10), c.red));
        EXPECT_TRUE(Near(headless::ReadBackBufferPixel(11, 10), c.halfGreen));
        EXPECT_TRUE(Near(headless::ReadBackBufferPixel(12, 12), c.clear));
        // (16,16) lies inside the grey but past the 4 x 4 sample; (9,9) lies left of and above
        // both.
        EXPECT_EQ(headless::ReadBackBufferPixel(16, 16), 0x646464u) << "outside the sample";
        EXPECT_EQ(headless::ReadBackBufferPixel(9, 9), 0u) << "outside the background";
    }
}

TEST_F(PictureTest, BlendAndTintStayInForceAcrossFrames)
{
    // Two full frames pass between setting the tint and drawing, so the tint must outlive presents
    // and clears.
    SetDrawTint(128, 255, 255);
    NextFrame();
    NextFrame();
    DrawPicture(0, 0, sample_, 1);
    EXPECT_TRUE(Near(headless::ReadBackBufferPixel(0, 0), 0x800000));

    SetDrawTint(255, 255, 255);
    // The tint is reset first, so only the blend acts: red 255 at 64 over the cleared black reads
    // 64 (0x400000).
    SetBlendMode(BLEND_ALPHA, 64);
    NextFrame();
    DrawPicture(0, 0, sample_, 0);
    EXPECT_TRUE(Near(headless::ReadBackBufferPixel(0, 0), 0x400000));
}

TEST_F(PictureTest, TheBackBufferKeepsWhatWasDrawnUntilCleared)
{
    DrawPicture(0, 0, grey_, 0);
    // Presenting and pumping leave the back buffer as it was; only ClearBackBuffer empties it.
    PresentBackBuffer();
    PumpWindowMessages();
    EXPECT_EQ(headless::ReadBackBufferPixel(7, 7), 0x646464u);
    ClearBackBuffer();
    EXPECT_EQ(headless::ReadBackBufferPixel(7, 7), 0u);
}

TEST_F(PictureTest, CellsAreCutLeftToRightThenTopToBottom)
{
    // A 4 x 2 sheet of four 2 x 1 cells, each its own colour.
    const Rgba a{200, 0, 0, 255}, b{0, 200, 0, 255}, c{0, 0, 200, 255}, d{200, 200, 0, 255};
    // Row 0 is a a b b and row 1 is c c d d, so 2 x 1 cells taken left to right then top to bottom
    // give a, b, c, d.
    const std::string sheet = WritePng(dir_, "sheet.png", 4, 2, {a, a, b, b, c, c, d, d});
    int handles[4] = {};
    // Arguments are count 4, columns 2, rows 2, cell width 2, cell height 1, in the order BadGrid
    // lists them.
    ASSERT_EQ(LoadPictureCells(sheet.c_str(), 4, 2, 2, 2, 1, handles, 0), 0);
    const std::uint32_t expected[4] = {0xC80000, 0x00C800, 0x0000C8, 0xC8C800};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int width = 0, height = 0;
        ASSERT_EQ(GetPictureSize(handles[i], &width, &height), 0);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 1);
        ClearBackBuffer();
        DrawPicture(100, 100, handles[i], 1);
        // Drawn at (100,100), a 2 x 1 cell covers (100..101, 100); (102,100) and (100,101) must
        // stay black, so a cell cut too wide or too tall would show.
        EXPECT_EQ(headless::ReadBackBufferPixel(101, 100), expected[i]);
        EXPECT_EQ(headless::ReadBackBufferPixel(102, 100), 0u) << "nothing of the next cell";
        EXPECT_EQ(headless::ReadBackBufferPixel(100, 101), 0u) << "nothing of the next row";
    }
    // The cells share the file, and stay drawable when one is deleted.
    EXPECT_EQ(DeleteKitHandle(handles[0]), 0);
    EXPECT_EQ(DrawPicture(0, 0, handles[3], 1), 0);

    struct BadGrid {
        const char* name;
        int count, columns, rows, width, height;
    };
    // Each row breaks one bound against the 4 x 2 sheet: 5 > 2 * 2 cells; 2 columns * 3 = 6 > 4
    // wide; 2 rows * 2 = 4 > 2 high; zero columns; zero width.
    const BadGrid bad[] = {
        {"more cells than the grid holds", 5, 2, 2, 2, 1},
        {"grid wider than the picture", 2, 2, 1, 3, 1},
        {"grid taller than the picture", 4, 2, 2, 2, 2},
        {"no columns", 1, 0, 1, 2, 1},
        {"empty cells", 1, 1, 1, 0, 1},
    };
    for (const BadGrid& g : bad) {
        SCOPED_TRACE(g.name);
        // Prefilled with 7 so an entry the call left untouched cannot pass as -1; the first count
        // entries must all read -1 after a refusal.
        int out[8] = {7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(LoadPictureCells(sheet.c_str(), g.count, g.columns, g.rows, g.width, g.height, out, 0), -1);
        for (int i = 0; i < g.count; ++i) EXPECT_EQ(out[i], -1);
    }
}

TEST_F(PictureTest, StaleForeignAndMissingHandlesAreRefusedAndDrawNothing)
{
    ASSERT_TRUE(headless_kit::RegisterMplusFonts());
    const int font = CreateFontToHandle("M+ 1p medium", 16, -1, 2, -1, -1, 0, -1);
    ASSERT_GT(font, 0);
    const int doomed = LoadPicture(WriteFilled(dir_, "white.png", 4, 4, {255, 255, 255, 255}).c_str(), 0);
    ASSERT_GT(doomed, 0);
    ASSERT_EQ(DeleteKitHandle(doomed), 0);
    const int replacement = LoadPicture(WriteFilled(dir_, "blue.png", 4, 4, {0, 0, 255, 255}).c_str(), 0);
    ASSERT_GT(replacement, 0);

    ClearBackBuffer();
    // doomed was deleted before replacement was loaded, and font is a font handle, not a picture;
    // each must be refused like the never-issued values.
    for (const int handle : {doomed, -1, 0, font, 12345}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(DrawPicture(0, 0, handle, 1), -1);
        EXPECT_EQ(GetPictureSize(handle, nullptr, nullptr), -1);
    }
    EXPECT_EQ(headless::ReadBackBufferPixel(1, 1), 0u);
    EXPECT_EQ(DeleteKitHandle(doomed), -1);
    EXPECT_EQ(DeleteKitHandle(0), -1);
    // The replacement still draws, so refusing the stale handle did not touch the live picture.
    EXPECT_EQ(DrawPicture(0, 0, replacement, 1), 0);
    EXPECT_EQ(headless::ReadBackBufferPixel(1, 1), 0x0000FFu);

    // Files that are missing or no pictures give no handle.
    std::string png;
    {
        const std::string path = WriteFilled(dir_, "whole.png", 16, 16, {1, 2, 3, 255});
        std::ifstream in(path, std::ios::binary);
        // The whole PNG is read into memory so that half of its bytes can be written out as a
        // truncated file.
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string badFiles[] = {
        dir_.Path("missing.png"),
        dir_.Write("garbage.png", "this is not a picture at all"),
        dir_.Write("truncated.png", png.substr(0, png.size() / 2)),
        dir_.Write("empty.png", ""),
    };
    for (const std::string& path : badFiles) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadPicture(path.c_str(), 0), -1);
    }
    EXPECT_EQ(LoadPicture(nullptr, 0), -1);
}

// Loads of one file while handles onto it live share one decoded image.
class PictureSharingTest : public HeadlessKitTest {
protected:
    // Both read the kit's usage counters: the decoded picture files it holds and their pixel
    // bytes.
    static int Files() { return headless::ReadKitUsage().pictureFiles; }
    static std::size_t Bytes() { return headless::ReadKitUsage().pictureBytes; }

    // A refused draw returns 0xDEAD, which matches none of the colours compared against, so the
    // check fails instead of reading a stale pixel.
    static std::uint32_t DrawnAt(int handle)
    {
        ClearBackBuffer();
        if (DrawPicture(0, 0, handle, 1) != 0) return 0xDEAD;
        return headless::ReadBackBufferPixel(1, 1);
    }

    TempDir dir_;
};

TEST_F(PictureSharingTest, AFileIsReadAgainOnlyOnceNoHandleOntoItIsLeft)
{
    // 4 x 2 pixels at 4 bytes each is the 32 bytes Bytes() must report.
    const std::string path = WriteFilled(dir_, "shared.png", 4, 2, {255, 0, 0, 255});
    const int first = LoadPicture(path.c_str(), 0);
    const int second = LoadPicture(path.c_str(), 0);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Files(), 1);
    EXPECT_EQ(Bytes(), 4u * 2u * 4u);
    EXPECT_EQ(DrawnAt(first), 0xFF0000u);
    EXPECT_EQ(DrawnAt(second), 0xFF0000u);

    // Changed on disk: not read while a handle holds the picture.
    WriteFilled(dir_, "shared.png", 4, 2, {0, 0, 255, 255});
    // The file now holds blue, but this load is served the red still held for first and second.
    const int third = LoadPicture(path.c_str(), 0);
    EXPECT_EQ(DrawnAt(third), 0xFF0000u);
    int cells[2] = {};
    // Two 2 x 2 cells across the 4 x 2 picture; they join the same held file instead of decoding
    // the new blue.
    ASSERT_EQ(LoadPictureCells(path.c_str(), 2, 2, 1, 2, 2, cells, 0), 0);
    EXPECT_EQ(Files(), 1);
    EXPECT_EQ(DrawnAt(cells[1]), 0xFF0000u);

    // Deleting handles leaves the others drawing the picture.
    for (const int handle : {first, third, cells[0]}) EXPECT_EQ(DeleteKitHandle(handle), 0);
    EXPECT_EQ(DrawnAt(second), 0xFF0000u);
    EXPECT_EQ(DrawnAt(cells[1]), 0xFF0000u);
    EXPECT_EQ(Files(), 1);

    // The last one takes the picture with it; the next load reads the file.
    for (const int handle : {second, cells[1]}) EXPECT_EQ(DeleteKitHandle(handle), 0);
    // With every handle gone the counters fall to zero, so the next load decodes the blue now on
    // disk.
    EXPECT_EQ(Files(), 0);
    EXPECT_EQ(Bytes(), 0u);
    const int fresh = LoadPicture(path.c_str(), 0);
    EXPECT_EQ(DrawnAt(fresh), 0x0000FFu);
}

TEST_F(PictureSharingTest, APlainFileAndTheSameFileInAnArchiveAreToldApart)
{
    const TempGameDir game;
    const std::string pngPath = WriteFilled(dir_, "blue.png", 4, 4, {0, 0, 255, 255});
    std::ifstream in(pngPath, std::ios::binary);
    const archive_writer::Bytes bluePng{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string red = WriteFilled(dir_, "red.png", 4, 4, {255, 0, 0, 255});
    // The relative path Data/pic.png must resolve under game.Root(), where the red file is copied.
    std::filesystem::create_directories(game.Root() / "Data");
    std::filesystem::copy_file(red, game.Root() / "Data" / "pic.png");

    const int plain = LoadPicture("Data/pic.png", 0);
    EXPECT_EQ(DrawnAt(plain), 0xFF0000u);

    archive_writer::Options options;
    options.keyString = "picture test key";
    // The reader's key is set to the same string the archive is built with, so it can read the
    // entry.
    ASSERT_EQ(DataFile_SetArchiveKey(options.keyString.c_str()), 0);
    const archive_writer::Bytes archive = archive_writer::BuildArchive({{"pic.png", bluePng}}, options);
    game.Write("Data.DXA", std::string_view(reinterpret_cast<const char*>(archive.data()), archive.size()));

    // Same relative path as plain, but with Data.DXA present it loads from the archive, and the
    // counters keep the two apart.
    const int archived = LoadPicture("Data/pic.png", 0);
    EXPECT_EQ(DrawnAt(archived), 0x0000FFu) << "served from the archive, not the plain file's picture";
    EXPECT_EQ(DrawnAt(plain), 0xFF0000u);
    EXPECT_EQ(Files(), 2);
    DataFile_SetArchiveKey(nullptr);
}

TEST_F(PictureSharingTest, OpaqueDrawsOfATranslucentPictureKeepItsColoursAtAnyBlendAlpha)
{
    // One pixel each at alpha 0, 64, 200 and 255.
    const std::string path = WritePng(dir_, "translucent.png", 4, 1,
                                      {{10, 20, 30, 0}, {200, 100, 50, 64}, {1, 254, 127, 200}, {90, 80, 70, 255}});
    const int picture = LoadPicture(path.c_str(), 0);
    const int grey = LoadPicture(WriteFilled(dir_, "grey.png", 8, 8, {100, 100, 100, 255}).c_str(), 0);
    ASSERT_GT(picture, 0);
    ASSERT_GT(grey, 0);
    // Each picture costs width * height * 4 bytes: 16 for the 4 x 1 picture and 256 for the grey.
    const std::size_t pictureBytes = 4 * 1 * 4;
    const std::size_t greyBytes = 8 * 8 * 4;

    ClearBackBuffer();
    // Grey is fully opaque, so neither of its draws adds bytes, and the translucent picture's
    // transparent draw adds none either.
    ASSERT_EQ(DrawPicture(0, 0, grey, 0), 0);
    ASSERT_EQ(DrawPicture(0, 0, grey, 1), 0);
    ASSERT_EQ(DrawPicture(10, 10, picture, 1), 0);
    EXPECT_EQ(Bytes(), pictureBytes + greyBytes) << "no second texture before an opaque draw";

    // The first opaque draw lands in the frame being drawn, beside what is
    // already there.
    ASSERT_EQ(DrawPicture(2, 2, picture, 0), 0);
    // An opaque draw shows each stored colour whatever its alpha: (10,20,30) at alpha 0 reads
    // 0x0A141E.
    const std::uint32_t colours[4] = {0x0A141E, 0xC86432, 0x01FE7F, 0x5A5046};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(headless::ReadBackBufferPixel(2 + x, 2), colours[x]) << x;
    EXPECT_EQ(headless::ReadBackBufferPixel(7, 7), 0x646464u);
    // The opaque draw made a second copy of the translucent picture, another 16 bytes.
    EXPECT_EQ(Bytes(), 2 * pictureBytes + greyBytes);

    // Half blended over the grey, each pixel as if its alpha were 255.
    SetBlendMode(BLEND_ALPHA, 128);
    ASSERT_EQ(DrawPicture(2, 4, picture, 0), 0);
    SetBlendMode(BLEND_NONE, 0);
    // Each pixel is blended at 128 over grey 100 as if opaque: (10,20,30) gives (55,60,65) =
    // 0x373C41.
    const std::uint32_t halfOverGrey[4] = {0x373C41, 0x96644B, 0x32B171, 0x5F5A55};
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(Near(headless::ReadBackBufferPixel(2 + x, 4), halfOverGrey[x])) << x;
}

}  // namespace
