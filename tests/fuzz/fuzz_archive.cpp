// A whole archive opened from memory, listed two levels deep, and every
// listed file read through a stream, in pieces and after a seek.
#include <cstdint>
#include <string>
#include <vector>

#include "charset_modules.h"
#include "archive/archive_lookup.h"
#include "archive/archive_record.h"
#include "archive/archive_stream.h"
#include "shell/kit.h"
#include "shell/stream_table.h"

namespace {

// Reads to the end in 257-byte pieces, then seeks by -3 with origin 2 and asks for 7 bytes. Return
// values are ignored because only a crash or a sanitizer report matters here.
void ReadFile(ArchiveRecord* archive, const std::string& path)
{
    ArchiveStream stream;
    if (ArchiveStream_Open(&stream, archive, path, 0) != 0) return;
    std::uint8_t buffer[257];
    while (ArchiveStream_Read(&stream, buffer, sizeof buffer) > 0) {
    }
    ArchiveStream_Seek(&stream, -3, 2);
    ArchiveStream_Read(&stream, buffer, 7);
    ArchiveStream_Close(&stream);
}

// Recursion stops at depth 2, and each directory gives at most 64 entries, which bounds the work
// on archives with huge listings. The continue for "." and ".." jumps to the loop condition, so
// those entries also count toward the 64.
void List(ArchiveRecord* archive, const std::string& dir, int depth)
{
    FileFindData data;
    ArchiveFindRecord* find = Archive_FindFirst(archive, dir + "*", &data);
    if (!find) return;
    int entries = 0;
    do {
        const std::string name = Kit_Utf16ToShiftJis(data.name);
        if (name == "." || name == "..") continue;
        if (data.isDirectory) {
            if (depth < 2) List(archive, dir + name + "\\", depth + 1);
        } else {
            ReadFile(archive, dir + name);
        }
    } while (++entries < 64 && Archive_FindNext(find, &data) == 0 && ++find->nextIndex);
    delete find;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KeepCharsetModulesLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> image(data, data + size);
    // Each input is opened twice, once with a null key and once with a key string. A failed open
    // skips only that round.
    for (const char* key : {static_cast<const char*>(nullptr), "velmiran fuzz"}) {
        ArchiveRecord archive;
        Archive_InitRecord(&archive);
        if (Archive_OpenInMemory(&archive, image.data(), static_cast<int>(image.size()), 1, 0, key, nullptr) != 0) {
            continue;
        }
        List(&archive, "", 0);
        // This fixed path is read even when the listing never reaches it.
        ReadFile(&archive, "A\\B\\C.TXT");
        Archive_Close(&archive);
    }
    return 0;
}
