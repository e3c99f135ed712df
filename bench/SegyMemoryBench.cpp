// What the reader keeps resident, each figure the growth over the process's size just before the
// measured step (earlier benchmarks leave their own peak behind): opening a file of ten million
// traces, which reads no trace; what stays after every header of ten million traces has been read
// and the file closed; and the growth while a plot-like pass scrolls through two million traces
// whose headers have been read, which the sample budget bounds.
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "segy/Segyreader.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

namespace {

constexpr std::int64_t kOpenTraces = 10000000;

// The resident size now, with what earlier steps freed handed back first.
double SettledResidentMegabytes()
{
    malloc_trim(0);
    return Bench::ResidentMegabytes();
}

void BM_Open10MTraces(benchmark::State& state)
{
    const std::string path = Bench::SparseSegyFile(kOpenTraces, 1500);
    double growth = 0;
    std::int64_t openBytes = 0;
    bool openReadNoTrace = true;
    for (auto _ : state) {
        const double before = SettledResidentMegabytes();
        Bench::ResetPeakResident();
        Bench::ScanReader side;
        const std::int64_t bytesBefore = Bench::BytesReadByProcess();
        side.Open(path);
        SEGYReader& reader = *side.reader;
        openBytes = Bench::BytesReadByProcess() - bytesBefore;
        openReadNoTrace = openReadNoTrace && reader.traceCount == kOpenTraces && reader.TraceInfo(0) == nullptr &&
                          reader.TraceInfo(reader.traceCount - 1) == nullptr;
        const int last = reader.traceCount - 1;
        for (int trace : {0, last}) {
            reader.ReadTraceHeader(side.params, trace, trace, false);
            reader.ReadTraceSamples(side.params, trace, trace);
        }
        benchmark::DoNotOptimize(reader.RawSamples(last)[0]);
        growth = Bench::PeakResidentMegabytes() - before;
    }
    state.counters["rss_growth_mb"] = growth;
    state.counters["open_bytes_read"] = static_cast<double>(openBytes);
    state.counters["open_read_no_trace"] = openReadNoTrace ? 1 : 0;
    Bench::ReportResident("open_10M_traces", growth);
}
BENCHMARK(BM_Open10MTraces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Every header of ten million traces of one sample (a file of 2.4 GB, nearly all of it a hole),
// read with the two sort keys of the scan benchmarks; then the file is closed.
void BM_ReadAllThenClose10MTraces(benchmark::State& state)
{
    const int samples = 1;
    const std::string path = Bench::SparseSegyFile(kOpenTraces, samples);
    double held = 0;
    double keptAfterClose = 0;
    for (auto _ : state) {
        const double before = SettledResidentMegabytes();
        Bench::ScanReader side;
        side.Open(path);
        for (int t = 0; t < side.reader->traceCount; ++t)
            side.reader->ReadTraceHeader(side.params, t, t, false);
        held = Bench::ResidentMegabytes() - before;
        side.reader->Close();
        keptAfterClose = Bench::ResidentMegabytes() - before;
    }
    Bench::DropCachedPages(path);
    state.counters["rss_headers_mb"] = held;
    state.counters["rss_after_close_mb"] = keptAfterClose;
    Bench::ReportResident("after_close_10M", keptAfterClose);
}
BENCHMARK(BM_ReadAllThenClose10MTraces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Two million traces of 1,500 samples whose headers have been read (the records stay, as for any
// read of every header), then passed through 240 at a time as the plot reads them: each pass a new
// round, every trace's samples read, copied to the processed array and used. The figure is the
// peak growth during the passes: the samples the budget lets the reader keep.
void BM_Scroll2MTraces(benchmark::State& state)
{
    const int traces = Bench::SmallRun() ? 200000 : 2000000;
    const int screen = 240;
    const std::string path = Bench::SparseSegyFile(traces, 1500);
    double growth = 0;
    double headers = 0;
    for (auto _ : state) {
        const double before = SettledResidentMegabytes();
        Bench::ScanReader side;
        side.Open(path);
        SEGYReader& reader = *side.reader;
        for (int t = 0; t < reader.traceCount; ++t)
            reader.ReadTraceHeader(side.params, t, t, false);
        const double afterHeaders = SettledResidentMegabytes();
        headers = afterHeaders - before;
        Bench::ResetPeakResident();
        for (int first = 0; first < reader.traceCount; first += screen) {
            reader.StartSampleRound();
            const int last = std::min(first + screen, reader.traceCount);
            for (int t = first; t < last; ++t) {
                reader.ReadTraceSamples(side.params, t, t);
                const std::span<const double> raw = reader.RawSamples(t);
                std::copy(raw.begin(), raw.end(), reader.ProcessedSamples(t).begin());
                reader.UseSamples(t);
            }
            if ((first / screen) % 64 == 0)
                Bench::DropCachedPages(path);
        }
        growth = Bench::PeakResidentMegabytes() - afterHeaders;
    }
    Bench::DropCachedPages(path);
    state.counters["rss_headers_mb"] = headers;
    state.counters["rss_scroll_growth_mb"] = growth;
    state.counters["sample_budget_mb"] = static_cast<double>(SEGYReader::DefaultSampleBudget()) / (1 << 20);
    Bench::ReportResident("scroll_2M_traces", growth);
}
BENCHMARK(BM_Scroll2MTraces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
