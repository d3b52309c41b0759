// The list-file convention shared by every table the game reads at start-up,
// and the two text helpers of the list loaders and the script parser.
#pragma once

#include <cstddef>
#include <functional>
#include <regex>
#include <string>
#include <vector>

// Appends the pieces of text between the matches of pattern, then the piece
// after the last match when it is not empty.  Text without a match gives one
// piece, the whole text (an empty text one empty piece).
void SplitByRegex(std::string text, std::regex pattern, std::vector<std::string>& parts);
// Appends atoi of every successive match of "-*[0-9]+", left to right.
void ExtractIntegers(const std::string& text, std::vector<int>& ints);

// The fields of a list line: the texts between commas; a comma at the very
// end adds no empty field, empty fields elsewhere count, nothing is trimmed.
std::vector<std::string> SplitListFields(const std::string& line);
// A list line that carries no record: empty, or starting with "//".
bool IsSkippedListLine(const std::string& line);

// One list file read through the data-file layer, line by line (lines end at
// CR LF, at most 2047 bytes each), skipping empty and comment lines.  The
// file is closed when the reader goes away.
class ListFile {
public:
    static constexpr int kLineBufferSize = 2048;

    explicit ListFile(const char* path);
    ~ListFile();
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    // False when no archive and no disk holds the file: the list is empty.
    bool IsOpen() const { return handle != 0; }
    // The next line that is neither empty nor a comment; false at the end.
    bool NextLine(std::string& line);
    // Every remaining line with exactly fieldCount fields, in line order;
    // other lines are ignored.
    void ForEachRecord(std::size_t fieldCount, const std::function<void(const std::vector<std::string>&)>& onRecord);

private:
    int handle = 0;
};
