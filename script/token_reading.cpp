#include "script/token_reading.h"

#include <climits>
#include <cstdint>

namespace {

// Matched like every other pattern of the scripts: "." stops at CR and LF,
// so a line break left in the token hides the word.
const std::regex trueFlag(".*true.*");

}  // namespace

int ReadNumberToken(const std::string& token)
{
    std::size_t at = 0;
    while (at < token.size() && (token[at] == ' ' || (token[at] >= '\t' && token[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
        negative = token[at] == '-';
        ++at;
    }
    // Accumulated as a negative number, whose range holds INT_MIN.
    std::int64_t value = 0;
    for (; at < token.size() && token[at] >= '0' && token[at] <= '9'; ++at) {
        value = value * 10 - (token[at] - '0');
        if (value < INT64_C(-1) - INT_MAX) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (negative) {
        return static_cast<int>(value);
    }
    return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
}

bool IsTrueFlag(const std::string& token)
{
    return MatchesWhole(token, trueFlag);
}

bool MatchesWhole(const std::string& text, const std::regex& pattern)
{
    return std::regex_match(text, pattern);
}

int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int WrappingMultiply(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

int Magnitude(int value)
{
    if (value == INT_MIN) {
        return INT_MAX;
    }
    return value < 0 ? -value : value;
}

bool HasTagAndCount(const std::vector<std::string>& tokens, const std::regex& tag, std::size_t count)
{
    return !tokens.empty() && MatchesWhole(tokens[0], tag) && tokens.size() == count;
}
