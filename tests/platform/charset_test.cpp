/*
 * Checks the kit's character-code layer. Whole strings convert between Shift-JIS, UTF-8 and UTF-16
 * and back. Characters that cannot be converted are dropped instead of failing the call. Single
 * characters are measured, decoded, encoded and converted between code pages, where a result of 0
 * stands for a character with no form in the target page.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/kit.h"

namespace {

// "日本" in Shift-JIS, UTF-8 and UTF-16.
const std::string kNihonSjis = "\x93\xfa\x96\x7b";
const std::string kNihonUtf8 = "\xe6\x97\xa5\xe6\x9c\xac";
const std::u16string kNihonUtf16 = u"\u65e5\u672c";

TEST(CharsetTest, WholeStringConversionsRoundTrip)
{
    EXPECT_EQ(Kit_ShiftJisToUtf8("A" + kNihonSjis + "z"), "A" + kNihonUtf8 + "z");
    EXPECT_EQ(Kit_ShiftJisToUtf16(kNihonSjis), kNihonUtf16);
    EXPECT_EQ(Kit_Utf16ToShiftJis(kNihonUtf16), kNihonSjis);
    EXPECT_EQ(Kit_Utf16ToUtf8(kNihonUtf16), kNihonUtf8);
    EXPECT_EQ(Kit_Utf8ToUtf16(kNihonUtf8), kNihonUtf16);
    // Converting to UTF-16BE yields raw big-endian bytes in a std::string, two bytes per character
    // here.
    EXPECT_EQ(Kit_ConvertText(kNihonSjis, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF16BE), "\x65\xe5\x67\x2c");
    // A Shift-JIS trail byte may be 0x5C ("表" is 0x95 0x5C): it is not a backslash.
    EXPECT_EQ(Kit_ShiftJisToUtf16("\x95\x5c"), u"\u8868");
}

// The input literal is split as "a\x80" "b\xa0" so that b and c are not taken as more hex digits
// of the escapes. Each failure case expects the convertible rest, or an empty string, and never an
// error.
TEST(CharsetTest, UnconvertibleCharactersAreDropped)
{
    // 0x80 and 0xA0 decode to nothing in Shift-JIS; a lone lead byte at the end is cut.
    EXPECT_EQ(Kit_ShiftJisToUtf8(std::string("a\x80" "b\xa0" "c\x93", 6)), "abc");
    // Hangul has no Shift-JIS form.
    EXPECT_EQ(Kit_Utf16ToShiftJis(u"x\uac00y"), "xy");
    // An unknown code page gives an empty string, not the input unchanged.
    EXPECT_EQ(Kit_ConvertText("abc", 12345, CODEPAGE_UTF8), "");
    EXPECT_EQ(Kit_ShiftJisToUtf8(""), "");
}

}  // namespace

namespace {

// One character in one code page. bytes is its encoded form, and code is the number Kit_DecodeChar
// returns for it. For Shift-JIS and page 949 that number is the bytes read as one big-endian
// value; for the UTF pages it is the code point.
struct CharCase {
    int codePage;
    std::string bytes;        // one whole character
    std::uint32_t code;
};

TEST(CharsetTest, CharacterLengthsDecodeAndEncodeRoundTrip)
{
    const CharCase cases[] = {
        {CODEPAGE_SHIFT_JIS, "A", 0x41},
        {CODEPAGE_SHIFT_JIS, "\x93\xfa", 0x93FA},
        {CODEPAGE_SHIFT_JIS, "\xb1", 0xB1},                            // half-width katakana
        {CODEPAGE_UTF8, "\xe6\x97\xa5", 0x65E5},
        {CODEPAGE_UTF8, "\xf0\xa0\xae\xb7", 0x20BB7},
        {CODEPAGE_UTF16LE, std::string("\xe5\x65", 2), 0x65E5},
        {CODEPAGE_UTF16BE, std::string("\xd8\x42\xdf\xb7", 4), 0x20BB7},
        {CODEPAGE_UTF32BE, std::string("\0\0\x65\xe5", 4), 0x65E5},
        {949, "\xb0\xa1", 0xB0A1},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.code);
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        // The length is asserted first because the decode below is given exactly that length.
        ASSERT_EQ(Kit_CharByteLength(bytes, c.codePage), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(Kit_DecodeChar(bytes, static_cast<int>(c.bytes.size()), c.codePage), c.code);
        // Eight zeroed bytes hold the longest case, four bytes, with room to spare.
        unsigned char out[8] = {};
        ASSERT_EQ(Kit_EncodeChar(c.code, c.codePage, out), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), c.bytes.size()), c.bytes);
    }
}

TEST(CharsetTest, CharacterCodesConvertBetweenCodePages)
{
    const struct {
        std::uint32_t code;
        int from;
        int to;
        std::uint32_t expected;
    } cases[] = {
        {0x65E5, CODEPAGE_UTF8, CODEPAGE_SHIFT_JIS, 0x93FA},
        {0x93FA, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF16LE, 0x65E5},
        {0xFF71, CODEPAGE_UTF16BE, CODEPAGE_SHIFT_JIS, 0xB1},
        {0xAC00, CODEPAGE_UTF16LE, CODEPAGE_SHIFT_JIS, 0},             // Hangul: not in Shift-JIS
        {0xB0A1, 949, CODEPAGE_UTF8, 0xAC00},
        {0x20BB7, CODEPAGE_UTF32LE, CODEPAGE_SHIFT_JIS, 0},
        {0x8120, CODEPAGE_SHIFT_JIS, CODEPAGE_SHIFT_JIS, 0x8120},     // same page: unchanged
        {0x8120, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF8, 0},               // no such character
    };
    // Codes use each page's own numbering: 0xFF71 in UTF-16BE becomes the one-byte Shift-JIS 0xB1.
    // A result of 0 means the character has no form in the target page. With the same page on both
    // sides the code comes back unchecked, even 0x8120, which has no character.
    for (const auto& c : cases) {
        EXPECT_EQ(Kit_ConvertCharCode(c.code, c.from, c.to), c.expected) << std::hex << c.code;
    }
}

}  // namespace
