// Text drawn with the registered M+ fonts and read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"

namespace {

// "テスト" and "テ" in Shift-JIS.
constexpr const char* kTestSjis = "\x83\x65\x83\x58\x83\x67";

struct InkBox {
    // Starts past the 800 x 600 buffer on every side so the first ink pixel sets all four edges;
    // right stays -1 when no ink is found.
    int left = 800, top = 600, right = -1, bottom = -1;   // right and bottom inclusive
    bool Empty() const { return right < 0; }
};

// Where anything but black lies in the back buffer.
InkBox FindInk()
{
    // Rows of 800 pixels, indexed y * 800 + x; any nonzero value counts as ink.
    const std::vector<std::uint32_t> pixels = headless::ReadBackBuffer();
    InkBox box;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (pixels[static_cast<std::size_t>(y * 800 + x)] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class TextTest : public HeadlessKitTest {
protected:
    void SetUp() override
    {
        // The fonts are registered before the kit starts.
        ASSERT_TRUE(headless_kit::RegisterMplusFonts());
        HeadlessKitTest::SetUp();
    }

    static int MakeFont(const char* face, int size) { return CreateFontToHandle(face, size, -1, 2, -1, -1, 0, -1); }
};

TEST_F(TextTest, JapaneseTextLeavesInkWithinTheWidthItMeasures)
{
    struct Case {
        const char* face;
        int size;
        int width;      // three full-width characters, one em each
    };
    const Case cases[] = {
        {"M+ 1p medium", 16, 48},
        {"M+ 1p medium", 20, 60},
        {"M PLUS 1 Code Medium", 18, 54},
        {"no font carries this face", 12, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size));
        const int font = MakeFont(c.face, c.size);
        ASSERT_GT(font, 0);
        // Length -1 measures the whole string; 2 takes only the first double-byte character, one
        // em wide.
        const int width = MeasureTextWidth(kTestSjis, -1, font, 0);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(MeasureTextWidth(kTestSjis, 2, font, 0), c.size) << "the first character only";

        ClearBackBuffer();
        ASSERT_EQ(DrawTextFormat(100, 200, 0xFFFFFF, font, "%s", kTestSjis), 0);
        const InkBox ink = FindInk();
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, 100);
        // At size 16 the width is 48, so the right ink edge must fall in 137..147 and the bottom
        // above 224.
        EXPECT_LT(ink.right, 100 + width);
        EXPECT_GT(ink.right, 100 + width * 3 / 4) << "the ink spans the measured width";
        EXPECT_GE(ink.top, 200);
        EXPECT_LT(ink.bottom, 200 + c.size * 3 / 2);
        DeleteKitHandle(font);
    }
}

TEST_F(TextTest, FormatColourTintAndLinesAreDrawnAsMeasured)
{
    const int font = MakeFont("M+ 1p medium", 16);
    ASSERT_GT(font, 0);

    // The format's arguments are drawn, and "%%" is one percent sign.
    ClearBackBuffer();
    // %02d of 7 gives 07, so both draws show 07% and their right ink edges must match.
    DrawTextFormat(0, 0, 0xFFFFFF, font, "%02d%%", 7);
    const InkBox formatted = FindInk();
    ClearBackBuffer();
    DrawTextFormat(0, 0, 0xFFFFFF, font, "07%%");
    const InkBox literal = FindInk();
    EXPECT_EQ(formatted.right, literal.right);
    EXPECT_LT(literal.right, MeasureTextWidth("07%", -1, font, 0));
    // The last ink column lies past the width of 07 and within that of 07%.
    EXPECT_GT(literal.right, MeasureTextWidth("07", -1, font, 0));

    // The colour, multiplied by the tint.
    ClearBackBuffer();
    DrawTextFormat(10, 10, MakeColor(255, 0, 0), font, "%s", kTestSjis);
    for (std::uint32_t pixel : headless::ReadBackBuffer()) {
        if (pixel != 0) {
            // Red only: green and blue bytes stay zero wherever anything was drawn.
            ASSERT_EQ(pixel & 0x00FFFFu, 0u) << std::hex << pixel;
        }
    }
    // The tint multiplies the colour channel by channel, so red 255 times 0 leaves black.
    SetDrawTint(0, 255, 255);
    ClearBackBuffer();
    DrawTextFormat(10, 10, MakeColor(255, 0, 0), font, "%s", kTestSjis);
    EXPECT_TRUE(FindInk().Empty()) << "red under a tint without red";
    // The tint persists, so it is set back before the line checks.
    SetDrawTint(255, 255, 255);

    // A line feed starts a new line; the width is the widest line's.
    EXPECT_EQ(MeasureTextWidth("AB\nABCD\nA", -1, font, 0), MeasureTextWidth("ABCD", -1, font, 0));
    ClearBackBuffer();
    DrawTextFormat(0, 0, 0xFFFFFF, font, "%s", "A\nABCD");
    const InkBox lines = FindInk();
    EXPECT_LT(lines.right, MeasureTextWidth("ABCD", -1, font, 0));
    // Ink below row 16, the font size, can only come from the second line.
    EXPECT_GT(lines.bottom, 16) << "the second line lies below the first";
}

TEST_F(TextTest, FacesAreFoundByNameElseTheFirstRegisteredFontServes)
{
    // Narrow Latin letters tell the proportional face from the monospaced one.
    const char* narrow = "iiii";
    const int proportional = MeasureTextWidth(narrow, -1, MakeFont("M PLUS 1", 20), 0);
    // The lowercase name still finds the monospaced face, so names match regardless of case.
    const int monospaced = MeasureTextWidth(narrow, -1, MakeFont("m plus 1 code medium", 20), 0);
    // 20 pixels an em gives 10 per i, 40 for four.
    EXPECT_EQ(monospaced, 40) << "half an em each";
    EXPECT_LT(proportional, monospaced);
    EXPECT_EQ(MeasureTextWidth(narrow, -1, MakeFont("M+ 1m medium", 20), 0), proportional)
        << "a face no registered font carries falls back to the first registered";
}

TEST_F(TextTest, UnknownAndDeletedFontsAreRefusedAndDrawNothing)
{
    const int font = MakeFont("M+ 1p medium", 16);
    ASSERT_GT(font, 0);
    ASSERT_EQ(DeleteKitHandle(font), 0);
    ClearBackBuffer();
    for (const int handle : {font, -1, 0, 99}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(DrawTextFormat(0, 0, 0xFFFFFF, handle, "%s", kTestSjis), -1);
        EXPECT_EQ(MeasureTextWidth(kTestSjis, -1, handle, 0), -1);
    }
    EXPECT_TRUE(FindInk().Empty());

    unsigned count = 99;
    const char notAFont[] = "definitely not a font file";
    // count is preset to 99 so the test sees it overwritten with 0 on refusal.
    EXPECT_EQ(AddFontMemResourceEx(notAFont, sizeof notAFont, nullptr, &count), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(AddFontMemResourceEx(nullptr, 10, nullptr, &count), nullptr);
}

}  // namespace
