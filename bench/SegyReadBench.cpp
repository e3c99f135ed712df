// Reading a whole SEG-Y file: every trace header into its own slot, and every trace's samples
// decoded to doubles; side by side with segyio's C library on the same file, and the header scan
// against the floor of reading the file in large blocks.
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "segy/Segyreader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#ifdef TRAZEL_BENCH_SEGYIO
#include <segyio/segy.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A fixed number of iterations, so that each benchmark runs once and reports its ratio once.
int Iterations()
{
    return Bench::SmallRun() ? 10 : 3;
}

// Runs body once per iteration and records the seconds of the fastest iteration under name: on a
// shared machine every side is measured at its least disturbed, and none pays for memory that the
// system backs only on first use in the process (as the read-all benchmark does).
template <typename Body>
void Timed(benchmark::State& state, const std::string& name, Body body)
{
    Bench::BenchmarkScanFile(); // generated before the clock starts
    double fastest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const auto start = Clock::now();
        body();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    Bench::RecordSeconds(name, fastest);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Bench::BenchmarkScanFile().traces) *
                            (240 + 4 * Bench::BenchmarkScanFile().samples));
}

void BM_HeaderScan_Trazel(benchmark::State& state)
{
    Bench::ScanReader side;
    Timed(state, "header_scan_trazel", [&] {
        side.Open(Bench::BenchmarkScanFile().path);
        for (int t = 0; t < side.reader->traceCount; ++t)
            side.reader->ReadTraceHeader(side.params, t, t, false);
        benchmark::DoNotOptimize(side.reader->UsedValue(side.reader->traceCount - 1, 1));
        side.reader.reset();
    });
}
BENCHMARK(BM_HeaderScan_Trazel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Iterations());

// The floor under any header scan: the whole file read in 1 MiB blocks, one value per trace summed.
void BM_HeaderScan_PreadFloor(benchmark::State& state)
{
    const Bench::ScanFile& file = Bench::BenchmarkScanFile();
    Timed(state, "header_scan_pread_floor", [&] {
        benchmark::DoNotOptimize(Bench::PreadFloorScan(file.path, 3600, 240 + 4 * std::int64_t{file.samples}, 188));
    });
    Bench::ReportRatioOf("header_scan_vs_pread_floor", "header_scan_pread_floor", "header_scan_trazel");
}
BENCHMARK(BM_HeaderScan_PreadFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Iterations());

void BM_SampleDecode_Trazel(benchmark::State& state)
{
    Bench::ScanReader side;
    Timed(state, "decode_trazel", [&] {
        side.Open(Bench::BenchmarkScanFile().path);
        const int scratch = side.reader->ScratchSlot();
        side.reader->ReadTraceHeader(side.params, 0, scratch, false);
        for (int t = 0; t < side.reader->traceCount; ++t) {
            side.reader->ReadTraceSamples(side.params, t, scratch);
            benchmark::DoNotOptimize(side.reader->RawSamples(scratch)[0]);
        }
        side.reader.reset();
    });
}
BENCHMARK(BM_SampleDecode_Trazel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Iterations());

#ifdef TRAZEL_BENCH_SEGYIO

struct SegyioFile {
    segy_file* fp = nullptr;
    long trace0 = 0;
    int traceSize = 0;
    int traces = 0;
    int samples = 0;
    int format = 0;

    explicit SegyioFile(bool memoryMap)
    {
        fp = segy_open(Bench::BenchmarkScanFile().path.c_str(), "rb");
        if (memoryMap)
            segy_mmap(fp);
        std::vector<char> binary(static_cast<std::size_t>(segy_binheader_size()));
        segy_binheader(fp, binary.data());
        format = segy_format(binary.data());
        samples = segy_samples(binary.data());
        trace0 = segy_trace0(binary.data());
        traceSize = segy_trsize(format, samples);
        segy_traces(fp, &traces, trace0, traceSize);
    }
    ~SegyioFile() { segy_close(fp); }
};

void HeaderScanSegyio(benchmark::State& state, bool memoryMap, const std::string& name)
{
    std::vector<int> values(static_cast<std::size_t>(Bench::BenchmarkScanFile().traces));
    Timed(state, name, [&] {
        SegyioFile file(memoryMap);
        segy_field_forall(file.fp, SEGY_TR_INLINE, 0, file.traces, 1, values.data(), file.trace0, file.traceSize);
        benchmark::DoNotOptimize(values.back());
    });
}

void BM_HeaderScan_Segyio(benchmark::State& state)
{
    HeaderScanSegyio(state, false, "header_scan_segyio");
    Bench::ReportRatioOf("header_scan_vs_segyio", "header_scan_segyio", "header_scan_trazel");
}
BENCHMARK(BM_HeaderScan_Segyio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Iterations());

void BM_HeaderScan_SegyioMmap(benchmark::State& state)
{
    HeaderScanSegyio(state, true, "header_scan_segyio_mmap");
    Bench::ReportRatioOf("header_scan_vs_segyio_mmap", "header_scan_segyio_mmap", "header_scan_trazel");
}
BENCHMARK(BM_HeaderScan_SegyioMmap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Iterations());

void BM_SampleDecode_SegyioMmap(benchmark::State& state)
{
    std::vector<float> trace(static_cast<std::size_t>(Bench::BenchmarkScanFile().samples));
    Timed(state, "decode_segyio_mmap", [&] {
        SegyioFile file(true);
        for (int t = 0; t < file.traces; ++t) {
            segy_readtrace(file.fp, t, trace.data(), file.trace0, file.traceSize);
            segy_to_native(file.format, file.samples, trace.data());
            benchmark::DoNotOptimize(trace[0]);
        }
    });
    Bench::ReportRatioOf("decode_vs_segyio_mmap", "decode_segyio_mmap", "decode_trazel");
}
BENCHMARK(BM_SampleDecode_SegyioMmap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Iterations());

#endif

} // namespace
