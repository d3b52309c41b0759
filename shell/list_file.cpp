#include "shell/list_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "shell/data_file.h"

namespace {

// Built once: the regular expressions of the list-file convention.
const std::regex& EmptyLinePattern()
{
    static const std::regex pattern("");
    return pattern;
}

const std::regex& CommentLinePattern()
{
    static const std::regex pattern("//.*");
    return pattern;
}

const std::regex& FieldSeparatorPattern()
{
    static const std::regex pattern(",");
    return pattern;
}

const std::regex& IntegerPattern()
{
    static const std::regex pattern("-*[0-9]+");
    return pattern;
}

}  // namespace

void SplitByRegex(std::string text, std::regex pattern, std::vector<std::string>& parts)
{
    auto pieceStart = text.cbegin();
    bool matched = false;
    for (std::sregex_iterator match(text.cbegin(), text.cend(), pattern), end; match != end; ++match) {
        parts.emplace_back(pieceStart, (*match)[0].first);
        pieceStart = (*match)[0].second;
        matched = true;
    }
    if (!matched || pieceStart != text.cend()) {
        parts.emplace_back(pieceStart, text.cend());
    }
}

void ExtractIntegers(const std::string& text, std::vector<int>& ints)
{
    for (std::sregex_iterator match(text.cbegin(), text.cend(), IntegerPattern()), end; match != end; ++match) {
        ints.push_back(std::atoi(match->str().c_str()));
    }
}

std::vector<std::string> SplitListFields(const std::string& line)
{
    std::vector<std::string> fields;
    SplitByRegex(line, FieldSeparatorPattern(), fields);
    return fields;
}

bool IsSkippedListLine(const std::string& line)
{
    return std::regex_match(line, EmptyLinePattern()) || std::regex_match(line, CommentLinePattern());
}

ListFile::ListFile(const char* path) : handle(DataFile_Open(path, 0))
{
}

ListFile::~ListFile()
{
    // Closed as soon as the list is read, so that loading never reaches the
    // kit's limit on open files.
    if (IsOpen()) {
        DataFile_Close(handle);
    }
}

bool ListFile::NextLine(std::string& line)
{
    if (!IsOpen()) {
        return false;
    }
    char buffer[kLineBufferSize];
    while (DataFile_AtEnd(handle) == 0) {
        const int length = DataFile_ReadLine(buffer, kLineBufferSize, handle);
        if (length < 0) {
            // A stream that fails without reaching its end would never end.
            return false;
        }
        // The line is the text up to its terminator, as a C string would be.
        const std::size_t stored = std::min<std::size_t>(static_cast<std::size_t>(length), kLineBufferSize - 1);
        line.assign(buffer, strnlen(buffer, stored));
        if (!IsSkippedListLine(line)) {
            return true;
        }
    }
    return false;
}

void ListFile::ForEachRecord(std::size_t fieldCount,
                             const std::function<void(const std::vector<std::string>&)>& onRecord)
{
    std::string line;
    while (NextLine(line)) {
        const std::vector<std::string> fields = SplitListFields(line);
        if (fields.size() == fieldCount) {
            onRecord(fields);
        }
    }
}
