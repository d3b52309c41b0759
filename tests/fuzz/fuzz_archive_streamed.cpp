// A whole archive reached the game's way: written as Data.DXA beside the
// data folder of a temporary game folder and opened through the stream set
// by path, with the archive file streamed from disk.  It is listed two
// levels deep through the listing operations, and every listed file is read
// in pieces of several sizes, with seeks, tells and end tests between, under
// the default key string and under another.
#include <cstdint>
#include <span>
#include <string>

#include "archive/archive_fs.h"
#include "charset_modules.h"
#include "fuzz_game_dir.h"
#include "shell/stream_table.h"

namespace {

void ReadFile(const std::u16string& path)
{
    const StreamHandle stream = ArchiveFs_Open(path.c_str(), 0, 1, 0);
    if (stream == 0) return;
    std::uint8_t buffer[65536];
    // Small pieces first, then large ones, as the line reader and the kit's
    // loaders ask.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        ArchiveFs_Read(buffer, piece, 1, stream);
    }
    ArchiveFs_Read(buffer, 4, 3, stream);
    while (ArchiveFs_Read(buffer, 1, sizeof buffer, stream) > 0) {
    }
    ArchiveFs_Eof(stream);
    ArchiveFs_Seek(stream, -3, SEEK_ORIGIN_END);
    ArchiveFs_Read(buffer, 1, 7, stream);
    ArchiveFs_Seek(stream, 5, SEEK_ORIGIN_START);
    ArchiveFs_Seek(stream, -2, SEEK_ORIGIN_CURRENT);
    ArchiveFs_Tell(stream);
    ArchiveFs_Read(buffer, 1, 300, stream);
    ArchiveFs_IsIdle(stream);
    ArchiveFs_IsInArchive(stream);
    ArchiveFs_Close(stream);
}

void List(const std::u16string& dir, int depth)
{
    FileFindData data;
    const FindHandle find = ArchiveFs_FindFirst((dir + u"*").c_str(), &data);
    if (find == -1) return;
    int entries = 0;
    do {
        const std::u16string name = data.name;
        if (name == u"." || name == u"..") continue;
        if (data.isDirectory) {
            if (depth < 2) List(dir + name + u"\\", depth + 1);
        } else {
            ReadFile(dir + name);
        }
    } while (++entries < 64 && ArchiveFs_FindNext(find, &data) == 0);
    ArchiveFs_FindClose(find);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KeepCharsetModulesLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TheFuzzGameDir().Write("Data.DXA", std::span<const std::uint8_t>(data, size));
    for (const char* key : {static_cast<const char*>(nullptr), "velmiran fuzz"}) {
        ArchiveFs_UseKeyString(key);
        List(u"Data/", 0);
        ReadFile(u"Data/A/B/C.TXT");
        // The next round reads the file anew: an archive stays open, and
        // would be found again, until it is purged.
        ArchiveFs_PurgeUnused();
    }
    return 0;
}
