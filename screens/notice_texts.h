// The unlock notices the title shows: 10 + k for skill k, 20 + k for
// ending k.  Texts are Shift-JIS.
#pragma once

#include <map>
#include <string>

extern const std::map<int, std::string> NoticeTexts;
