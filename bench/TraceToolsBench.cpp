// Sorting the display order and Find Next over a million traces from the header caches, and
// joining SEG-Y files, each against a plain peer doing the same work: std::sort of an array of
// the key values, a bare loop over the cached values, and a copy of the same bytes in 4 MiB
// blocks or by the kernel in one call per file. A ratio is the peer's time over ours.
#include "bench/BenchApplication.h"
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "workbench/Loopeventpass.h"
#include "workbench/Segyconcatenation.h"
#include "workbench/Tracesearch.h"
#include "workbench/Tracesort.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Traces()
{
    return Bench::SmallRun() ? 20000 : 1000000;
}

template <typename Run>
double Seconds(Run run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A reader of the keyed file with every header read: in-line and cross-line numbers at cache
// positions 0 and 1.
Bench::ScanReader& KeyedReader()
{
    static Bench::ScanReader side = [] {
        Bench::ScanReader made;
        made.Open(Bench::KeyedHeaderFile(Traces()));
        for (int t = 0; t < made.reader->traceCount; ++t)
            made.reader->ReadTraceHeader(made.params, t, t, false);
        made.reader->allHeadersRead = true;
        return made;
    }();
    return side;
}

void BM_Sort_1M_vs_std_sort(benchmark::State& state)
{
    Bench::ScanReader& side = KeyedReader();
    const SEGYReader& reader = *side.reader;
    const int traces = reader.traceCount;
    std::vector<std::tuple<double, double, int>> plain;
    for (int t = 0; t < traces; ++t)
        plain.emplace_back(reader.UsedValue(t, 0), reader.UsedValue(t, 1), t);
    const TraceSort sort(side.params, *side.table, reader);
    if (sort.KeyCacheSlots().size() != 2) {
        state.SkipWithError("the sort keys are not cached");
        return;
    }
    double ours = std::numeric_limits<double>::max();
    double peer = ours;
    for (auto _ : state) {
        std::vector<int> order(static_cast<std::size_t>(traces));
        std::iota(order.begin(), order.end(), 0);
        ours = std::min(ours, Seconds([&] { sort.Sort(order); }));
        benchmark::DoNotOptimize(order.data());
        std::vector<std::tuple<double, double, int>> copy = plain;
        peer = std::min(peer, Seconds([&] { std::sort(copy.begin(), copy.end()); }));
        benchmark::DoNotOptimize(copy.data());
    }
    Bench::RecordSeconds("sort_std_sort", peer);
    Bench::RecordSeconds("sort_trace_sort", ours);
    Bench::ReportRatioOf("sort_1M_vs_std_sort", "sort_std_sort", "sort_trace_sort");
}
BENCHMARK(BM_Sort_1M_vs_std_sort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Search_1M_vs_bare_loop(benchmark::State& state)
{
    if (!Bench::WidgetApplication()) {
        state.SkipWithError("no widget application can be made");
        return;
    }
    const SEGYReader& reader = *KeyedReader().reader;
    const int traces = reader.traceCount;
    std::vector<int> order(static_cast<std::size_t>(traces));
    std::iota(order.begin(), order.end(), 0);
    const std::vector<search_condition_struct> conditions = {{0, Bench::KEYED_LAST_INLINE}};
    const auto value = [&reader](int trace, int cacheSlot) { return reader.UsedValue(trace, cacheSlot); };
    double ours = std::numeric_limits<double>::max();
    double bare = ours;
    for (auto _ : state) {
        search_result_struct result;
        ours = std::min(ours, Seconds([&] {
                            result = FindNextPosition(order, traces, 0, conditions, true, LoopEventPass(),
                                                      [](int) { return true; }, value);
                        }));
        int found = -1;
        bare = std::min(bare, Seconds([&] {
                            for (int t = 1; t < traces; ++t) {
                                if (value(t, 0) == Bench::KEYED_LAST_INLINE) {
                                    found = t;
                                    break;
                                }
                            }
                        }));
        if (result.position != traces - 1 || found != traces - 1) {
            state.SkipWithError("the search did not find the last trace");
            return;
        }
    }
    char line[96];
    std::snprintf(line, sizeof line, "ns_per_trace search_1M: %.1f", ours * 1e9 / (traces - 1));
    Bench::ReportLine(line);
    Bench::RecordSeconds("search_bare_loop", bare);
    Bench::RecordSeconds("search_find_next", ours);
    Bench::ReportRatioOf("search_1M_vs_bare_loop", "search_bare_loop", "search_find_next");
}
BENCHMARK(BM_Search_1M_vs_bare_loop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Three files of 400 MB (94,340 traces of 1,000 samples; 4,717 traces for a small run).
const std::vector<std::string>& ConcatInputs()
{
    static const std::vector<std::string> inputs = [] {
        const int traces = Bench::SmallRun() ? 4717 : 94340;
        return std::vector<std::string>{Bench::FullSegyFile(traces, 1000), Bench::FullSegyFile(traces, 1000),
                                        Bench::FullSegyFile(traces, 1000)};
    }();
    return inputs;
}

// The same bytes as the join: the first file whole, the others after their 3600 bytes of
// headers, read and written in blocks of 4 MiB.
bool CopyInBlocks(const std::vector<std::string>& inputs, const std::string& output)
{
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    std::vector<char> buffer(CONCAT_BLOCK_SIZE);
    bool copied = out >= 0;
    for (std::size_t i = 0; i < inputs.size() && copied; ++i) {
        const int in = ::open(inputs[i].c_str(), O_RDONLY);
        copied = in >= 0 && ::lseek(in, i == 0 ? 0 : 3600, SEEK_SET) >= 0;
        ssize_t read = 0;
        while (copied && (read = ::read(in, buffer.data(), buffer.size())) > 0)
            copied = ::write(out, buffer.data(), static_cast<std::size_t>(read)) == read;
        copied = copied && read == 0;
        if (in >= 0)
            ::close(in);
    }
    return out >= 0 && ::close(out) == 0 && copied;
}

// The same bytes joined by the kernel: each file's part copied with copy_file_range in one call
// (more only when the kernel stops short), as cat does.
bool CopyByKernel(const std::vector<std::string>& inputs, const std::string& output)
{
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    bool copied = out >= 0;
    for (std::size_t i = 0; i < inputs.size() && copied; ++i) {
        const int in = ::open(inputs[i].c_str(), O_RDONLY);
        struct stat status {};
        copied = in >= 0 && ::fstat(in, &status) == 0;
        off_t from = i == 0 ? 0 : 3600;
        for (off_t left = status.st_size - from; copied && left > 0;) {
            const ssize_t n = ::copy_file_range(in, &from, out, nullptr, static_cast<std::size_t>(left), 0);
            copied = n > 0;
            left -= n;
        }
        if (in >= 0)
            ::close(in);
    }
    return out >= 0 && ::close(out) == 0 && copied;
}

// The join against two peers in the same run: reads and writes in 4 MiB blocks, and the kernel's
// copy of each file in one call.
void BM_Concat_vs_copy_and_cat(benchmark::State& state)
{
    const std::vector<std::string>& inputs = ConcatInputs();
    const std::string output = Bench::TemporaryBenchFile("trazel-bench-concat");
    std::array<double, 3> best; // ours, the block copy, the kernel's copy
    best.fill(std::numeric_limits<double>::max());
    // The three take turns at going first, so that none always meets another's write-back.
    std::size_t first = 0;
    for (auto _ : state) {
        concat_result_struct result;
        bool copied = false;
        bool catted = false;
        const std::array<std::function<void()>, 3> sides = {
            [&] { result = ConcatenateSegyFiles(inputs, output, {}); },
            [&] { copied = CopyInBlocks(inputs, output); },
            [&] { catted = CopyByKernel(inputs, output); },
        };
        for (std::size_t k = 0; k < sides.size(); ++k) {
            const std::size_t side = (first + k) % sides.size();
            best[side] = std::min(best[side], Seconds(sides[side]));
        }
        first = (first + 1) % sides.size();
        if (result.failure != ConcatFailure::None || !copied || !catted) {
            state.SkipWithError("a copy failed");
            return;
        }
    }
    Bench::RecordSeconds("concat_join", best[0]);
    Bench::RecordSeconds("concat_copy_blocks", best[1]);
    Bench::RecordSeconds("concat_cat", best[2]);
    Bench::ReportRatioOf("concat_vs_copy", "concat_copy_blocks", "concat_join");
    Bench::ReportRatioOf("concat_vs_cat", "concat_cat", "concat_join");
}
BENCHMARK(BM_Concat_vs_copy_and_cat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

} // namespace
