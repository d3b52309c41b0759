// Conversions between the kit's UTF-16 paths and the code page an archive
// writes its names in.
#pragma once

#include <string>
#include <string_view>

std::string Archive_FromUtf16(std::u16string_view text, int codePage);
std::u16string Archive_ToUtf16(std::string_view text, int codePage);
