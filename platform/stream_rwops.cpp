// An SDL_RWops over a stream of the stream table, read through the data-file
// stream set: the kit never opens a data file by path itself.
#include "platform/stream_rwops.h"

#include <string>

#include "shell/data_file.h"
#include "shell/kit.h"
#include "shell/stream_table.h"

namespace kit {
namespace {

// Allocated per SDL_RWops in OpenDataStream and deleted in CloseStream.
struct StreamSource {
    const StreamSet* streams;
    StreamHandle stream;
};

StreamSource& SourceOf(SDL_RWops* rw)
{
    return *static_cast<StreamSource*>(rw->hidden.unknown.data1);
}

int ToSeekOrigin(int whence)
{
    switch (whence) {
    case RW_SEEK_CUR: return SEEK_ORIGIN_CURRENT;
    case RW_SEEK_END: return SEEK_ORIGIN_END;
    // Any origin SDL does not name as current or end is taken as from the start.
    default: return SEEK_ORIGIN_START;
    }
}

Sint64 SeekStream(SDL_RWops* rw, Sint64 offset, int whence)
{
    const StreamSource& source = SourceOf(rw);
    if (source.streams->Seek(source.stream, offset, ToSeekOrigin(whence)) != 0) {
        // SDL_SetError returns -1, the failure value SDL expects from a seek; on success the new
        // position is returned.
        return SDL_SetError("cannot seek in the data file");
    }
    return source.streams->Tell(source.stream);
}

Sint64 SizeOfStream(SDL_RWops* rw)
{
    const StreamSource& source = SourceOf(rw);
    const std::int64_t here = source.streams->Tell(source.stream);
    // Measures by seeking to the end and back to where reading stood, so asking the size leaves
    // the read position unchanged; -1 when the position cannot be told or the end cannot be
    // reached.
    if (here < 0 || source.streams->Seek(source.stream, 0, SEEK_ORIGIN_END) != 0) return -1;
    const std::int64_t size = source.streams->Tell(source.stream);
    source.streams->Seek(source.stream, here, SEEK_ORIGIN_START);
    return size;
}

size_t ReadStream(SDL_RWops* rw, void* buffer, size_t size, size_t count)
{
    // An empty request returns 0 without touching the stream.
    if (size == 0 || count == 0) return 0;
    const StreamSource& source = SourceOf(rw);
    return source.streams->Read(buffer, size, count, source.stream);
}

size_t RefuseWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("data files are read only");
    return 0;
}

int CloseStream(SDL_RWops* rw)
{
    StreamSource* source = &SourceOf(rw);
    // The close result is reported as 0 or -1, and the source and the SDL_RWops are freed either
    // way.
    const int result = source->streams->Close(source->stream);
    delete source;
    SDL_FreeRW(rw);
    return result == 0 ? 0 : -1;
}

}  // namespace

SDL_RWops* OpenDataStream(const char* shiftJisPath, bool* inArchive)
{
    if (shiftJisPath == nullptr) return nullptr;
    const StreamSet* streams = DataFile_GetStreamSet();
    if (streams == nullptr) return nullptr;
    const std::u16string path = Kit_ShiftJisToUtf16(shiftJisPath);
    const StreamHandle stream = StreamTable_Open(path.c_str(), 0, 1, 0);
    // Handle 0 means the stream table could not open the path.
    if (stream == 0) return nullptr;
    if (inArchive != nullptr) *inArchive = StreamTable_IsInArchive(stream) == 1;

    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        // The stream is closed here, since no SDL_RWops exists yet to close it.
        streams->Close(stream);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SizeOfStream;
    rw->seek = SeekStream;
    rw->read = ReadStream;
    rw->write = RefuseWrite;
    rw->close = CloseStream;
    rw->hidden.unknown.data1 = new StreamSource{streams, stream};
    rw->hidden.unknown.data2 = nullptr;
    return rw;
}

}  // namespace kit
