// The absolute form of a path, as the archive lookup walks it.
//
// Windows forms (current directory C:\GAME):
//   Data/./Sound/../BGM/a.mp3  ->  C:\GAME\Data\BGM\a.mp3
//   /Data/x.png (rooted)       ->  C:\Data\x.png       (the drive of the current directory)
//   D:y.png                    ->  D:\y.png
//   //srv/share/x              ->  \\srv\share\x
//   ../../../a                 ->  C:\a                (".." never climbs above the drive)
// Components added here are joined with "\" whatever separator the path
// used; a component that is followed by a separator is resolved ("." dropped,
// ".." removing the last one), the final one is kept as written.
//
// A POSIX current directory (one that begins with "/") has the root "/" as
// its drive: a rooted path starts at "/", ".." stops at "/", and the first
// component after the root is added without a separator, so the result has
// no empty component:
//   current directory /home/u/game, Data/a.txt  ->  /home/u/game\Data\a.txt
//   current directory /home/u/game, /x/y        ->  /x\y
// The archive lookup takes the first character together with the first
// component, so for /HOME/U/GAME\DATA\X.PNG its candidates come out from the
// root down as /HOME.DXA, /HOME\U.DXA, /HOME\U\GAME.DXA,
// /HOME\U\GAME\DATA.DXA; the file access splits at both separators and
// finds each component whatever its case, so the last one names Data.dxa
// beside the folder Data.
#include <algorithm>
#include <string>
#include <string_view>

#include "shell/kit.h"
#include "shell/stream_table.h"

namespace {

constexpr std::size_t kCurrentDirUnits = 1536;

bool IsAsciiAlnum(unsigned unit)
{
    return (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
}

// Units of the character starting at `i`: a surrogate pair in UTF-16, a
// Shift-JIS double-byte character in byte strings; a pair cut by the end of
// the text counts as one unit.
std::size_t CharLength(std::u16string_view text, std::size_t i)
{
    const char16_t unit = text[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

std::size_t CharLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const bool doubleByte = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && i + 1 < text.size();
    return doubleByte ? 2 : 1;
}

template <typename Unit>
bool IsSeparator(Unit unit)
{
    return unit == Unit('\\') || unit == Unit('/');
}

template <typename Unit>
class FullPathBuilder {
public:
    using Text = std::basic_string<Unit>;
    using View = std::basic_string_view<Unit>;

    FullPathBuilder(View path, View currentDir) : path_(path), currentDir_(currentDir) {}

    Text Build()
    {
        const std::size_t scan = StartOutput();
        AppendComponents(scan);
        return out_;
    }

private:
    // Sets the output to the prefix or base and returns where the scan of the
    // path's components starts.
    std::size_t StartOutput()
    {
        if (path_.size() >= 2 && IsSeparator(path_[0]) && path_[1] == path_[0]) {
            network_ = true;
            out_ = Text(1, Unit('\\'));
            return 2;
        }
        const std::size_t drive = DriveRunLength();
        if (drive > 0) {
            out_ = Text(path_.substr(0, drive));
            return drive < path_.size() && IsSeparator(path_[drive]) ? drive + 1 : drive;
        }
        const bool posix = !currentDir_.empty() && currentDir_[0] == Unit('/');
        if (!path_.empty() && IsSeparator(path_[0])) {
            posixRoot_ = posix;
            out_ = posix ? Text(1, Unit('/')) : Text(currentDir_.substr(0, 2));
            return 1;
        }
        out_ = Text(currentDir_);
        if (!out_.empty() && IsSeparator(out_.back()) && !(posix && out_.size() == 1)) out_.pop_back();
        posixRoot_ = posix;
        return 0;
    }

    // Length of a drive prefix (letters and digits, then ":", the ":"
    // included), or 0 when the path has none.
    std::size_t DriveRunLength() const
    {
        std::size_t i = 0;
        while (i < path_.size()) {
            const std::size_t length = CharLength(path_, i);
            const auto unit = static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(path_[i]));
            if (length == 1 && !IsAsciiAlnum(unit)) break;
            i += length;
        }
        return i > 0 && i < path_.size() && path_[i] == Unit(':') ? i + 1 : 0;
    }

    void AppendComponents(std::size_t i)
    {
        while (i < path_.size()) {
            const std::size_t start = i;
            while (i < path_.size() && !IsSeparator(path_[i])) i += CharLength(path_, i);
            const View component = path_.substr(start, i - start);
            const bool followedBySeparator = i < path_.size();
            if (followedBySeparator) ++i;
            if (component.empty()) continue;
            if (followedBySeparator && component == DotName(1)) continue;
            if (followedBySeparator && component == DotName(2)) {
                RemoveLastComponent();
                continue;
            }
            Append(component);
        }
    }

    static View DotName(std::size_t dots)
    {
        static constexpr Unit kDots[] = {Unit('.'), Unit('.')};
        return View(kDots, dots);
    }

    void Append(View component)
    {
        const bool atPosixRoot = posixRoot_ && out_.size() == 1;
        if (network_ || (!out_.empty() && !atPosixRoot)) out_.push_back(Unit('\\'));
        out_.append(component);
    }

    // Cuts back to the last separator or ":" (found on character boundaries,
    // so a double-byte character is never split); the separator goes too,
    // except the POSIX root, and a ":" stays.
    void RemoveLastComponent()
    {
        if (out_.empty()) return;
        std::size_t stop = Text::npos;
        for (std::size_t i = 0; i < out_.size(); i += CharLength(View(out_), i)) {
            if (IsSeparator(out_[i]) || out_[i] == Unit(':')) stop = i;
        }
        if (stop == Text::npos) {
            out_.clear();
        } else if (out_[stop] == Unit(':') || (posixRoot_ && stop == 0)) {
            out_.resize(stop + 1);
        } else {
            out_.resize(stop);
        }
    }

    View path_;
    View currentDir_;
    Text out_;
    bool network_ = false;
    bool posixRoot_ = false;
};

// Copies the result cut to the buffer on a character boundary, terminated.
template <typename Unit>
void WriteCut(std::basic_string_view<Unit> text, Unit* out, std::size_t outBytes)
{
    const std::size_t capacity = outBytes / sizeof(Unit);
    if (out == nullptr || capacity == 0) return;
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t next = length + CharLength(text, length);
        if (next > capacity - 1) break;
        length = next;
    }
    std::copy_n(text.begin(), length, out);
    out[length] = Unit(0);
}

std::u16string FetchCurrentDir()
{
    char16_t buffer[kCurrentDirUnits] = {};
    StreamTable_GetCurrentDir(buffer, sizeof(buffer));
    buffer[kCurrentDirUnits - 1] = u'\0';
    return buffer;
}

}  // namespace

int ToFullPath(const char16_t* path, char16_t* out, std::size_t outBytes, const char16_t* currentDir)
{
    const std::u16string fetched = currentDir == nullptr ? FetchCurrentDir() : std::u16string();
    const std::u16string_view base = currentDir == nullptr ? std::u16string_view(fetched) : currentDir;
    if (path == nullptr) {
        WriteCut(base, out, outBytes);
        return 0;
    }
    const std::u16string full = FullPathBuilder<char16_t>(path, base).Build();
    WriteCut(std::u16string_view(full), out, outBytes);
    return 0;
}

int ToFullPathChar(const char* path, char* out, std::size_t outBytes, const char* currentDir)
{
    std::string fetched;
    if (currentDir == nullptr) {
        fetched = Kit_Utf16ToShiftJis(FetchCurrentDir());
        if (fetched.size() > kCurrentDirUnits - 1) fetched.resize(kCurrentDirUnits - 1);
    }
    const std::string_view base = currentDir == nullptr ? std::string_view(fetched) : currentDir;
    if (path == nullptr) {
        WriteCut(base, out, outBytes);
        return 0;
    }
    const std::string full = FullPathBuilder<char>(path, base).Build();
    WriteCut(std::string_view(full), out, outBytes);
    return 0;
}
