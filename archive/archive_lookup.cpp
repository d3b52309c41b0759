/*
 * Looks up names in an archive's directory tree, stepping through text one whole character at a
 * time with the code-page helpers so that multi-byte characters are never split. A name to find is
 * upper-cased into a search record holding zero-padded bytes, a 4-byte unit count and a byte sum;
 * the count and sum screen out entries cheaply before the bytes are compared. Directory walks move
 * archive->currentDir, while Archive_FindFileEntry and Archive_FindFirst put it back before
 * returning. A listing remembers a directory offset, an upper-cased pattern and an index, and
 * Archive_FindNext scans that directory's entries and then the "." and ".." pseudo-entries.
 */
#include "archive/archive_lookup.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "archive/archive_text.h"
#include "shell/kit.h"
#include "shell/stream_table.h"

namespace {

// The character's single-unit value is compared with the ASCII code, so one test serves every code
// page that Archive_SingleUnitValue handles.
bool IsChar(int codePage, std::string_view character, char ascii)
{
    return Archive_SingleUnitValue(codePage, character) == static_cast<unsigned char>(ascii);
}

bool IsSeparator(int codePage, std::string_view character)
{
    return IsChar(codePage, character, '\\') || IsChar(codePage, character, '/');
}

// Byte index of the first separator character, or npos.
std::size_t FindSeparator(int codePage, std::string_view text)
{
    // Stepping by whole characters means a trailing byte of a double-byte character is never
    // tested on its own as a separator.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Archive_CharBytes(codePage, text.substr(i));
        if (IsSeparator(codePage, text.substr(i, n))) return i;
        i += n;
    }
    return std::string_view::npos;
}

// True when the text is exactly the given ASCII characters.
bool IsWhole(int codePage, std::string_view text, std::string_view ascii)
{
    std::size_t i = 0;
    for (const char c : ascii) {
        if (i >= text.size()) return false;
        const std::size_t n = Archive_CharBytes(codePage, text.substr(i));
        if (!IsChar(codePage, text.substr(i, n), c)) return false;
        i += n;
    }
    return i == text.size();
}

// The byte of a one-unit character that holds its low eight bits.
std::size_t LowByteIndex(int codePage)
{
    switch (codePage) {
    case 1201: return 1;
    case 32767: return 3;
    default: return 0;
    }
}

// Letters a to z become A to Z, character by character; every other
// character (a double-byte character's second byte included) is unchanged.
std::string UpperCase(int codePage, std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t n = Archive_CharBytes(codePage, std::string_view(out).substr(i));
        const long value = Archive_SingleUnitValue(codePage, std::string_view(out).substr(i, n));
        // Only the byte holding the low eight bits is rewritten, because a to z and A to Z differ
        // only there. For example, a value of 'q' becomes 'Q' in that byte, and the other bytes of
        // a wide unit keep their contents.
        if (value >= 'a' && value <= 'z') out[i + LowByteIndex(codePage)] = static_cast<char>(value - 'a' + 'A');
        i += n;
    }
    return out;
}

// How many entries of a directory lie inside the file table, so that a
// corrupt count cannot make a scan run on for ever.
std::uint64_t ReadableCount(const ArchiveHeadBlock& head, const ArchiveDirRecord& dir)
{
    // The first test keeps head.size - head.fileTable from wrapping below zero. For example, with
    // size 1000, fileTable 200 and FirstEntryOffset 160, room is 640 bytes divided by the entry
    // size, and EntryCount is capped at that.
    if (head.fileTable > head.size || dir.FirstEntryOffset > head.size - head.fileTable) return 0;
    const std::uint64_t room = (head.size - head.fileTable - dir.FirstEntryOffset) / ARCHIVE_FILE_ENTRY_SIZE;
    return std::min(room, dir.EntryCount);
}

// Archive times are 100-nanosecond ticks since 1601.
void ToLocalTime(std::uint64_t fileTime, int out[6])
{
    constexpr std::uint64_t kTicksPerSecond = 10000000;
    constexpr std::int64_t kUnixEpochSeconds = 11644473600;
    // Dividing by the tick rate drops sub-second ticks, and the epoch offset turns seconds since
    // 1601 into seconds since 1970 for KitToLocalTime.
    KitToLocalTime(static_cast<std::int64_t>(fileTime / kTicksPerSecond) - kUnixEpochSeconds, out);
}

void FillFindData(FileFindData* out, std::u16string_view name, int isDirectory, std::uint64_t size,
                  const ArchiveFileEntry* entry)
{
    if (!out) return;
    // The name is cut to leave room for the zero unit written after it.
    const std::size_t n = std::min(name.size(), FILE_FIND_NAME_UNITS - 1);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), out->name);
    out->name[n] = 0;
    out->isDirectory = isDirectory;
    out->size = size;
    // Only the "." and ".." pseudo-entries come without an entry; they report zeroed times.
    if (entry) {
        ToLocalTime(entry->CreateTime, out->creationTime);
        ToLocalTime(entry->LastWriteTime, out->lastWriteTime);
    } else {
        std::fill(out->creationTime, out->creationTime + 6, 0);
        std::fill(out->lastWriteTime, out->lastWriteTime + 6, 0);
    }
}

}  // namespace

// The name ends at the first separator or zero character, and *length reports its byte count even
// when the record is rejected. The record is cleared first, so a rejected record keeps NameUnits
// 0, which Archive_NameMatches never accepts.
int Archive_MakeSearchRecord(const ArchiveRecord& archive, std::string_view text, ArchiveSearchRecord* out,
                             std::size_t* length)
{
    const int cp = archive.codePage;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t n = Archive_CharBytes(cp, text.substr(end));
        const std::string_view c = text.substr(end, n);
        if (IsSeparator(cp, c) || IsChar(cp, c, '\0')) break;
        end += n;
    }
    if (length) *length = end;
    std::memset(out->name, 0, sizeof out->name);
    out->NameSum = 0;
    out->NameUnits = 0;
    if (end >= ARCHIVE_SEARCH_NAME_BYTES) return -1;   // no room for the padding: matches nothing
    const std::string upper = UpperCase(cp, text.substr(0, end));
    std::uint16_t sum = 0;
    // The sum adds the upper-cased bytes and wraps at 16 bits.
    for (const char c : upper) sum = static_cast<std::uint16_t>(sum + static_cast<std::uint8_t>(c));
    std::memcpy(out->name, upper.data(), upper.size());
    out->NameSum = sum;
    // The unit count covers the name plus at least one zero byte of padding. For example, 5 bytes
    // give 2 units (8 bytes compared) and 8 bytes give 3 units.
    out->NameUnits = static_cast<std::uint16_t>(end / 4 + 1);
    return 0;
}

bool Archive_NameMatches(const ArchiveNameRecord& name, const ArchiveSearchRecord& search)
{
    // The memcmp covers the zero padding as well as the name, so "AB" cannot match "ABC" even when
    // the sums differ only by accident.
    return search.NameUnits != 0 && name.NameUnits == search.NameUnits && name.NameSum == search.NameSum &&
           std::memcmp(name.upperName.data(), search.name, std::size_t{search.NameUnits} * 4) == 0;
}

// Only a directory entry whose DataOffset reads as a valid directory record is taken. currentDir
// is left unchanged when nothing matches.
int Archive_FindSubDir(ArchiveRecord* archive, const ArchiveSearchRecord& search)
{
    const ArchiveHeadBlock head = Archive_HeadBlock(*archive);
    ArchiveDirRecord dir, sub;
    if (!Archive_GetDirRecord(head, archive->currentDir, &dir)) return -1;
    ArchiveFileEntry entry;
    ArchiveNameRecord name;
    for (std::uint64_t i = 0; Archive_GetDirEntry(head, dir, i, &entry); ++i) {
        if (entry.IsDirectory() && Archive_GetNameRecord(head, entry.NameOffset, &name) &&
            Archive_NameMatches(name, search) && Archive_GetDirRecord(head, entry.DataOffset, &sub)) {
            archive->currentDir = entry.DataOffset;
            return 0;
        }
    }
    return -1;
}

// A path made wholly of ".", a separator or ".." is handled first, and ".." fails at the root.
// Otherwise components are matched one by one from currentDir, and on failure currentDir stays at
// the last directory reached.
int Archive_WalkDirectory(ArchiveRecord* archive, std::string_view path, ArchiveSearchRecord* failed,
                          bool* failedWasLast)
{
    const int cp = archive->codePage;
    ArchiveSearchRecord local;
    ArchiveSearchRecord* const record = failed ? failed : &local;
    if (failedWasLast) *failedWasLast = false;
    if (IsWhole(cp, path, ".")) return 0;
    if (IsWhole(cp, path, "\\") || IsWhole(cp, path, "/")) {
        archive->currentDir = 0;
        return 0;
    }
    if (IsWhole(cp, path, "..")) {
        ArchiveDirRecord dir;
        if (!Archive_GetDirRecord(Archive_HeadBlock(*archive), archive->currentDir, &dir) ||
            dir.ParentDirOffset == ARCHIVE_NONE) {
            return -1;
        }
        archive->currentDir = dir.ParentDirOffset;
        return 0;
    }
    std::size_t pos = 0;
    for (;;) {
        const std::string_view rest = path.substr(pos);
        const std::size_t sep = FindSeparator(cp, rest);
        const std::size_t componentLength = sep == std::string_view::npos ? rest.size() : sep;
        // An empty component before a separator, such as the start of "\A\B", returns the walk to
        // the root.
        if (componentLength == 0 && sep != std::string_view::npos) {
            archive->currentDir = 0;
        } else {
            Archive_MakeSearchRecord(*archive, rest.substr(0, componentLength), record, nullptr);
            if (Archive_FindSubDir(archive, *record) != 0) {
                if (failedWasLast) {
                    const std::size_t after = sep == std::string_view::npos
                                                  ? rest.size()
                                                  : sep + Archive_CharBytes(cp, rest.substr(sep));
                    *failedWasLast = after == rest.size();
                }
                return -1;
            }
        }
        if (sep == std::string_view::npos) return 0;
        pos += sep + Archive_CharBytes(cp, rest.substr(sep));
        // A separator at the very end finishes the walk successfully.
        if (pos >= path.size()) return 0;
    }
}

bool Archive_FindFileEntry(ArchiveRecord* archive, std::string_view path, ArchiveFileEntry* entryOut,
                           ArchiveDirRecord* dirOut)
{
    const std::uint64_t remembered = archive->currentDir;
    path = Archive_UpToNul(archive->codePage, path);
    ArchiveSearchRecord search;
    bool searchable = false;
    // A bare name is looked up directly in the current directory. A path with separators is walked
    // so that, when the walk fails at its last component, currentDir sits in that component's
    // parent and search holds that component's name.
    if (FindSeparator(archive->codePage, path) == std::string_view::npos) {
        searchable = Archive_MakeSearchRecord(*archive, path, &search, nullptr) == 0;
    } else {
        // A walk that succeeds names a directory.  One that fails must fail
        // at the last component: a missing middle directory finds nothing,
        // rather than a file of that name one level up.
        bool failedWasLast = false;
        searchable = Archive_WalkDirectory(archive, path, &search, &failedWasLast) != 0 && failedWasLast;
    }
    bool found = false;
    const ArchiveHeadBlock head = Archive_HeadBlock(*archive);
    ArchiveDirRecord dir;
    if (searchable && Archive_GetDirRecord(head, archive->currentDir, &dir)) {
        ArchiveFileEntry entry;
        ArchiveNameRecord name;
        for (std::uint64_t i = 0; !found && Archive_GetDirEntry(head, dir, i, &entry); ++i) {
            if (!entry.IsDirectory() && Archive_GetNameRecord(head, entry.NameOffset, &name) &&
                Archive_NameMatches(name, search)) {
                found = true;
                if (entryOut) *entryOut = entry;
                if (dirOut) *dirOut = dir;
            }
        }
    }
    // currentDir is restored whether or not the entry was found, so a lookup never moves the
    // caller's position.
    archive->currentDir = remembered;
    return found;
}

int Archive_SplitPath(const ArchiveRecord& archive, std::string_view path, std::string_view* name,
                      std::string_view* dir)
{
    const int cp = archive.codePage;
    std::size_t split = std::string_view::npos;
    std::size_t splitLength = 0;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t n = Archive_CharBytes(cp, path.substr(i));
        const std::string_view c = path.substr(i, n);
        // The last separator or colon wins. "A\B\*.*" splits into dir "A\B" and name "*.*",
        // "C:NAME" into "C" and "NAME", and the separator itself belongs to neither part.
        if (IsSeparator(cp, c) || IsChar(cp, c, ':')) {
            split = i;
            splitLength = n;
        }
        i += n;
    }
    if (split == std::string_view::npos) {
        *name = path;
        *dir = {};
    } else {
        *name = path.substr(split + splitLength);
        *dir = path.substr(0, split);
    }
    return 0;
}

ArchiveFindRecord* Archive_FindFirst(ArchiveRecord* archive, std::string_view pattern, FileFindData* out)
{
    auto* find = new (std::nothrow) ArchiveFindRecord{};
    if (!find) return nullptr;
    // A path or pattern runs to its end or to its first zero unit.
    const int cp = archive->codePage;
    std::string_view name, dir;
    Archive_SplitPath(*archive, Archive_UpToNul(cp, pattern), &name, &dir);
    // Both parts are upper-cased, because the walk and the wildcard match compare against
    // upper-case names.
    const std::string upperName = UpperCase(cp, name);
    const std::string upperDir = UpperCase(cp, dir);

    const std::uint64_t remembered = archive->currentDir;
    if (!upperDir.empty() && Archive_WalkDirectory(archive, upperDir, nullptr) != 0) {
        archive->currentDir = remembered;
        delete find;
        return nullptr;
    }
    find->archive = archive;
    find->dirOffset = archive->currentDir;
    archive->currentDir = remembered;
    // Cut to whole code units, leaving room for a terminating zero unit.
    const std::size_t unit = Archive_UnitBytes(cp);
    // For example, a 260-byte field with 4-byte units gives room (260 - 4) / 4 * 4 = 256 bytes, so
    // the zero-initialised final unit stays zero.
    const std::size_t room = (sizeof find->pattern - unit) / unit * unit;
    find->patternLength = std::min(upperName.size(), room);
    std::memcpy(find->pattern, upperName.data(), find->patternLength);
    find->nextIndex = 0;
    // An empty first result discards the listing. Archive_FindNext leaves nextIndex on the item it
    // returns, and the increment here steps past it.
    if (Archive_FindNext(find, out) != 0) {
        delete find;
        return nullptr;
    }
    ++find->nextIndex;
    return find;
}

int Archive_FindNext(ArchiveFindRecord* find, FileFindData* out)
{
    ArchiveRecord& archive = *find->archive;
    const ArchiveHeadBlock head = Archive_HeadBlock(archive);
    ArchiveDirRecord dir;
    if (!Archive_GetDirRecord(head, find->dirOffset, &dir)) return -1;
    const auto count = static_cast<std::int64_t>(ReadableCount(head, dir));
    const bool isRoot = dir.ParentDirOffset == ARCHIVE_NONE;
    // Indexes below count are real entries. Index count is ".", and count + 1 is "..", which is
    // offered only below the root.
    const std::int64_t candidates = count + (isRoot ? 1 : 2);
    const int cp = archive.codePage;
    const std::string_view pattern(find->pattern, find->patternLength);

    for (std::int64_t index = find->nextIndex; index < candidates; ++index) {
        if (index >= count) {
            const std::u16string_view dots = index == count ? u"." : u"..";
            // The dot names are converted into the archive's code page so the pattern can match
            // them like any other name.
            if (Archive_MatchWildcard(archive, Archive_FromUtf16(dots, cp), pattern) != 0) continue;
            find->nextIndex = index;
            FillFindData(out, dots, 1, 0, nullptr);
            return 0;
        }
        ArchiveFileEntry entry;
        ArchiveNameRecord name;
        // An entry or name that cannot be read is skipped rather than ending the listing.
        if (!Archive_GetDirEntry(head, dir, static_cast<std::uint64_t>(index), &entry) ||
            !Archive_GetNameRecord(head, entry.NameOffset, &name)) {
            continue;
        }
        if (Archive_MatchWildcard(archive, Archive_UpToNul(cp, name.upperName), pattern) != 0) continue;
        find->nextIndex = index;
        // Matching uses the upper-case name, but the listing reports the case-kept name converted
        // to UTF-16.
        FillFindData(out, Archive_ToUtf16(name.caseKeptName, cp), entry.IsDirectory() ? 1 : 0, entry.DataSize,
                     &entry);
        return 0;
    }
    return -1;
}

// Returns 0 on a match and -1 otherwise, comparing whole characters. A '?' takes any single
// character. After a run of '*', the first occurrence in the name of the next pattern character is
// taken and never revisited.
int Archive_MatchWildcard(const ArchiveRecord& archive, std::string_view name, std::string_view pattern)
{
    const int cp = archive.codePage;
    std::size_t n = 0, w = 0;
    const auto charAt = [cp](std::string_view text, std::size_t at) {
        return text.substr(at, Archive_CharBytes(cp, text.substr(at)));
    };
    for (;;) {
        // Once the name is used up, only trailing stars may remain, so "ABC" matches "ABC**" but
        // not "ABC*D".
        if (n >= name.size()) {
            while (w < pattern.size() && IsChar(cp, charAt(pattern, w), '*')) w += charAt(pattern, w).size();
            return w >= pattern.size() ? 0 : -1;
        }
        if (w >= pattern.size()) return -1;
        const std::string_view wc = charAt(pattern, w);
        if (IsChar(cp, wc, '*')) {
            while (w < pattern.size() && IsChar(cp, charAt(pattern, w), '*')) w += charAt(pattern, w).size();
            if (w >= pattern.size()) return 0;
            const std::string_view target = charAt(pattern, w);
            while (n < name.size() && charAt(name, n) != target) n += charAt(name, n).size();
            if (n >= name.size()) return -1;
            n += charAt(name, n).size();
            w += target.size();
            continue;
        }
        const std::string_view nc = charAt(name, n);
        if (!IsChar(cp, wc, '?') && wc != nc) return -1;
        n += nc.size();
        w += wc.size();
    }
}
