#include "script/message_text.h"

#include <algorithm>
#include <limits>
#include <regex>
#include <utility>

#include "shell/data_text.h"
#include "shell/font_handles.h"
#include "shell/kit.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kFontSize = 16;
constexpr int kWholeString = -1;
constexpr int kHorizontal = 0;

const std::regex colorTag("\\[color=[0-9a-fA-F]{6}\\]");
constexpr std::size_t kColorDigitsOffset = 7;   // after "[color="
constexpr std::size_t kColorDigitCount = 6;

int MessageFont()
{
    return FontHandles::OnePMedium(kFontSize);
}

bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Walks at most n characters from the start; returns the bytes walked and
// the characters counted.  A lead byte with nothing (or a NUL) after it ends
// the walk without counting.
std::pair<std::size_t, int> WalkChars(std::string_view text, int n)
{
    std::size_t bytes = 0;
    int chars = 0;
    while (chars < n && bytes < text.size()) {
        if (IsLeadByte(static_cast<unsigned char>(text[bytes]))) {
            if (bytes + 1 >= text.size() || text[bytes + 1] == '\0') {
                break;
            }
            bytes += 2;
        } else {
            bytes += 1;
        }
        ++chars;
    }
    return {bytes, chars};
}

// The parts between newline bytes, as a stream line reader yields them: a
// final newline makes no empty last part, an empty piece gives none.
std::vector<std::string> SplitLines(const std::string& piece)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < piece.size()) {
        const std::size_t end = piece.find('\n', start);
        if (end == std::string::npos) {
            parts.push_back(piece.substr(start));
            break;
        }
        parts.push_back(piece.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The piece ends with a newline that follows a byte that is no line break
// itself.  The markup reader has always judged this with the pattern
// ".+\n$", whose "." stops at CR and LF.
bool EndsWithLineBreakAfterText(const std::string& piece)
{
    const std::size_t size = piece.size();
    return size >= 2 && piece[size - 1] == '\n' && piece[size - 2] != '\n' && piece[size - 2] != '\r';
}

// The raw bytes are measured, "%%" as two characters although it draws as
// one: the runs of stored messages are placed by this width.  A failed
// measure moves nothing.
int MeasuredWidth(const std::string& part)
{
    return std::max(0, MeasureTextWidth(part.c_str(), kWholeString, MessageFont(), kHorizontal));
}

int ReadColor(const std::string& tag)
{
    const std::string digits = tag.substr(kColorDigitsOffset, kColorDigitCount);
    return static_cast<int>(std::stoul(digits, nullptr, 16));
}

}  // namespace

int CountChars(std::string_view text)
{
    return WalkChars(text, std::numeric_limits<int>::max()).second;
}

std::string TakeLeadingChars(std::string_view text, int n)
{
    return std::string(text.substr(0, WalkChars(text, n).first));
}

MessageTextSegment::MessageTextSegment(int x, int y, int color, std::string text)
    : x(x), y(y), color(color), text(std::move(text)), charCount(CountChars(this->text))
{
}

MessageText::MessageText(int left, int top, int lineHeight, int originX, int originY)
    : left(left), top(top), originX(originX), originY(originY), lineHeight(lineHeight)
{
}

void MessageText::SetText(const std::string& text)
{
    segments.clear();
    totalChars = 0;
    color = kWhite;
    int x = left;
    int y = top;
    std::string rest = text;
    std::smatch tag;
    while (std::regex_search(rest, tag, colorTag)) {
        AddLines(tag.prefix().str(), x, y);
        color = ReadColor(tag.str());
        rest = tag.suffix().str();
    }
    AddLines(rest, x, y);
    for (const MessageTextSegment& segment : segments) {
        totalChars += segment.charCount;
    }
}

void MessageText::AddLines(const std::string& piece, int& x, int& y)
{
    std::vector<std::string> parts = SplitLines(piece);
    if (EndsWithLineBreakAfterText(piece)) {
        parts.emplace_back();
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            x = left;
            y += lineHeight;
        }
        segments.emplace_back(x, y, color, parts[i]);
        x += MeasuredWidth(parts[i]);
    }
}

void MessageText::Draw(int n) const
{
    for (const MessageTextSegment& segment : segments) {
        const bool last = n <= segment.charCount;
        const std::string shown = last ? TakeLeadingChars(segment.text, n) : segment.text;
        if (!shown.empty()) {
            DrawDataText(originX + segment.x, originY + segment.y, static_cast<unsigned>(segment.color),
                         MessageFont(), shown);
        }
        if (last) {
            return;
        }
        n -= segment.charCount;
    }
}
