// Character codes over iconv: whole-string conversions between the kit's code
// pages.  The game's own text is Shift-JIS; everything else converts at the
// edges (drawing, file names, data files in other encodings).
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/kit.h"

namespace {

// Code points travel between the two halves of a conversion as UTF-32LE,
// which every iconv decodes and encodes without a byte-order mark.
constexpr const char* kPivot = "UTF-32LE";

// Owns one iconv descriptor. Copying is deleted, so no two objects close the same descriptor. A
// failed iconv_open is kept as the (iconv_t)-1 value that IsOpen checks.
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

// Opening a descriptor makes glibc load and later unload its code-page
// module, which costs far more than a conversion: every pair is opened once
// and kept for the life of the process, its shift state reset before use.
const IconvDescriptor& CachedDescriptor(const char* to, const char* from)
{
    // A pair that fails to open is cached as well and never retried, so callers must check IsOpen.
    // The map is keyed by the name strings rather than the pointers, so equal names share one
    // slot.
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<IconvDescriptor>> descriptors;
    std::unique_ptr<IconvDescriptor>& slot = descriptors[{to, from}];
    if (!slot) slot = std::make_unique<IconvDescriptor>(to, from);
    if (slot->IsOpen()) iconv(slot->Get(), nullptr, nullptr, nullptr, nullptr);
    return *slot;
}

// Runs iconv over the whole input.  On an unconvertible input the input is
// advanced by `skipOnError` bytes and conversion goes on; an incomplete
// sequence at the end is dropped.
std::string RunIconv(const IconvDescriptor& cd, std::string_view input, std::size_t skipOnError)
{
    std::string out;
    // iconv takes a non-const char**, but it only advances this pointer and does not write through
    // it.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    // Output is produced in 4096-byte chunks. The filled part of each chunk is appended before the
    // result is examined, so nothing already converted is lost on an error.
    std::vector<char> chunk(4096);
    while (inLeft > 0) {
        char* outPtr = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t result = iconv(cd.Get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        // A non-failure result means all of the input was consumed; a count of irreversible
        // conversions is not treated as an error.
        if (result != static_cast<std::size_t>(-1)) break;
        // E2BIG only means the chunk filled up; the next pass empties it and continues from where
        // iconv stopped.
        if (errno == E2BIG) continue;
        // An invalid sequence is skipped by the caller's unit: one byte when decoding, and four
        // bytes, one code point, when encoding to a code page that lacks the character. If fewer
        // bytes than that remain, conversion ends.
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
    const IconvDescriptor& cd = CachedDescriptor(kPivot, from);
    if (!cd.IsOpen()) return {};
    return RunIconv(cd, bytes, 1);
}

// Encodes UTF-32LE, one unrepresentable character dropped at a time.
std::string Encode(std::string_view utf32, const char* to)
{
    const IconvDescriptor& cd = CachedDescriptor(to, kPivot);
    if (!cd.IsOpen()) return {};
    return RunIconv(cd, utf32, 4);
}

std::string Convert(std::string_view bytes, const char* from, const char* to)
{
    // Empty input returns at once without opening any descriptor. Otherwise the text goes through
    // the UTF-32LE pivot, so any two iconv names convert through two cached descriptors.
    if (bytes.empty()) return {};
    return Encode(Decode(bytes, from), to);
}

std::u16string FromUtf16Le(const std::string& bytes)
{
    // An odd trailing byte is dropped: five bytes give two units.
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The low byte comes first, so the bytes 0x41 0x30 give the unit 0x3041.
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

// Maps the kit's numeric code page ids to iconv names. Any other id gives nullptr, which makes
// Kit_ConvertText return an empty string and Kit_ConvertCharCode return 0 unless both ids are
// equal.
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
    // The text is converted to UTF-16LE bytes first and then packed into 16-bit units, so each
    // char16_t holds the unit's value.
    return FromUtf16Le(Kit_ConvertText(shiftJis, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF16LE));
}

std::string Kit_Utf16ToShiftJis(std::u16string_view text)
{
    // The units are laid out as UTF-16LE bytes first, because the iconv side of the conversion
    // works on byte strings.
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

// ---------------------------------------------------------------------------
// Character by character
// ---------------------------------------------------------------------------

namespace {

// The UTF code pages carry Unicode code points directly; every other code page carries byte codes
// that need a table to map.
bool IsUtfCodePage(int codePage)
{
    return codePage == CODEPAGE_UTF8 || codePage == CODEPAGE_UTF16LE || codePage == CODEPAGE_UTF16BE ||
           codePage == CODEPAGE_UTF32LE || codePage == CODEPAGE_UTF32BE;
}

// Only the four CJK double-byte code pages have lead bytes: 0x81 to 0x9F and 0xE0 to 0xFC for 932,
// and 0x81 to 0xFE for the others. Every other code page counts as single-byte.
bool IsDoubleByteLead(unsigned char lead, int codePage)
{
    switch (codePage) {
    case 932: return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    case 936:
    case 949:
    case 950: return lead >= 0x81 && lead <= 0xFE;
    default: return false;
    }
}

bool IsScalarValue(std::uint32_t code)
{
    // Unicode scalar values lie below 0x110000 and outside the surrogate range 0xD800 to 0xDFFF.
    return code < 0x110000 && (code < 0xD800 || code > 0xDFFF);
}

// The bytes of a code in a byte code page: one byte below 0x100, else two.
std::string ByteCodeBytes(std::uint32_t code)
{
    // A two-byte code keeps its lead byte in the high half, so 0x8140 becomes the bytes 0x81 0x40.
    if (code <= 0xFF) return std::string(1, static_cast<char>(code));
    return {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
}

std::uint32_t ByteCodeFromBytes(const std::string& bytes)
{
    std::uint32_t code = 0;
    // The inverse of ByteCodeBytes, read big-endian: the bytes 0x81 0x40 give 0x8140.
    for (const char byte : bytes) code = (code << 8) | static_cast<unsigned char>(byte);
    return code;
}

std::string Utf32LeBytes(std::uint32_t code)
{
    return {static_cast<char>(code & 0xFF), static_cast<char>((code >> 8) & 0xFF),
            static_cast<char>((code >> 16) & 0xFF), static_cast<char>(code >> 24)};
}

// Converts exactly one whole character; nullopt-like empty result on any
// failure or leftover input.
std::string ConvertOne(const IconvDescriptor& cd, const std::string& input)
{
    // The shift state is reset because the descriptor may be a cached one shared with other
    // conversions.
    iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[16];
    char* out = buffer;
    std::size_t outLeft = sizeof(buffer);
    // Any error, or any input left over, means the bytes were not exactly one convertible
    // character.
    if (iconv(cd.Get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return {};
    return std::string(buffer, sizeof(buffer) - outLeft);
}

// The Unicode code point of a byte code, 0 when the table lacks it.
std::uint32_t ByteCodeToUnicode(const IconvDescriptor& toUnicode, std::uint32_t code)
{
    const std::string utf32 = ConvertOne(toUnicode, ByteCodeBytes(code));
    // One UTF-32LE code unit is exactly four bytes; any other length counts as a miss.
    if (utf32.size() != 4) return 0;
    return Kit_DecodeChar(reinterpret_cast<const unsigned char*>(utf32.data()), 4, CODEPAGE_UTF32LE);
}

// The byte code of a code point, 0 when the table lacks it.
std::uint32_t UnicodeToByteCode(const IconvDescriptor& fromUnicode, std::uint32_t code)
{
    if (!IsScalarValue(code)) return 0;
    const std::string bytes = ConvertOne(fromUnicode, Utf32LeBytes(code));
    // A result longer than two bytes does not fit a byte code and counts as missing, and so does a
    // character that converts to the single byte 0.
    return bytes.empty() || bytes.size() > 2 ? 0 : ByteCodeFromBytes(bytes);
}

// Decides for one code page whether its characters are known, remembering
// the answer for every 16-bit code (a detection walks up to a mebibyte).
class KnownCharTest {
public:
    // The memo holds one slot per 16-bit code, each starting undecided. For a UTF code page, a
    // code point is known when any of the four CJK tables can encode it. For a byte code page, a
    // code is known when its own table decodes it. A code page without an iconv name opens no
    // table, so none of its codes are known.
    explicit KnownCharTest(int codePage) : codePage_(codePage), memo_(0x10000, kUnknown)
    {
        if (IsUtfCodePage(codePage)) {
            for (const char* table : {"CP932", "CP936", "CP949", "CP950"}) {
                tables_.push_back(std::make_unique<IconvDescriptor>(table, kPivot));
            }
        } else if (const char* name = Kit_IconvName(codePage)) {
            tables_.push_back(std::make_unique<IconvDescriptor>(kPivot, name));
        }
    }

    bool IsKnown(std::uint32_t code)
    {
        if (code > 0xFFFF) return false;   // UTF above the 16-bit plane; no byte code is this long
        // Each code is decided at most once; later queries read the memo.
        if (memo_[code] == kUnknown) memo_[code] = Decide(code) ? kKnown : kNotKnown;
        return memo_[code] == kKnown;
    }

private:
    static constexpr signed char kUnknown = -1;
    static constexpr signed char kNotKnown = 0;
    static constexpr signed char kKnown = 1;

    bool Decide(std::uint32_t code) const
    {
        if (IsUtfCodePage(codePage_)) {
            if (!IsScalarValue(code)) return false;
            for (const auto& table : tables_) {
                if (table->IsOpen() && UnicodeToByteCode(*table, code) != 0) return true;
            }
            return false;
        }
        return !tables_.empty() && tables_[0]->IsOpen() && ByteCodeToUnicode(*tables_[0], code) != 0;
    }

    int codePage_;
    std::vector<signed char> memo_;
    std::vector<std::unique_ptr<IconvDescriptor>> tables_;
};

}  // namespace

// The size of one code unit, used to find the terminating all-zero unit; every byte code page
// counts as 1.
int Kit_CodePageUnitSize(int codePage)
{
    switch (codePage) {
    case CODEPAGE_UTF16LE:
    case CODEPAGE_UTF16BE: return 2;
    case CODEPAGE_UTF32LE:
    case CODEPAGE_UTF32BE: return 4;
    default: return 1;
    }
}

// The length of the character at firstUnit, judged from its first unit. In UTF-8, leads C2 to DF
// start 2 bytes, E0 to EF 3 bytes and F0 to F4 4 bytes. Any other byte, including a stray
// continuation byte, counts as 1.
int Kit_CharByteLength(const unsigned char* firstUnit, int codePage)
{
    const unsigned char lead = firstUnit[0];
    switch (codePage) {
    case CODEPAGE_UTF8:
        if (lead >= 0xC2 && lead <= 0xDF) return 2;
        if (lead >= 0xE0 && lead <= 0xEF) return 3;
        if (lead >= 0xF0 && lead <= 0xF4) return 4;
        return 1;
    case CODEPAGE_UTF16LE:
    case CODEPAGE_UTF16BE: {
        // A UTF-16 unit whose high byte is D8 to DB is a high surrogate, so the character spans
        // two units; both bytes of the first unit must be readable.
        const unsigned high = codePage == CODEPAGE_UTF16LE ? firstUnit[1] : firstUnit[0];
        return (high >= 0xD8 && high <= 0xDB) ? 4 : 2;
    }
    case CODEPAGE_UTF32LE:
    case CODEPAGE_UTF32BE: return 4;
    default: return IsDoubleByteLead(lead, codePage) ? 2 : 1;
    }
}

std::uint32_t Kit_DecodeChar(const unsigned char* bytes, int byteCount, int codePage)
{
    switch (codePage) {
    case CODEPAGE_UTF8: {
        if (byteCount == 1) return bytes[0] < 0x80 ? bytes[0] : 0xFFFD;
        // The lead's payload bits shrink as the sequence grows; 0x7F >> 2 keeps five bits for a
        // 2-byte lead. For C3 A9 this gives 0x03, then (0x03 << 6) | 0x29, which is 0xE9.
        std::uint32_t code = bytes[0] & (0x7F >> byteCount);
        for (int i = 1; i < byteCount; ++i) {
            if ((bytes[i] & 0xC0) != 0x80) return 0xFFFD;
            code = (code << 6) | (bytes[i] & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Overlong forms and surrogates decode to 0xFFFD, as does a bad continuation byte. E0 80
        // 80 yields 0, which is below the 3-byte minimum of 0x800.
        const bool overlong = byteCount <= 4 && code < kSmallest[byteCount];
        return overlong || !IsScalarValue(code) ? 0xFFFD : code;
    }
    case CODEPAGE_UTF16LE:
    case CODEPAGE_UTF16BE: {
        const bool little = codePage == CODEPAGE_UTF16LE;
        auto unitAt = [&](int i) -> std::uint32_t {
            return little ? (bytes[i] | (bytes[i + 1] << 8)) : ((bytes[i] << 8) | bytes[i + 1]);
        };
        const std::uint32_t first = unitAt(0);
        // With fewer than four bytes, or no low surrogate in the second unit, the first unit is
        // returned alone, even when it is a lone surrogate.
        if (byteCount < 4) return first;
        const std::uint32_t second = unitAt(2);
        if (second < 0xDC00 || second > 0xDFFF) return first;
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    case CODEPAGE_UTF32LE:
        return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    case CODEPAGE_UTF32BE:
        return (static_cast<std::uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
    // Byte code pages read the bytes big-endian, lead first, matching ByteCodeBytes.
    default: {
        std::uint32_t code = 0;
        for (int i = 0; i < byteCount; ++i) code = (code << 8) | bytes[i];
        return code;
    }
    }
}

// Writes the character's bytes to out and returns how many it wrote. A value the code page cannot
// hold returns 0 with nothing written. out needs room for four bytes.
int Kit_EncodeChar(std::uint32_t code, int codePage, unsigned char* out)
{
    switch (codePage) {
    case CODEPAGE_UTF8:
        if (!IsScalarValue(code)) return 0;
        if (code < 0x80) {
            out[0] = static_cast<unsigned char>(code);
            return 1;
        }
        if (code < 0x800) {
            out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
            out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            return 2;
        }
        if (code < 0x10000) {
            out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
            out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            return 3;
        }
        // Code points from 0x10000 up take four bytes; the scalar check above keeps them below
        // 0x110000, so the lead stays within F0 to F4.
        out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 4;
    case CODEPAGE_UTF16LE:
    case CODEPAGE_UTF16BE: {
        if (!IsScalarValue(code)) return 0;
        const bool little = codePage == CODEPAGE_UTF16LE;
        auto putUnit = [&](int i, std::uint32_t unit) {
            out[i + (little ? 0 : 1)] = static_cast<unsigned char>(unit & 0xFF);
            out[i + (little ? 1 : 0)] = static_cast<unsigned char>(unit >> 8);
        };
        if (code < 0x10000) {
            putUnit(0, code);
            return 2;
        }
        // The reverse of the decode: 0x1F600 minus 0x10000 is 0xF600, which gives the units D83D
        // and DE00.
        putUnit(0, 0xD800 + ((code - 0x10000) >> 10));
        putUnit(2, 0xDC00 + ((code - 0x10000) & 0x3FF));
        return 4;
    }
    case CODEPAGE_UTF32LE:
    case CODEPAGE_UTF32BE:
        if (!IsScalarValue(code)) return 0;
        for (int i = 0; i < 4; ++i) {
            const int shift = codePage == CODEPAGE_UTF32LE ? 8 * i : 8 * (3 - i);
            out[i] = static_cast<unsigned char>((code >> shift) & 0xFF);
        }
        return 4;
    default:
        // A byte code takes at most two bytes, written lead first; whether the code exists in the
        // code page is not checked.
        if (code > 0xFFFF) return 0;
        if (code > 0xFF) {
            out[0] = static_cast<unsigned char>(code >> 8);
            out[1] = static_cast<unsigned char>(code & 0xFF);
            return 2;
        }
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
}

std::uint32_t Kit_ConvertCharCode(std::uint32_t code, int fromCodePage, int toCodePage)
{
    // Equal code pages return the code unchanged, even when they have no iconv name.
    if (fromCodePage == toCodePage) return code;
    const char* const fromName = Kit_IconvName(fromCodePage);
    const char* const toName = Kit_IconvName(toCodePage);
    if (fromName == nullptr || toName == nullptr) return 0;

    // A code from a UTF code page is already a code point; a byte code is first mapped through the
    // source table.
    std::uint32_t unicode = code;
    if (!IsUtfCodePage(fromCodePage)) {
        const IconvDescriptor& toUnicode = CachedDescriptor(kPivot, fromName);
        if (!toUnicode.IsOpen()) return 0;
        unicode = ByteCodeToUnicode(toUnicode, code);
    }
    // 0 is what the table lookups return for a miss, so a code that maps to U+0000 also counts as
    // a failure.
    if (!IsScalarValue(unicode) || unicode == 0) return 0;
    // For a UTF target the code point itself is returned, not its encoded bytes.
    if (IsUtfCodePage(toCodePage)) return unicode;
    const IconvDescriptor& fromUnicode = CachedDescriptor(toName, kPivot);
    if (!fromUnicode.IsOpen()) return 0;
    return UnicodeToByteCode(fromUnicode, unicode);
}

// Counts the characters in a buffer and how many of them the code page's tables know. Counting
// stops at the first all-zero code unit or at a character that would run past size. For UTF-16LE
// with five bytes, the units at offsets 0 and 2 are read and the lone last byte is ignored.
void Kit_CountKnownChars(const unsigned char* bytes, std::size_t size, int codePage, std::size_t* characters,
                         std::size_t* known)
{
    std::size_t characterCount = 0;
    std::size_t knownCount = 0;
    KnownCharTest test(codePage);
    const auto unitSize = static_cast<std::size_t>(Kit_CodePageUnitSize(codePage));
    std::size_t i = 0;
    while (i + unitSize <= size) {
        bool zeroUnit = true;
        for (std::size_t k = 0; k < unitSize; ++k) zeroUnit = zeroUnit && bytes[i + k] == 0;
        if (zeroUnit) break;
        const auto length = static_cast<std::size_t>(Kit_CharByteLength(bytes + i, codePage));
        if (i + length > size) break;
        ++characterCount;
        // Characters above 0xFFFF, such as a decoded UTF-16 surrogate pair, are counted but never
        // known.
        if (test.IsKnown(Kit_DecodeChar(bytes + i, static_cast<int>(length), codePage))) ++knownCount;
        i += length;
    }
    if (characters != nullptr) *characters = characterCount;
    if (known != nullptr) *known = knownCount;
}
