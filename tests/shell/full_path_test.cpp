/*
 * Checks ToFullPath, which builds an absolute path from a path and a given current directory, and
 * ToFullPathChar, its byte-string form. The FullPath helper widens ASCII input to UTF-16, calls
 * ToFullPath with an output buffer, checks that it returns 0, and narrows the result back so that
 * cases can be written as plain strings. Two parameterized suites cover Windows-style and
 * POSIX-style current directories. Separate tests cover null input, cut results, surrogate pairs
 * and Shift-JIS trail bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/kit.h"
#include "shell/stream_table.h"

namespace {

std::u16string Wide(const std::string& ascii)
{
    // Each byte becomes one char16_t unit, so this is only correct for ASCII input.
    return std::u16string(ascii.begin(), ascii.end());
}

std::string FullPath(const char* path, const char* currentDir, std::size_t outUnits = 1536)
{
    // The '#' fill makes any unterminated or overlong output show up in the compared string.
    std::u16string out(outUnits, u'#');
    const std::u16string widePath = path ? Wide(path) : u"";
    // The size is given in bytes, not units: the default of 1536 units passes 3072.
    EXPECT_EQ(ToFullPath(path ? widePath.c_str() : nullptr, out.data(), outUnits * sizeof(char16_t),
                         Wide(currentDir).c_str()),
              0);
    // Cuts at the first terminator. If none was written, the string's own trailing null stops the
    // search and the '#' fill stays visible.
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    return std::string(out.begin(), out.end());
}

struct FullPathCase {
    const char* currentDir;
    const char* path;
    const char* expected;
};

class ToFullPathTest : public testing::TestWithParam<FullPathCase> {};

TEST_P(ToFullPathTest, BuildsTheAbsoluteForm)
{
    const FullPathCase& c = GetParam();
    EXPECT_EQ(FullPath(c.path, c.currentDir), c.expected) << c.path << " in " << c.currentDir;
}

// As the expectations show, separators come out as backslashes and "." and inner ".." are folded,
// while a final ".." with no separator after it is kept. Any run of letters or digits before a
// colon is a drive, but a run containing '-' is not.
INSTANTIATE_TEST_SUITE_P(
    WindowsForms, ToFullPathTest,
    testing::Values(FullPathCase{"C:\\GAME", "Data/Event/EventFileList.txt",
                                 "C:\\GAME\\Data\\Event\\EventFileList.txt"},
                    FullPathCase{"C:\\GAME", "Data/./Sound/../BGM/a.mp3", "C:\\GAME\\Data\\BGM\\a.mp3"},
                    FullPathCase{"C:\\GAME", "/Data/x.png", "C:\\Data\\x.png"},
                    FullPathCase{"C:\\GAME", "D:y.png", "D:\\y.png"},
                    FullPathCase{"C:\\GAME", "D:/y.png", "D:\\y.png"},
                    FullPathCase{"C:\\GAME", "//srv/share/x", "\\\\srv\\share\\x"},
                    FullPathCase{"C:\\GAME", "../../../a", "C:\\a"},
                    FullPathCase{"C:\\X", "a//b", "C:\\X\\a\\b"},
                    FullPathCase{"C:\\X", "a/..", "C:\\X\\a\\.."},
                    FullPathCase{"C:\\X", "a/./", "C:\\X\\a"},
                    FullPathCase{"C:\\", "a", "C:\\a"},
                    FullPathCase{"C:\\X", "1:x", "1:\\x"},
                    FullPathCase{"C:\\X", "AB:x", "AB:\\x"},
                    FullPathCase{"C:\\X", "\\/x", "C:\\x"},
                    FullPathCase{"C:\\X", "a-b:x", "C:\\X\\a-b:x"}));

// A POSIX current directory keeps its slashes and loses one trailing slash before the backslash
// joiner. ".." never climbs above "/".
INSTANTIATE_TEST_SUITE_P(
    PosixCurrentDirectory, ToFullPathTest,
    testing::Values(FullPathCase{"/home/u/game", "Data/a.txt", "/home/u/game\\Data\\a.txt"},
                    FullPathCase{"/home/u/game/", "Data\\a.txt", "/home/u/game\\Data\\a.txt"},
                    FullPathCase{"/home/u/game", "/x/y", "/x\\y"},
                    FullPathCase{"/home/u/game", "../../../../a", "/a"},
                    FullPathCase{"/home", "../a/../b", "/b"},
                    FullPathCase{"/", "Data/a.txt", "/Data\\a.txt"}));

TEST(ToFullPathOutputTest, NullPathGivesTheCurrentDirectoryAndLongResultsAreCut)
{
    EXPECT_EQ(FullPath(nullptr, "C:\\GAME"), "C:\\GAME");
    // Nine units hold eight characters plus the terminator, so "C:\GAME\" fits. With one unit,
    // only the terminator fits.
    EXPECT_EQ(FullPath("Data/a.txt", "C:\\GAME", 9), "C:\\GAME\\");
    EXPECT_EQ(FullPath("Data/a.txt", "C:\\GAME", 1), "");
}

TEST(ToFullPathOutputTest, SurrogatePairsStayWholeInDrivesAndWhenCut)
{
    // U+20BB7 is a surrogate pair; it counts as one character of a drive run.
    const std::u16string path = u"\U00020BB7:x";
    char16_t out[16];
    ToFullPath(path.c_str(), out, sizeof(out), u"C:\\X");
    EXPECT_EQ(std::u16string(out), u"\U00020BB7:\\x");
    // Room for "C:\" and half the pair: the pair is left out, not split.
    char16_t cut[5];
    // Of five units, "C:\" takes three and the terminator one, leaving a single unit, which is too
    // few for the pair.
    ToFullPath(u"\U00020BB7", cut, sizeof(cut), u"C:");
    EXPECT_EQ(std::u16string(cut), u"C:\\");
}

TEST(ToFullPathCharTest, ShiftJisTrailByteIsNotASeparator)
{
    // "表" is 0x95 0x5C: its trail byte is a backslash.  "..\" after it must
    // remove the whole component, and the character counts in a drive run.
    char out[64];
    ToFullPathChar("\x95\x5c" "dir/../a", out, sizeof(out), "C:\\G");
    EXPECT_STREQ(out, "C:\\G\\a");
    ToFullPathChar("\x95\x5c:x", out, sizeof(out), "C:\\G");
    EXPECT_STREQ(out, "\x95\x5c:\\x");
    ToFullPathChar("a/\x95\x5c/..", out, sizeof(out), "C:\\G");
    EXPECT_STREQ(out, "C:\\G\\a\\\x95\x5c\\..");
    ToFullPathChar("\x95\x5c/../b", out, sizeof(out), "C:\\G");
    EXPECT_STREQ(out, "C:\\G\\b");
}

}  // namespace
