/*
 * Checks how MessageText splits a message into coloured runs placed on lines, and how Draw(n)
 * shows only the first n characters, using the headless kit's back buffer. Expected x positions
 * come from MeasureTextWidth with the same font, so the checks follow the font's real widths
 * instead of fixed pixel numbers. Draw cases paint the expected runs with DrawTextFormat and "%s"
 * on a cleared buffer and compare whole screens, so any change in position, colour or glyphs
 * fails. TakeLeadingChars is checked on its own for cutting text only at whole characters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/message_text.h"
#include "message_kit.h"

namespace {

constexpr int kLeft = 147;
constexpr int kTop = 490;
constexpr int kLineHeight = 26;
// Colours are 0xRRGGBB integers compared with segment.color; text before any tag comes out as
// kWhite.
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;

// "テスト" in Shift-JIS: three double-byte characters.
const std::string kTesuto = "\x83\x65\x83\x58\x83\x67";

// The one font used both to measure and to draw the expectations, so widths and pixels line up
// with what the layout produces.
int Font()
{
    return FontHandles::OnePMedium(16);
}

// Measures the bytes drawn before a run on its line; an empty string measures 0, which puts the
// run at kLeft itself.
int Width(const std::string& shown)
{
    return MeasureTextWidth(shown.c_str(), -1, Font(), 0);
}

// A segment as expected: its x is the left edge plus the measured width of
// what is drawn before it on its line.
struct ExpectedRun {
    // Only its width matters: the run's expected x is kLeft plus the measured width of this text.
    std::string before;
    // Zero-based line index within the message.
    int line;
    int color;
    std::string text;
    // Counts characters, not bytes: a double-byte pair counts once, so it can differ from
    // text.size().
    int charCount;
};

struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<ExpectedRun> runs;
};

class MessageTextLayout : public MessageKitTest {};

TEST_F(MessageTextLayout, RunsLinesAndColours)
{
    const LayoutCase cases[] = {
        {"plain text is one white run", "abc", {{"", 0, kWhite, "abc", 3}}},
        {"nothing is made for the empty text before a tag", "[color=FF0000]abc", {{"", 0, kRed, "abc", 3}}},
        {"a run after a tag goes on where the one before ends",
         "ab[color=00FF00]cd",
         {{"", 0, kWhite, "ab", 2}, {"ab", 0, kGreen, "cd", 2}}},
        {"lower-case digits; the colour lasts to the next tag",
         "a[color=0000ff]b\nc[color=ff0000]d",
         {{"", 0, kWhite, "a", 1}, {"a", 0, kBlue, "b", 1}, {"", 1, kBlue, "c", 1}, {"c", 1, kRed, "d", 1}}},
        {"a newline starts a line at the left edge", "a\nb", {{"", 0, kWhite, "a", 1}, {"", 1, kWhite, "b", 1}}},
        {"a piece ending in a newline moves the next run down",
         "a\n[color=FF0000]b",
         {{"", 0, kWhite, "a", 1}, {"", 1, kWhite, "", 0}, {"", 1, kRed, "b", 1}}},
        {"two newlines before a tag break one line",
         "a\n\n[color=FF0000]b",
         {{"", 0, kWhite, "a", 1}, {"", 1, kWhite, "", 0}, {"", 1, kRed, "b", 1}}},
        {"two newlines inside a piece break two lines",
         "a\n\nb",
         {{"", 0, kWhite, "a", 1}, {"", 1, kWhite, "", 0}, {"", 2, kWhite, "b", 1}}},
        {"a carriage return before the newline ending a piece breaks no line",
         "a\r\n[color=FF0000]b",
         {{"", 0, kWhite, "a\r", 2}, {"a\r", 0, kRed, "b", 1}}},
        {"a lone newline before a tag breaks no line",
         "\n[color=FF0000]b",
         {{"", 0, kWhite, "", 0}, {"", 0, kRed, "b", 1}}},
        {"a tag at the end colours nothing", "ab[color=FF0000]", {{"", 0, kWhite, "ab", 2}}},
        {"anything but the exact tag is text",
         "[color=FF00]x[Color=FF0000]y",
         {{"", 0, kWhite, "[color=FF00]x[Color=FF0000]y", 28}}},
        {"a doubled percent sign is measured as its two bytes, though drawn as one",
         "5%%[color=FF0000]x",
         {{"", 0, kWhite, "5%%", 3}, {"5%%", 0, kRed, "x", 1}}},
        {"double-byte characters count once", kTesuto + "a", {{"", 0, kWhite, kTesuto + "a", 4}}},
        {"a lead byte at the end is no character", "a\x83", {{"", 0, kWhite, "a\x83", 1}}},
        {"an empty text has no runs", "", {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessageText layout(kLeft, kTop, kLineHeight, 0, 0);
        // A first text with a tag and a trailing newline fills the segments, so any run, line or
        // count left over from it makes the second SetText fail the checks below.
        layout.SetText("stale[color=00FF00]text\n");
        layout.SetText(c.text);

        // On a count mismatch the ASSERT leaves the whole test, skipping later cases, but it keeps
        // the loop below from indexing past the segments.
        ASSERT_EQ(layout.segments.size(), c.runs.size());
        int total = 0;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const ExpectedRun& run = c.runs[i];
            const MessageTextSegment& segment = layout.segments[i];
            SCOPED_TRACE("run " + std::to_string(i));
            EXPECT_EQ(segment.x, kLeft + Width(run.before));
            EXPECT_EQ(segment.y, kTop + run.line * kLineHeight);
            EXPECT_EQ(segment.color, run.color);
            EXPECT_EQ(segment.text, run.text);
            EXPECT_EQ(segment.charCount, run.charCount);
            total += run.charCount;
        }
        // totalChars must equal the sum of the runs' counts, e.g. 2 + 2 = 4 for
        // "ab[color=00FF00]cd".
        EXPECT_EQ(layout.totalChars, total);
    }
}

// n counts characters; zero or less takes nothing and too many takes all. A lead byte with nothing
// valid after it is dropped, so "ab\x83" with n = 5 gives "ab", and a lead byte followed by a zero
// byte stops the text at "a".
TEST(TakeLeadingChars, WholeCharactersOnly)
{
    struct Case {
        std::string text;
        int n;
        std::string taken;
    };
    const Case cases[] = {
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"abc", -3, ""},
        {"abc", 99, "abc"},
        {kTesuto, 1, "\x83\x65"},
        {kTesuto, 2, "\x83\x65\x83\x58"},
        {"a" + kTesuto, 2, "a\x83\x65"},
        {"ab\x83", 5, "ab"},
        {std::string("a\x83\0b", 4), 5, "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakeLeadingChars(c.text, c.n), c.taken) << c.text << " " << c.n;
    }
}

// What Draw(n) must put on screen: the given runs drawn literally.
struct Drawn {
    // Absolute screen positions, the draw offset already added.
    int x;
    int y;
    int color;
    // Drawn through "%s", so these characters appear exactly as given.
    std::string shown;
};

struct DrawCase {
    const char* name;
    std::string text;
    int n;
    // Added to every run at draw time: 30 and -100 put "A" at (177, 390).
    int originX;
    int originY;
    std::vector<Drawn> drawn;
};

// Paints the given runs on a cleared back buffer and returns its pixels; an empty list gives the
// blank screen.
std::vector<std::uint32_t> Screen(const std::vector<Drawn>& runs)
{
    ClearBackBuffer();
    for (const Drawn& run : runs) {
        DrawTextFormat(run.x, run.y, static_cast<unsigned>(run.color), Font(), "%s", run.shown.c_str());
    }
    return headless::ReadBackBuffer();
}

TEST_F(MessageTextLayout, DrawsTheLeadingCharactersLiterally)
{
    const int afterAB = kLeft + Width("AB");
    const DrawCase cases[] = {
        {"no characters", "AB[color=FF0000]CD", 0, 0, 0, {}},
        {"inside the first run", "AB[color=FF0000]CD", 1, 0, 0, {{kLeft, kTop, kWhite, "A"}}},
        {"into the second run",
         "AB[color=FF0000]CD",
         3,
         0,
         0,
         {{kLeft, kTop, kWhite, "AB"}, {afterAB, kTop, kRed, "C"}}},
        {"more than all",
         "AB[color=FF0000]CD",
         99,
         0,
         0,
         {{kLeft, kTop, kWhite, "AB"}, {afterAB, kTop, kRed, "CD"}}},
        {"half of a double-byte text", kTesuto, 2, 0, 0, {{kLeft, kTop, kWhite, "\x83\x65\x83\x58"}}},
        {"percent signs are no format",
         "5%%\n%d%s%n",
         99,
         0,
         0,
         {{kLeft, kTop, kWhite, "5%"}, {kLeft, kTop + kLineHeight, kWhite, "%d%s%n"}}},
        {"moved by the draw offset", "A\nB", 99, 30, -100,
         {{kLeft + 30, kTop - 100, kWhite, "A"}, {kLeft + 30, kTop + kLineHeight - 100, kWhite, "B"}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected screen is built first, since the buffer is cleared again before Draw.
        const std::vector<std::uint32_t> expected = Screen(c.drawn);

        MessageText layout(kLeft, kTop, kLineHeight, c.originX, c.originY);
        layout.SetText(c.text);
        // Cleared right before Draw so only this draw's pixels are compared.
        ClearBackBuffer();
        layout.Draw(c.n);
        const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();

        ASSERT_EQ(actual.size(), expected.size());
        // The layout keeps "5%%" as text, yet the screen must show a single "%", and "%d%s%n" must
        // appear as plain characters. A failure here prints only false, not the pixel arrays.
        EXPECT_TRUE(actual == expected);
        // Guards each case with ink against an expectation that draws nothing, which an empty Draw
        // would also match.
        if (!c.drawn.empty()) {
            EXPECT_NE(expected, Screen({})) << "the expected screen shows ink";
        }
    }
}

}  // namespace
