// Text lines from data files: encoding detection and the line reader, which
// hands every line over in Shift-JIS whatever the file's encoding.
#include <algorithm>
#include <array>
#include <new>
#include <thread>
#include <vector>

#include "shell/data_file.h"
#include "shell/kit.h"

namespace {

// The kit's byte-string format, the output of the line reader.
constexpr int kByteFormat = CODEPAGE_SHIFT_JIS;
constexpr std::int64_t kDetectionLimit = 1048576;
constexpr std::array<int, 9> kCandidates = {
    CODEPAGE_UTF32LE, CODEPAGE_UTF32BE, CODEPAGE_UTF16LE, CODEPAGE_UTF16BE, CODEPAGE_SHIFT_JIS, CODEPAGE_UTF8,
    936, 949, 950,
};
constexpr std::uint32_t kCarriageReturn = 13;
constexpr std::uint32_t kLineFeed = 10;

void WaitUntilIdle(const StreamSet& streams, StreamHandle stream)
{
    while (streams.IsIdle(stream) == 0) std::this_thread::yield();
}

// Reads what is left of a character cut short by the end of the file, so
// that the stream reaches its end instead of offering the same bytes again.
void ConsumeCutCharacter(const StreamSet& streams, StreamHandle stream, int bytesMissing)
{
    unsigned char scratch[8];
    if (bytesMissing > 0) streams.Read(scratch, 1, static_cast<std::size_t>(bytesMissing), stream);
}

int DetectByteOrderMark(DataFileRecord* record, const unsigned char* head, std::size_t got)
{
    if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
        record->codePage = CODEPAGE_UTF16LE;
        return 2;
    }
    if (got >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
        record->codePage = CODEPAGE_UTF16BE;
        return 2;
    }
    if (got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        record->codePage = CODEPAGE_UTF8;
        return 3;
    }
    return 0;
}

// The first candidate whose every character is known, else the one with
// the most known characters (the earlier one on a tie).
int ChooseCodePage(const std::vector<unsigned char>& sample)
{
    int best = kCandidates[0];
    std::size_t bestKnown = 0;
    bool haveBest = false;
    for (const int codePage : kCandidates) {
        std::size_t characters = 0;
        std::size_t known = 0;
        Kit_CountKnownChars(sample.data(), sample.size(), codePage, &characters, &known);
        if (known == characters) return codePage;
        if (!haveBest || known > bestKnown) {
            best = codePage;
            bestKnown = known;
            haveBest = true;
        }
    }
    return best;
}

// The line being filled: at most `limit` bytes, then a terminator.
class LineBuffer {
public:
    LineBuffer(char* buffer, int limit) : buffer_(buffer), limit_(limit) {}

    bool Fits(int bytes) const { return stored_ + bytes <= limit_; }
    bool IsFull() const { return stored_ == limit_; }
    int Stored() const { return stored_; }

    void Store(const unsigned char* bytes, int count)
    {
        std::copy_n(bytes, count, buffer_ + stored_);
        stored_ += count;
    }

    int Terminate()
    {
        buffer_[stored_] = '\0';
        return stored_;
    }

private:
    char* buffer_;
    int limit_;
    int stored_ = 0;
};

// A character in the output format.  Code 0 stays a zero byte; a character
// the output format lacks takes no bytes and is dropped.
struct OutputChar {
    unsigned char bytes[8];
    int count;
};

OutputChar ToOutput(std::uint32_t code, int inputCodePage)
{
    OutputChar out{};
    if (code == 0) {
        out.count = 1;
        return out;
    }
    const std::uint32_t converted = Kit_ConvertCharCode(code, inputCodePage, kByteFormat);
    out.count = converted != 0 ? Kit_EncodeChar(converted, kByteFormat, out.bytes) : 0;
    return out;
}

}  // namespace

int DataFile_ReadChar(const StreamSet& streams, StreamHandle stream, int unitSize, int codePage,
                      std::uint32_t* code, int* byteCount)
{
    unsigned char bytes[8] = {};
    const auto unit = static_cast<std::size_t>(std::clamp(unitSize, 1, 4));
    if (streams.Read(bytes, unit, 1, stream) != 1) {
        ConsumeCutCharacter(streams, stream, static_cast<int>(unit) - 1);
        return 0;
    }
    WaitUntilIdle(streams, stream);
    const auto length = static_cast<std::size_t>(std::clamp(Kit_CharByteLength(bytes, codePage), 1, 8));
    if (length > unit) {
        const std::size_t rest = length - unit;
        if (streams.Read(bytes + unit, rest, 1, stream) != 1) {
            ConsumeCutCharacter(streams, stream, static_cast<int>(rest) - 1);
            return 0;
        }
        WaitUntilIdle(streams, stream);
    }
    *code = Kit_DecodeChar(bytes, static_cast<int>(std::max(length, unit)), codePage);
    *byteCount = static_cast<int>(std::max(length, unit));
    return 1;
}

int DataFile_DetectEncoding(DataFileRecord* record)
{
    const StreamSet& streams = record->streams;
    const StreamHandle stream = record->stream;
    if (record->codePage != 0 || streams.Tell(stream) != 0) return 0;

    unsigned char head[3] = {};
    const std::size_t got = streams.Read(head, 1, 3, stream);
    WaitUntilIdle(streams, stream);
    if (got == 0) return -1;
    const int markLength = DetectByteOrderMark(record, head, got);
    if (markLength > 0) {
        streams.Seek(stream, markLength, SEEK_ORIGIN_START);
        return 0;
    }

    streams.Seek(stream, 0, SEEK_ORIGIN_END);
    const std::int64_t size = std::min(streams.Tell(stream), kDetectionLimit);
    streams.Seek(stream, 0, SEEK_ORIGIN_START);
    if (size <= 0) return 0;

    // Four zero bytes after the sample end the walk of every candidate.
    std::vector<unsigned char> sample;
    try {
        sample.assign(static_cast<std::size_t>(size) + 4, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    streams.Read(sample.data(), static_cast<std::size_t>(size), 1, stream);
    streams.Seek(stream, 0, SEEK_ORIGIN_START);
    record->codePage = ChooseCodePage(sample);
    return 0;
}

int DataFile_ReadLine(char* buffer, int size, int handle)
{
    DataFileRecord* const record = DataFile_FindRecord(handle);
    if (record == nullptr) return -1;
    const StreamSet& streams = record->streams;
    const StreamHandle stream = record->stream;
    if (streams.Eof(stream) != 0) return -1;
    if (DataFile_DetectEncoding(record) == -1) return -1;

    const int inputCodePage = record->codePage != 0 ? record->codePage : kByteFormat;
    const int unitSize = Kit_CodePageUnitSize(inputCodePage);
    if (buffer == nullptr || size <= 0) return 0;
    LineBuffer line(buffer, size - 1);
    if (size == 1) return line.Terminate();

    for (;;) {
        const std::int64_t beforeChar = streams.Tell(stream);
        std::uint32_t code = 0;
        int byteCount = 0;
        if (!DataFile_ReadChar(streams, stream, unitSize, inputCodePage, &code, &byteCount) || code == 0) break;
        const OutputChar out = ToOutput(code, inputCodePage);

        if (code != kCarriageReturn) {
            if (!line.Fits(out.count)) {
                streams.Seek(stream, beforeChar, SEEK_ORIGIN_START);
                break;
            }
            line.Store(out.bytes, out.count);
            if (line.IsFull()) break;
            continue;
        }

        // A CR ends the line only together with the LF right after it.
        const std::int64_t beforeNext = streams.Tell(stream);
        std::uint32_t next = 0;
        if (!DataFile_ReadChar(streams, stream, unitSize, inputCodePage, &next, &byteCount)) {
            if (line.Fits(out.count)) {
                line.Store(out.bytes, out.count);
            } else {
                streams.Seek(stream, beforeChar, SEEK_ORIGIN_START);
            }
            break;
        }
        if (next == kLineFeed) break;
        if (!line.Fits(out.count)) {
            streams.Seek(stream, beforeChar, SEEK_ORIGIN_START);
            break;
        }
        line.Store(out.bytes, out.count);
        // The character after a CR is stored as it is, even a CR or a 0.
        const OutputChar nextOut = ToOutput(next, inputCodePage);
        if (!line.Fits(nextOut.count)) {
            streams.Seek(stream, beforeNext, SEEK_ORIGIN_START);
            break;
        }
        line.Store(nextOut.bytes, nextOut.count);
        if (line.IsFull()) break;
    }
    return line.Terminate();
}
