// Decoding speed of the archive reader: our LZ, our Huffman, both behind the
// XOR de-scrambling as a file is read, zlib inflate and memcpy on the same
// corpus, and the cost of opening one small file.  Prints MB/s for each and
// the ratio to zlib inflate.
//
//   scripts/run_bench.sh archive [--benchmark_repetitions=5]   (Release build in build/bench)
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_huffman.h"
#include "archive/archive_key.h"
#include "archive/archive_lookup.h"
#include "archive/archive_lz.h"
#include "archive/archive_record.h"
#include "archive/archive_stream.h"
#include "tests/support/archive_writer.h"

namespace {

using archive_writer::Bytes;

// Every field is built from plain: its LZ, Huffman and Huffman-of-LZ encodings, a zlib stream, and
// a one-file archive image for the open benchmark.
struct Corpus {
    Bytes plain;
    Bytes lz;
    Bytes huffman;
    Bytes huffmanOfLz;
    Bytes zlib;
    Bytes smallArchive;
};

const Corpus& TheCorpus()
{
    // Built once on first use. main calls TheCorpus before running anything, so the build is never
    // timed; 8 << 20 is 8 MiB of input.
    static const Corpus corpus = [] {
        Corpus c;
        c.plain = archive_writer::MakeCorpus(8 << 20, 2026);
        c.lz = archive_writer::EncodeLz(c.plain);
        c.huffman = archive_writer::EncodeHuffman(c.plain);
        c.huffmanOfLz = archive_writer::EncodeHuffman(c.lz);
        uLongf size = compressBound(c.plain.size());
        c.zlib.resize(size);
        // Level 6 is the zlib compression level.
        compress2(c.zlib.data(), &size, c.plain.data(), c.plain.size(), 6);
        c.zlib.resize(size);
        c.smallArchive = archive_writer::BuildArchive(
            {{"Data/list.txt", archive_writer::MakeCorpus(600, 9), true, true, false}}, archive_writer::Options{});
        return c;
    }();
    return corpus;
}

void SetThroughput(benchmark::State& state, std::size_t bytes)
{
    // Setting bytes processed gives each run a bytes_per_second counter, which SummaryReporter
    // turns into MB/s.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Memcpy(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    Bytes out(c.plain.size());
    for (auto _ : state) {
        std::memcpy(out.data(), c.plain.data(), out.size());
        // DoNotOptimize keeps the copy from being dropped as unused.
        benchmark::DoNotOptimize(out.data());
    }
    SetThroughput(state, out.size());
}

void BM_ZlibInflate(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    Bytes out(c.plain.size());
    for (auto _ : state) {
        uLongf size = out.size();
        uncompress(out.data(), &size, c.zlib.data(), c.zlib.size());
        benchmark::DoNotOptimize(out.data());
    }
    SetThroughput(state, out.size());
}

void BM_Lz(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    Bytes out(c.plain.size());
    for (auto _ : state) {
        // Output is sized to the plain corpus, so every decoder's throughput is counted in decoded
        // bytes, the same as memcpy and zlib.
        Archive_UnpackLz(c.lz.data(), c.lz.size(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    SetThroughput(state, out.size());
}

void BM_Huffman(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    Bytes out(c.plain.size());
    for (auto _ : state) {
        Archive_UnpackHuffman(c.huffman.data(), c.huffman.size(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    SetThroughput(state, out.size());
}

// A whole file as the reader decodes it: XOR, then Huffman, then LZ.
void BM_ScrambleHuffmanLz(benchmark::State& state)
{
    const Corpus& c = TheCorpus();
    ArchiveKey key;
    Archive_DeriveKey("bench", 0, &key);
    // The scrambled input is prepared once, outside the timed loop.
    Bytes scrambled = c.huffmanOfLz;
    Archive_XorKey(scrambled.data(), scrambled.size(), c.plain.size(), key);
    Bytes work(scrambled.size());
    Bytes lz(c.lz.size());
    Bytes out(c.plain.size());
    for (auto _ : state) {
        // Each pass copies the scrambled bytes back in, because XorKey rewrites work in place and
        // the next pass must start from the same input. The copy is part of the measured time.
        std::memcpy(work.data(), scrambled.data(), work.size());
        Archive_XorKey(work.data(), work.size(), c.plain.size(), key);
        Archive_UnpackHuffman(work.data(), work.size(), lz.data(), lz.size());
        Archive_UnpackLz(lz.data(), lz.size(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    SetThroughput(state, out.size());
}

// Opening one small coded file: lookup, key derivation, Huffman table
// set-up, decoding.
void BM_OpenSmallFile(benchmark::State& state)
{
    Bytes image = TheCorpus().smallArchive;
    ArchiveRecord archive;
    Archive_InitRecord(&archive);
    // image must outlive archive, which is opened over its bytes.
    Archive_OpenInMemory(&archive, image.data(), static_cast<int>(image.size()), 1, 0, nullptr, nullptr);
    for (auto _ : state) {
        ArchiveStream stream;
        Archive_DeriveKey("x", 0, &stream.key);
        // Nothing is read, so each iteration measures only lookup, key setup, decoding and Close.
        ArchiveStream_Open(&stream, &archive, "DATA\\LIST.TXT", 0);
        ArchiveStream_Close(&stream);
    }
    Archive_Close(&archive);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Huffman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrambleHuffmanLz)->Unit(benchmark::kMillisecond);
// This benchmark sets no byte counter, so the summary lists it in microseconds per call.
BENCHMARK(BM_OpenSmallFile)->Unit(benchmark::kMicrosecond);

// Keeps each run's throughput for the closing table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With --benchmark_repetitions the table shows the medians.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string& name = run.run_name.function_name;
            // Runs with a byte counter go to the MB/s table. The rest, among those registered here
            // only BM_OpenSmallFile, go to the per-call table.
            const auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end()) {
                // Entries are keyed by function name, so a later run of the same name replaces an
                // earlier one.
                megabytesPerSecond[name] = found->second.value / 1e6;
            } else {
                // GetAdjustedCPUTime is per iteration in the run's own unit, and MicrosecondsPer
                // converts it: 2 in milliseconds becomes 2000 microseconds.
                microsecondsPerCall[name] = run.GetAdjustedCPUTime() * MicrosecondsPer(run.time_unit);
            }
        }
    }
    std::map<std::string, double> megabytesPerSecond;
    std::map<std::string, double> microsecondsPerCall;

private:
    static double MicrosecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1.0;
        case benchmark::kMillisecond: return 1e3;
        // Seconds, the unit left after the three above.
        default: return 1e6;
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Corpus& c = TheCorpus();
    std::printf("corpus %zu bytes: LZ %zu, Huffman %zu, Huffman of LZ %zu, zlib %zu\n", c.plain.size(), c.lz.size(),
                c.huffman.size(), c.huffmanOfLz.size(), c.zlib.size());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto zlib = reporter.megabytesPerSecond.find("BM_ZlibInflate");
    std::printf("\n%-24s %10s %14s\n", "decoder", "MB/s", "ratio to zlib");
    for (const auto& [name, rate] : reporter.megabytesPerSecond) {
        // When BM_ZlibInflate did not run, every ratio prints as 0.
        const double ratio = zlib != reporter.megabytesPerSecond.end() ? rate / zlib->second : 0.0;
        std::printf("%-24s %10.0f %14.2f\n", name.c_str(), rate, ratio);
    }
    for (const auto& [name, microseconds] : reporter.microsecondsPerCall) {
        std::printf("%-24s %10.2f us per call\n", name.c_str(), microseconds);
    }
    benchmark::Shutdown();
    return 0;
}
