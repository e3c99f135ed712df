// Opening a file of ten million traces: what the reader keeps resident, and that opening reads
// no trace.
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "segy/Segyreader.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t kTraces = 10000000;

void BM_Open10MTraces(benchmark::State& state)
{
    const std::string path = Bench::SparseSegyFile(kTraces, 1500);
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    params.InputField.fill(-1);
    params.SortNdx[0] = 74;
    BuildTraceHeaderDefinitions(params, *table);

    double peak = 0;
    std::int64_t openBytes = 0;
    bool openReadNoTrace = true;
    for (auto _ : state) {
        malloc_trim(0); // what earlier benchmarks freed is not this one's
        Bench::ResetPeakResident();
        SEGYReader reader(*table);
        const std::int64_t before = Bench::BytesReadByProcess();
        reader.Open(path);
        reader.ReadTextHeaders(params);
        reader.ReadBinaryHeader(params);
        openBytes = Bench::BytesReadByProcess() - before;
        openReadNoTrace = openReadNoTrace && reader.traceCount == kTraces && reader.TraceInfo(0) == nullptr &&
                          reader.TraceInfo(reader.traceCount - 1) == nullptr;
        const int last = reader.traceCount - 1;
        for (int trace : {0, last}) {
            reader.ReadTraceHeader(params, trace, trace, false);
            reader.ReadTraceSamples(params, trace, trace);
        }
        benchmark::DoNotOptimize(reader.RawSamples(last)[0]);
        peak = Bench::PeakResidentMegabytes();
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["open_bytes_read"] = static_cast<double>(openBytes);
    state.counters["open_read_no_trace"] = openReadNoTrace ? 1 : 0;
    Bench::ReportLine("rss_mb open_10M_traces: " + std::to_string(static_cast<int>(std::ceil(peak))));
}
BENCHMARK(BM_Open10MTraces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
