// Reading every trace header of a file of a million traces: through the main window's loop, which
// shows its progress window and lets events through every 100 traces, against the bare header scan
// of the same file. The progress must not cost much: the ratio is the bare scan's time over the
// loop's.
#include "bench/BenchApplication.h"
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "workbench/Traceprogress.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Traces()
{
    return Bench::SmallRun() ? 20000 : 1000000;
}

// Made on first use and read once, so that both runs find it in the page cache.
const std::string& ReadAllFile()
{
    static const std::string path = [] {
        const std::string made = Bench::SparseSegyFile(Traces(), 250);
        std::ifstream in(made, std::ios::binary);
        std::vector<char> buffer(1 << 20);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        }
        return made;
    }();
    return path;
}

std::string SecondsLine(const char* name, double seconds)
{
    char text[96];
    std::snprintf(text, sizeof text, "seconds %s (%d traces): %.3f", name, Traces(), seconds);
    return text;
}

bool ReadHeader(Bench::ScanReader& side, int trace)
{
    return side.reader->ReadTraceHeader(side.params, trace, trace, false);
}

bool BareScan(Bench::ScanReader& side)
{
    bool complete = true;
    for (int t = 0; t < side.reader->traceCount && complete; ++t)
        complete = ReadHeader(side, t);
    return complete;
}

bool ReadAllWithProgress(Bench::ScanReader& side)
{
    TraceRunProgress progress("Reading Trace Headers", nullptr);
    return ReadTraceRange(
        0, side.reader->traceCount - 1, [&side](int t) { return ReadHeader(side, t); },
        [&progress](std::int64_t done, std::int64_t total) { progress.Report(done, total); });
}

// Seconds of one read of every header on a fresh reader; negative when a read failed.
template <typename Run>
double TimedRead(Run run)
{
    Bench::ScanReader side;
    side.Open(ReadAllFile());
    const auto start = Clock::now();
    const bool complete = run(side);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(side.reader->UsedValue(side.reader->traceCount - 1, 1));
    return complete ? seconds : -1.0;
}

// Each iteration reads every header twice, bare and with the progress, one after the other, so
// that both meet the same load of the machine; each keeps its fastest time.
void BM_ReadAll_WithProgressVsBareScan(benchmark::State& state)
{
    if (!Bench::WidgetApplication()) {
        state.SkipWithError("no widget application can be made");
        return;
    }
    ReadAllFile();
    double bare = std::numeric_limits<double>::max();
    double withProgress = bare;
    for (auto _ : state) {
        const double b = TimedRead(BareScan);
        const double p = TimedRead(ReadAllWithProgress);
        if (b < 0 || p < 0) {
            state.SkipWithError("a header read failed");
            return;
        }
        bare = std::min(bare, b);
        withProgress = std::min(withProgress, p);
    }
    Bench::RecordSeconds("read_all_bare_scan", bare);
    Bench::RecordSeconds("read_all_with_progress", withProgress);
    Bench::ReportLine(SecondsLine("read_all_bare_scan", bare));
    Bench::ReportLine(SecondsLine("read_all_with_progress", withProgress));
    Bench::ReportRatioOf("read_all_vs_bare_scan", "read_all_bare_scan", "read_all_with_progress");
    state.SetItemsProcessed(state.iterations() * 2 * Traces());
}
BENCHMARK(BM_ReadAll_WithProgressVsBareScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
