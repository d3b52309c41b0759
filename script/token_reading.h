// Reading the tokens of command and condition lines.
#pragma once

#include <regex>
#include <cstddef>
#include <string>
#include <vector>

// A decimal number the way atoi reads one (leading blanks, an optional sign,
// digits up to the first other character; no digits give 0), except that a
// value beyond the 32-bit range saturates at the nearer bound instead of
// being undefined.
int ReadNumberToken(const std::string& token);

// True when the whole token matches ".*true.*": "true" anywhere
// (case-sensitive), with no CR or LF in the token.
bool IsTrueFlag(const std::string& token);

// The whole text matches the pattern.
bool MatchesWhole(const std::string& text, const std::regex& pattern);

// 32-bit arithmetic that wraps instead of overflowing, as the scripts' sums
// and ramps do.
int WrappingAdd(int a, int b);
int WrappingMultiply(int a, int b);
// The magnitude of a value, INT_MIN giving INT_MAX.
int Magnitude(int value);

// Token 0 carries the tag (the whole token matches it) and the line has
// exactly count tokens: the first test of every command creator.
bool HasTagAndCount(const std::vector<std::string>& tokens, const std::regex& tag, std::size_t count);
