// Data-file handles: "File" handles of the kit's handle manager, each holding
// a stream opened through the stream table.
#include <string>

#include "shell/data_file.h"
#include "shell/kit.h"

namespace {

// The most data-file handles that can be live at once.
constexpr int kMaxDataFiles = 32768;

bool g_dataFileInitialized = false;
int g_fileHandleType = -1;

const StreamSet kDataFileStreams = {
    StreamTable_Tell, StreamTable_Seek, StreamTable_Read, StreamTable_Eof, StreamTable_IsIdle, StreamTable_Close,
};

const StreamSet kMemoryStreams = {
    MemoryStream_Tell, MemoryStream_Seek, MemoryStream_Read, MemoryStream_Eof, MemoryStream_IsIdle, MemoryStream_Close,
};

// Before initialization, or after termination, every handle lookup yields null, so the handle
// functions report -1.
DataFileRecord* FindRecord(int handle)
{
    if (!g_dataFileInitialized) return nullptr;
    return static_cast<DataFileRecord*>(KitHandle_Get(g_fileHandleType, handle));
}

// The kit's log takes Shift-JIS; the messages are written here in UTF-8.
void WriteLog(const char* utf8)
{
    WriteKitLog(Kit_ConvertText(utf8, CODEPAGE_UTF8, CODEPAGE_SHIFT_JIS).c_str());
}

}  // namespace

// A second call fails with -1; DataFile_Open initializes on first use, so callers need not call
// this.
int DataFile_Initialize()
{
    if (g_dataFileInitialized) return -1;
    WriteLog("ファイルアクセス処理の初期化...");
    // Registering DataFile_OnDelete means deleting any handle, including through DataFile_Close,
    // also closes its stream.
    g_fileHandleType = KitHandle_CreateType("File", kMaxDataFiles, sizeof(DataFileRecord), DataFile_OnDelete);
    if (g_fileHandleType < 0) return -1;
    WriteLog("成功\n");
    g_dataFileInitialized = true;
    return 0;
}

int DataFile_Terminate()
{
    if (!g_dataFileInitialized) return -1;
    KitHandle_ReleaseType(g_fileHandleType);
    g_fileHandleType = -1;
    g_dataFileInitialized = false;
    return 0;
}

int DataFile_OnDelete(void* record)
{
    // Clearing the stream after closing it keeps a repeated delete from closing it twice.
    auto* const file = static_cast<DataFileRecord*>(record);
    if (file->stream != 0) {
        StreamTable_Close(file->stream);
        file->stream = 0;
    }
    return 0;
}

int DataFile_Open(const char* path, int async)
{
    // 0 is the failure value throughout, so valid handles are never 0.
    if (path == nullptr) return 0;
    if (!g_dataFileInitialized && DataFile_Initialize() != 0) return 0;
    const int handle = KitHandle_Create(g_fileHandleType);
    if (handle < 0) return 0;
    auto* const record = static_cast<DataFileRecord*>(KitHandle_Get(g_fileHandleType, handle));
    // The Shift-JIS path is converted to UTF-16 before the stream table opens it.
    const std::u16string widePath = Kit_ShiftJisToUtf16(path);
    record->stream = StreamTable_Open(widePath.c_str(), 0, 1, async ? 1 : 0);
    if (record->stream == 0) {
        // A failed open frees the handle it has just created, so none leak.
        KitHandle_Delete(handle);
        return 0;
    }
    // The stream functions are stored only once the open has succeeded.
    record->streams = kDataFileStreams;
    return handle;
}

int DataFile_Close(int handle)
{
    if (FindRecord(handle) == nullptr) return -1;
    return KitHandle_Delete(handle);
}

// Works without a handle: it opens its own stream, seeks to the end, reads the position and closes
// the stream.
std::int64_t DataFile_Size(const char* path)
{
    if (path == nullptr) return -1;
    const std::u16string widePath = Kit_ShiftJisToUtf16(path);
    const StreamHandle stream = StreamTable_Open(widePath.c_str(), 0, 1, 0);
    if (stream == 0) return -1;
    StreamTable_Seek(stream, 0, SEEK_ORIGIN_END);
    const std::int64_t size = StreamTable_Tell(stream);
    StreamTable_Close(stream);
    return size;
}

int DataFile_Read(void* buffer, int size, int handle)
{
    const DataFileRecord* const record = FindRecord(handle);
    if (record == nullptr) return -1;
    // A negative size must not become a huge count.
    if (buffer == nullptr || size <= 0) return 0;
    return static_cast<int>(record->streams.Read(buffer, 1, static_cast<std::size_t>(size), record->stream));
}

int DataFile_AtEnd(int handle)
{
    const DataFileRecord* const record = FindRecord(handle);
    if (record == nullptr) return -1;
    const StreamSet& streams = record->streams;
    // The position is saved and restored around the seek to the end, so this test leaves the read
    // position unchanged.
    const std::int64_t position = streams.Tell(record->stream);
    streams.Seek(record->stream, 0, SEEK_ORIGIN_END);
    const std::int64_t end = streams.Tell(record->stream);
    streams.Seek(record->stream, position, SEEK_ORIGIN_START);
    return position == end ? 1 : 0;
}

const StreamSet* DataFile_GetStreamSet()
{
    return &kDataFileStreams;
}

const StreamSet* DataFile_GetMemoryStreamSet()
{
    return &kMemoryStreams;
}

// Passes the key string to the archive file system and returns its result.
int DataFile_SetArchiveKey(const char* keyString)
{
    return ArchiveFs_UseKeyString(keyString);
}

DataFileRecord* DataFile_FindRecord(int handle)
{
    return FindRecord(handle);
}
