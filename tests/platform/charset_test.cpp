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
    EXPECT_EQ(Kit_ConvertText(kNihonSjis, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF16BE), "\x65\xe5\x67\x2c");
    // A Shift-JIS trail byte may be 0x5C ("表" is 0x95 0x5C): it is not a backslash.
    EXPECT_EQ(Kit_ShiftJisToUtf16("\x95\x5c"), u"\u8868");
}

TEST(CharsetTest, UnconvertibleCharactersAreDropped)
{
    // 0x80 and 0xA0 decode to nothing in Shift-JIS; a lone lead byte at the end is cut.
    EXPECT_EQ(Kit_ShiftJisToUtf8(std::string("a\x80" "b\xa0" "c\x93", 6)), "abc");
    // Hangul has no Shift-JIS form.
    EXPECT_EQ(Kit_Utf16ToShiftJis(u"x\uac00y"), "xy");
    EXPECT_EQ(Kit_ConvertText("abc", 12345, CODEPAGE_UTF8), "");
    EXPECT_EQ(Kit_ShiftJisToUtf8(""), "");
}

}  // namespace
