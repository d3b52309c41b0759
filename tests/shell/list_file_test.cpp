/*
 * Checks the list-file helpers. IsSkippedListLine and SplitListFields work on one line.
 * SplitByRegex and ExtractIntegers append their results to a caller's vector. ListFile reads a
 * file through the file layer and hands each record with the requested field count to a callback.
 * The table-driven loops seed their output vectors with a sentinel, so that each expectation also
 * proves results are appended after existing contents.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "shell/list_file.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

TEST(ListFileTest, LineFieldsAndSkippedLines)
{
    struct Case {
        std::string line;
        bool skipped;
        Strings fields;
    };
    const Case cases[] = {
        {"12,bell.wav", false, {"12", "bell.wav"}},
        {"12, bell.wav", false, {"12", " bell.wav"}},          // nothing is trimmed
        {"12,bell.wav,", false, {"12", "bell.wav"}},           // a trailing comma adds no field
        {"12,bell.wav,,", false, {"12", "bell.wav", ""}},
        {"1,,a", false, {"1", "", "a"}},
        {",", false, {""}},
        {"just one", false, {"just one"}},
        {"", true, {""}},
        {"//12,bell.wav", true, {"//12", "bell.wav"}},
        {"//", true, {"//"}},
        {"  //12,bell.wav", false, {"  //12", "bell.wav"}},    // a comment starts in the first column
        {"/12,bell.wav", false, {"/12", "bell.wav"}},
    };
    // Skipping and splitting are independent: a skipped line still splits normally, so callers
    // must test IsSkippedListLine first.
    for (const Case& c : cases) {
        EXPECT_EQ(IsSkippedListLine(c.line), c.skipped) << c.line;
        EXPECT_EQ(SplitListFields(c.line), c.fields) << c.line;
    }
}

TEST(ListFileTest, SplitByRegexAppendsThePiecesBetweenMatches)
{
    struct Case {
        std::string text;
        std::string pattern;
        Strings parts;
    };
    const Case cases[] = {
        {"a==b", "==", {"a", "b"}},
        {"a==", "==", {"a"}},
        {"==b", "==", {"", "b"}},
        {"a====b", "==", {"a", "", "b"}},
        {"abc", "==", {"abc"}},
        {"", "==", {""}},
        {"var1 + 20", " *\\+ *", {"var1", "20"}},
    };
    for (const Case& c : cases) {
        // "kept" must stay first, which proves nothing is cleared. An empty text still adds one
        // empty piece, while a match at the end adds none.
        Strings parts = {"kept"};
        SplitByRegex(c.text, std::regex(c.pattern), parts);
        Strings expected = {"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected) << c.text;
    }
}

TEST(ListFileTest, ExtractIntegersReadsEveryNumberLeftToRight)
{
    struct Case {
        std::string text;
        std::vector<int> ints;
    };
    const Case cases[] = {
        {"var10>=-5", {10, -5}},
        {"x--3", {0}},          // a run of minus signs belongs to the match; atoi gives 0
        {"no digits", {}},
        {"12,34,-0056", {12, 34, -56}},
        {"a1b2c3", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // The leading 7 must survive, and text with no digits appends nothing at all.
        std::vector<int> ints = {7};
        ExtractIntegers(c.text, ints);
        std::vector<int> expected = {7};
        expected.insert(expected.end(), c.ints.begin(), c.ints.end());
        EXPECT_EQ(ints, expected) << c.text;
    }
}

// A whole list read through the file layer: records of the right field count
// in line order, everything else ignored.
TEST(ListFileTest, ReaderKeepsOnlyRecordsOfTheLoadersFieldCount)
{
    TempGameDir dir;
    // The CRLF endings must not reach the fields. The last line has no line ending and is still
    // read.
    dir.Write("Data/List.txt",
              "// music\r\n"
              "1,first.wav\r\n"
              "\r\n"
              "2,second.wav,\r\n"
              "3,third.wav,,\r\n"
              "  //4,not a comment\r\n"
              "5\r\n"
              "9," + std::string(2045, 'x') + "tail,more\r\n"   // 2047 bytes, then the rest as another line
              "6,last.wav");
    ListFile list("Data/List.txt");
    ASSERT_TRUE(list.IsOpen());
    std::vector<Strings> records;
    // Only two-field records arrive: "5" has one field and "3,third.wav,," has three, so both are
    // dropped. "2,second.wav," has a trailing comma that adds no field, so it is kept.
    list.ForEachRecord(2, [&](const Strings& fields) { records.push_back(fields); });
    EXPECT_EQ(records, (std::vector<Strings>{{"1", "first.wav"},
                                             {"2", "second.wav"},
                                             {"  //4", "not a comment"},
                                             {"9", std::string(2045, 'x')},
                                             {"tail", "more"},
                                             {"6", "last.wav"}}));

    // Opening a missing file leaves the list closed, and NextLine then reports no line.
    ListFile missing("Data/Missing.txt");
    EXPECT_FALSE(missing.IsOpen());
    std::string line;
    EXPECT_FALSE(missing.NextLine(line));
}

}  // namespace
