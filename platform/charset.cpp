// Character codes over iconv: whole-string conversions between the kit's code
// pages.  The game's own text is Shift-JIS; everything else converts at the
// edges (drawing, file names, data files in other encodings).
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "shell/kit.h"

namespace {

// Code points travel between the two halves of a conversion as UTF-32LE,
// which every iconv decodes and encodes without a byte-order mark.
constexpr const char* kPivot = "UTF-32LE";

class IconvDescriptor {
public:
    IconvDescriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvDescriptor()
    {
        if (IsOpen()) iconv_close(cd_);
    }
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd_; }

private:
    iconv_t cd_;
};

// Runs iconv over the whole input.  On an unconvertible input the input is
// advanced by `skipOnError` bytes and conversion goes on; an incomplete
// sequence at the end is dropped.
std::string RunIconv(const IconvDescriptor& cd, std::string_view input, std::size_t skipOnError)
{
    std::string out;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::vector<char> chunk(4096);
    while (inLeft > 0) {
        char* outPtr = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t result = iconv(cd.Get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (errno == EILSEQ && inLeft >= skipOnError) {
            in += skipOnError;
            inLeft -= skipOnError;
            continue;
        }
        break;  // EINVAL: a truncated character at the end
    }
    // Flush any shift state (none of the kit's code pages has one; harmless).
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    iconv(cd.Get(), nullptr, nullptr, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    return out;
}

// Decodes a whole string to UTF-32LE, one undecodable byte dropped at a time.
std::string Decode(std::string_view bytes, const char* from)
{
    const IconvDescriptor cd(kPivot, from);
    if (!cd.IsOpen()) return {};
    return RunIconv(cd, bytes, 1);
}

// Encodes UTF-32LE, one unrepresentable character dropped at a time.
std::string Encode(std::string_view utf32, const char* to)
{
    const IconvDescriptor cd(to, kPivot);
    if (!cd.IsOpen()) return {};
    return RunIconv(cd, utf32, 4);
}

std::string Convert(std::string_view bytes, const char* from, const char* to)
{
    if (bytes.empty()) return {};
    return Encode(Decode(bytes, from), to);
}

std::u16string FromUtf16Le(const std::string& bytes)
{
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return out;
}

std::string ToUtf16Le(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

}  // namespace

const char* Kit_IconvName(int codePage)
{
    switch (codePage) {
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 1252: return "CP1252";
    case 65001: return "UTF-8";
    case 32766: return "UTF-32LE";
    case 32767: return "UTF-32BE";
    default: return nullptr;
    }
}

std::string Kit_ConvertText(std::string_view bytes, int fromCodePage, int toCodePage)
{
    const char* const from = Kit_IconvName(fromCodePage);
    const char* const to = Kit_IconvName(toCodePage);
    if (from == nullptr || to == nullptr) return {};
    return Convert(bytes, from, to);
}

std::string Kit_ShiftJisToUtf8(std::string_view shiftJis)
{
    return Kit_ConvertText(shiftJis, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF8);
}

std::u16string Kit_ShiftJisToUtf16(std::string_view shiftJis)
{
    return FromUtf16Le(Kit_ConvertText(shiftJis, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF16LE));
}

std::string Kit_Utf16ToShiftJis(std::u16string_view text)
{
    return Kit_ConvertText(ToUtf16Le(text), CODEPAGE_UTF16LE, CODEPAGE_SHIFT_JIS);
}

std::string Kit_Utf16ToUtf8(std::u16string_view text)
{
    return Kit_ConvertText(ToUtf16Le(text), CODEPAGE_UTF16LE, CODEPAGE_UTF8);
}

std::u16string Kit_Utf8ToUtf16(std::string_view text)
{
    return FromUtf16Le(Kit_ConvertText(text, CODEPAGE_UTF8, CODEPAGE_UTF16LE));
}
