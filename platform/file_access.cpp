// Operating-system file access, read only.
//
// The game names its files as a Windows program does: "\" or "/" between
// components and any letter case.  A path is split at both separators, and
// each component is looked up exactly first and, when no entry has that
// exact name, among the directory's entries ignoring case (ASCII, Latin-1,
// Greek, Cyrillic and full-width Latin letters), the first such entry in
// byte order winning.  A path that begins with a separator starts at the
// root; any other is relative to the current directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "shell/kit.h"
#include "shell/stream_table.h"

// Reads go through a read-ahead block, because the line reader asks for a
// character at a time; the position is the file's logical read position.
struct KitFile {
    static constexpr std::size_t kBlockBytes = 65536;

    int descriptor;
    std::int64_t position = 0;
    std::vector<char> block = std::vector<char>(kBlockBytes);
    std::int64_t blockStart = 0;
    std::size_t blockLength = 0;
};

struct KitFind {
    std::vector<FileFindData> entries;
    std::size_t next;
};

namespace {

bool IsSeparator(char16_t unit)
{
    return unit == u'\\' || unit == u'/';
}

struct SplitPath {
    bool rooted = false;
    std::vector<std::string> components;   // UTF-8
};

// Splits in UTF-16, so a Shift-JIS trail byte 0x5C that came in through the
// conversion to UTF-16 is never taken for a separator.
SplitPath Split(const char16_t* path)
{
    SplitPath split;
    const std::u16string_view text(path);
    split.rooted = !text.empty() && IsSeparator(text.front());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        if (end > start) split.components.push_back(Kit_Utf16ToUtf8(text.substr(start, end - start)));
        start = end + 1;
    }
    return split;
}

// Decodes UTF-8 leniently: a byte that starts no valid sequence stands for
// itself, so names that are not UTF-8 still compare byte for byte.
std::u32string DecodeUtf8(const std::string& text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t code = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            length = 1;
            code = 0xDC00 + lead;   // cannot collide with a decoded character
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

std::u32string Folded(const std::string& utf8)
{
    std::u32string text = DecodeUtf8(utf8);
    std::transform(text.begin(), text.end(), text.begin(), FoldCase);
    return text;
}

// "*" matches any run of characters, "?" any one character.
bool MatchWildcard(const std::u32string& name, const std::u32string& pattern)
{
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::u32string::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::u32string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

std::string Join(const std::string& directory, const std::string& name)
{
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The directory's entry names in byte order, without "." and "..".
std::vector<std::string> ListNames(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* const dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return names;
    while (const dirent* const entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> FindComponent(const std::string& directory, const std::string& component)
{
    if (component == "." || component == ".." || Exists(Join(directory, component))) {
        return Join(directory, component);
    }
    const std::u32string wanted = Folded(component);
    for (const std::string& name : ListNames(directory)) {
        if (Folded(name) == wanted) return Join(directory, name);
    }
    return std::nullopt;
}

// The host path of the first `count` components, each found whatever its
// case; nullopt when one of them does not exist.
std::optional<std::string> Resolve(const SplitPath& split, std::size_t count)
{
    std::string host = split.rooted ? "/" : "";
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string> found = FindComponent(host, split.components[i]);
        if (!found) return std::nullopt;
        host = *found;
    }
    return host;
}

std::optional<std::string> ResolveWhole(const char16_t* path)
{
    if (path == nullptr) return std::nullopt;
    const SplitPath split = Split(path);
    if (split.components.empty() && !split.rooted) return std::nullopt;
    return Resolve(split, split.components.size());
}

FileFindData MakeFindData(const std::string& directory, const std::string& name)
{
    FileFindData data{};
    const std::u16string wide = Kit_Utf8ToUtf16(name);
    const std::size_t units = std::min(wide.size(), FILE_FIND_NAME_UNITS - 1);
    std::copy_n(wide.begin(), units, data.name);
    data.name[units] = u'\0';

    const std::string path = Join(directory, name);
    struct statx info{};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0 &&
        statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        return data;
    }
    data.isDirectory = S_ISDIR(info.stx_mode) ? 1 : 0;
    data.size = data.isDirectory ? 0 : info.stx_size;
    const bool hasBirth = (info.stx_mask & STATX_BTIME) != 0;
    KitToLocalTime(hasBirth ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec, data.creationTime);
    KitToLocalTime(info.stx_mtime.tv_sec, data.lastWriteTime);
    return data;
}

}  // namespace

KitFile* KitFile_OpenRead(const char16_t* path)
{
    const std::optional<std::string> host = ResolveWhole(path);
    if (!host) return nullptr;
    // Non-blocking, so that a FIFO named like a data file cannot stall the
    // open; anything but a regular file is refused.
    const int descriptor = open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    auto* const file = new KitFile;
    file->descriptor = descriptor;
    return file;
}

std::int64_t KitFile_Size(KitFile* file)
{
    if (file == nullptr) return -1;
    struct stat info;
    if (fstat(file->descriptor, &info) != 0) return -1;
    return info.st_size;
}

int KitFile_SetPosition(KitFile* file, std::int64_t position)
{
    if (file == nullptr || position < 0) return -1;
    file->position = position;
    return 0;
}

namespace {

// Reads at an absolute offset, retrying interrupted and short reads; the
// bytes read, fewer only at the end of the file or on an error.
std::int64_t ReadAt(int descriptor, char* out, std::int64_t bytes, std::int64_t offset)
{
    std::int64_t total = 0;
    while (total < bytes) {
        const ssize_t got = pread(descriptor, out + total, static_cast<std::size_t>(bytes - total), offset + total);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += got;
    }
    return total;
}

}  // namespace

std::int64_t KitFile_Read(KitFile* file, void* buffer, std::int64_t bytes)
{
    if (file == nullptr || bytes <= 0) return 0;
    auto* const out = static_cast<char*>(buffer);
    if (bytes >= static_cast<std::int64_t>(KitFile::kBlockBytes)) {
        const std::int64_t got = ReadAt(file->descriptor, out, bytes, file->position);
        file->position += got;
        return got;
    }
    const std::int64_t blockEnd = file->blockStart + static_cast<std::int64_t>(file->blockLength);
    if (file->position < file->blockStart || file->position + bytes > blockEnd) {
        file->blockStart = file->position;
        file->blockLength = static_cast<std::size_t>(ReadAt(
            file->descriptor, file->block.data(), static_cast<std::int64_t>(file->block.size()), file->position));
    }
    const std::int64_t offset = file->position - file->blockStart;
    const std::int64_t available = static_cast<std::int64_t>(file->blockLength) - offset;
    const std::int64_t count = std::max<std::int64_t>(0, std::min(bytes, available));
    std::copy_n(file->block.data() + offset, count, out);
    file->position += count;
    return count;
}

int KitFile_Close(KitFile* file)
{
    if (file == nullptr) return -1;
    // Linux releases the descriptor even when close reports an error, so the
    // file is gone either way and must not be closed a second time.
    close(file->descriptor);
    delete file;
    return 0;
}

KitFind* KitFile_FindFirst(const char16_t* pattern, FileFindData* out)
{
    if (pattern == nullptr || out == nullptr) return nullptr;
    const SplitPath split = Split(pattern);
    if (split.components.empty()) return nullptr;
    const std::optional<std::string> directory = Resolve(split, split.components.size() - 1);
    if (!directory) return nullptr;

    const std::u32string wanted = Folded(split.components.back());
    auto* const find = new KitFind{{}, 0};
    for (const std::string& name : ListNames(*directory)) {
        if (MatchWildcard(Folded(name), wanted)) find->entries.push_back(MakeFindData(*directory, name));
    }
    if (find->entries.empty()) {
        delete find;
        return nullptr;
    }
    *out = find->entries[0];
    find->next = 1;
    return find;
}

int KitFile_FindNext(KitFind* find, FileFindData* out)
{
    if (find == nullptr || out == nullptr || find->next >= find->entries.size()) return -1;
    *out = find->entries[find->next++];
    return 0;
}

int KitFile_FindClose(KitFind* find)
{
    if (find == nullptr) return -1;
    delete find;
    return 0;
}

int KitGetCurrentDir(char16_t* buffer, std::size_t units)
{
    if (buffer == nullptr || units == 0) return -1;
    buffer[0] = u'\0';
    std::vector<char> host(4096);
    while (getcwd(host.data(), host.size()) == nullptr) {
        if (errno != ERANGE) return -1;
        host.resize(host.size() * 2);
    }
    const std::u16string wide = Kit_Utf8ToUtf16(host.data());
    const std::size_t count = std::min(wide.size(), units - 1);
    std::copy_n(wide.begin(), count, buffer);
    buffer[count] = u'\0';
    return 0;
}

int KitChangeDir(const char16_t* path)
{
    const std::optional<std::string> host = ResolveWhole(path);
    if (!host) return -1;
    return chdir(host->c_str()) == 0 ? 0 : -1;
}

void KitToLocalTime(std::int64_t unixSeconds, int out[6])
{
    std::fill(out, out + 6, 0);
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return;
    out[0] = local.tm_year + 1900;
    out[1] = local.tm_mon + 1;
    out[2] = local.tm_mday;
    out[3] = local.tm_hour;
    out[4] = local.tm_min;
    out[5] = local.tm_sec;
}
