/*
 * Converts between UTF-16 strings and the byte encodings an archive can use. Shift-JIS and UTF-8
 * go through kit helpers, and UTF-16 and UTF-32 in either byte order are packed and unpacked here
 * by hand. Any other code page passes through UTF-8 by way of Kit_ConvertText. UTF-32 goes through
 * a surrogate-pair decoder one way and an encoder the other, so characters above U+FFFF keep their
 * value.
 */
#include "archive/archive_text.h"

#include <cstdint>

#include "shell/kit.h"

namespace {

std::u32string DecodeUtf16(std::u16string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate is kept as its own value.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

std::u16string EncodeUtf16(std::u32string_view text)
{
    std::u16string out;
    for (const char32_t c : text) {
        // Values above 0x10FFFF produce nothing. Values below 0x10000, surrogates included, are
        // written as one unit.
        if (c >= 0x10000 && c <= 0x10FFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

void AppendUnit(std::string* out, std::uint32_t value, int bytes, bool bigEndian)
{
    for (int i = 0; i < bytes; ++i) {
        // Big-endian writes the top byte first: 0x1234 in two bytes gives 12 34, and little-endian
        // gives 34 12.
        const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
        out->push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

std::uint32_t ReadUnit(std::string_view text, std::size_t at, int bytes, bool bigEndian)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
        v |= std::uint32_t{static_cast<std::uint8_t>(text[at + i])} << shift;
    }
    return v;
}

}  // namespace

std::string Archive_FromUtf16(std::u16string_view text, int codePage)
{
    std::string out;
    switch (codePage) {
    case CODEPAGE_SHIFT_JIS:
        return Kit_Utf16ToShiftJis(text);
    case CODEPAGE_UTF8:
        return Kit_Utf16ToUtf8(text);
    case CODEPAGE_UTF16LE:
    case CODEPAGE_UTF16BE:
        for (const char16_t unit : text) AppendUnit(&out, unit, 2, codePage == CODEPAGE_UTF16BE);
        return out;
    case CODEPAGE_UTF32LE:
    case CODEPAGE_UTF32BE:
        // Surrogate pairs are joined first, so each character becomes one 4-byte unit.
        for (const char32_t c : DecodeUtf16(text)) AppendUnit(&out, c, 4, codePage == CODEPAGE_UTF32BE);
        return out;
    default:
        // Other code pages are reached through UTF-8 as the kit's common form.
        return Kit_ConvertText(Kit_Utf16ToUtf8(text), CODEPAGE_UTF8, codePage);
    }
}

std::u16string Archive_ToUtf16(std::string_view text, int codePage)
{
    std::u16string out;
    switch (codePage) {
    case CODEPAGE_SHIFT_JIS:
        return Kit_ShiftJisToUtf16(text);
    case CODEPAGE_UTF8:
        return Kit_Utf8ToUtf16(text);
    case CODEPAGE_UTF16LE:
    case CODEPAGE_UTF16BE:
        // A trailing odd byte is dropped, just as the UTF-32 loop below drops one to three
        // trailing bytes.
        for (std::size_t i = 0; i + 2 <= text.size(); i += 2) {
            out.push_back(static_cast<char16_t>(ReadUnit(text, i, 2, codePage == CODEPAGE_UTF16BE)));
        }
        return out;
    case CODEPAGE_UTF32LE:
    case CODEPAGE_UTF32BE: {
        std::u32string wide;
        for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
            wide.push_back(ReadUnit(text, i, 4, codePage == CODEPAGE_UTF32BE));
        }
        return EncodeUtf16(wide);
    }
    default:
        // The text is first converted to UTF-8, then widened to UTF-16.
        return Kit_Utf8ToUtf16(Kit_ConvertText(text, codePage, CODEPAGE_UTF8));
    }
}
