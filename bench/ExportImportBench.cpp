// The export and the pick import against floors measured in the same run:
//  - CSV export of a million traces with five header fields, against writing the same values with
//    std::to_chars into one buffered file (ratio floor / ours); and the time per trace of an export
//    with the pick column;
//  - reading a million-line pick file with two keys and a pick, against a plain loop that splits
//    the same lines and parses the numbers with std::from_chars (ratio floor / ours);
//  - matching a million traces to the records in the file's order and in reverse (ratio in order /
//    reversed): a reversed order must not cost a pass over the store per trace.
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "framework/utils/Textfilewriter.h"
#include "workbench/Exportrun.h"
#include "workbench/Pickimport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 20,000 traces with TRAZEL_BENCH_SMALL, else 1,000,000. Used by the export, the pick file, the
// import and the matching.
int Traces()
{
    return Bench::SmallRun() ? 20000 : 1000000;
}

// Trace count of the export with the pick column, whose file is made with 1000 per trace, the
// sample count its report line names.
int PickTraces()
{
    return Bench::SmallRun() ? 2000 : 20000;
}

// The five exported fields: field record, channel, source X, group X (INT4) and the scalar (INT2).
constexpr std::array<std::int32_t, 5> ExportedFields = {2, 3, 21, 23, 20};

// The file is made on the first call only, and every later call returns the same path.
const std::string& FieldsFile()
{
    static const std::string path = Bench::ShotGatherFile("trazel-bench-export", Traces(), 1, false);
    return path;
}

struct ExportSide {
    std::unique_ptr<trace_header_def_table> table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    std::unique_ptr<SEGYReader> reader;

    // The steps run in this order: header definitions, then the pick-time pseudo field, then the
    // output fields, and only then the reader opens the file and reads its text and binary
    // headers. After that, Export may be called any number of times.
    ExportSide(const std::string& segy, const std::vector<std::int32_t>& fields)
    {
        // -1 marks every input slot as unset before the definitions are built from the parameters.
        params.InputField.fill(-1);
        BuildTraceHeaderDefinitions(params, *table);
        SetPickTimePseudoField(*table, params.NumTraceHeader);
        // Unused output slots stay -1. The first fields.size() slots take the fields in order, so
        // fields must not be longer than OutputField. The calls here pass 5 and 3.
        params.OutputField.fill(-1);
        std::copy(fields.begin(), fields.end(), params.OutputField.begin());
        params.NumOutputFields = static_cast<std::int32_t>(fields.size());
        reader = std::make_unique<SEGYReader>(*table);
        reader->Open(segy);
        reader->ReadTextHeaders(params);
        // The headers are read once here, so Export times only the traces.
        reader->ReadBinaryHeader(params);
    }

    // Seconds of an export of every trace to the file.
    double Export(const std::string& csv)
    {
        // A fresh writer and exporter for each export. They are set up before the clock starts,
        // but Close, with its final write, falls inside the timed span.
        Utils::TextFileWriter file;
        file.Open(csv, false);
        TraceExporter exporter(*reader, params, *table);
        exporter.SetCsv(ExportFieldsOf(params, *table), &file);
        const auto start = Clock::now();
        for (int t = 0; t < reader->traceCount; ++t)
            exporter.ExportTrace(t);
        file.Close();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// Writes the values, already in memory, as the export's rows with std::to_chars.
double FloorExport(const std::vector<std::array<std::int32_t, 5>>& values, const std::string& csv)
{
    // The floor's time includes opening the file, so it is measured the same way the export's is.
    const auto start = Clock::now();
    std::FILE* file = std::fopen(csv.c_str(), "wb");
    std::string buffer;
    char text[16];
    for (const std::array<std::int32_t, 5>& row : values) {
        for (std::size_t f = 0; f < row.size(); ++f) {
            // text holds 16 characters, which fits the longest int32, "-2147483648" at 11. The row
            // {1,2,3,4,5} becomes "1,2,3,4,5\r\n".
            buffer.append(text, std::to_chars(text, text + sizeof text, row[f]).ptr);
            buffer += f + 1 < row.size() ? "," : "\r\n";
        }
        // Written out each time the buffer reaches 65,536 bytes (1 << 16), then reused.
        if (buffer.size() >= (1 << 16)) {
            std::fwrite(buffer.data(), 1, buffer.size(), file);
            buffer.clear();
        }
    }
    // Writes whatever is left after the last full buffer.
    std::fwrite(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration runs our export, then the floor, into the same CSV path, so both meet the same
// load. Each side keeps its fastest of the three iterations.
void BM_CsvExport_VsToCharsFloor(benchmark::State& state)
{
    const std::string csv = Bench::TemporaryBenchFile("trazel-bench-export-csv");
    ExportSide side(FieldsFile(), {ExportedFields.begin(), ExportedFields.end()});
    std::vector<std::array<std::int32_t, 5>> values;
    // The values are gathered before timing, so the floor times only formatting and writing.
    for (int t = 0; t < Traces(); ++t)
        values.push_back(Bench::ShotGatherHeaderValues(t));
    side.Export(csv); // warms the page cache
    // Starting from the largest double means the first iteration's time always replaces it.
    double ours = std::numeric_limits<double>::max();
    double floor = ours;
    for (auto _ : state) {
        ours = std::min(ours, side.Export(csv));
        floor = std::min(floor, FloorExport(values, csv));
    }
    Bench::RecordSeconds("csv_export_floor", floor);
    Bench::RecordSeconds("csv_export", ours);
    Bench::ReportRatioOf("csv_export_vs_floor", "csv_export_floor", "csv_export");
    char line[128];
    std::snprintf(line, sizeof line, "seconds csv_export (%d traces, 5 fields): %.3f, floor %.3f", Traces(), ours,
                  floor);
    Bench::ReportLine(line);
    // Items are iterations × traces, for example 3 × 1,000,000 = 3,000,000.
    state.SetItemsProcessed(state.iterations() * Traces());
}
BENCHMARK(BM_CsvExport_VsToCharsFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CsvExport_WithPickColumn(benchmark::State& state)
{
    // Static, so the file with 1000 per trace is made once per process.
    static const std::string segy = Bench::ShotGatherFile("trazel-bench-export-picks", PickTraces(), 1000, true);
    const std::string csv = Bench::TemporaryBenchFile("trazel-bench-export-picks-csv");
    // 86 is the same number as PickField below.
    ExportSide side(segy, {2, 3, 86});
    // Set after construction and before any export, so every timed export sees it.
    side.params.RecLenUsed = 2000;
    double ours = std::numeric_limits<double>::max();
    for (auto _ : state)
        ours = std::min(ours, side.Export(csv));
    char line[128];
    std::snprintf(line, sizeof line, "microseconds csv_export_pick_column_per_trace (1000 samples): %.1f",
                  ours / PickTraces() * 1e6);
    Bench::ReportLine(line);
    state.SetItemsProcessed(state.iterations() * PickTraces());
}
BENCHMARK(BM_CsvExport_WithPickColumn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ---- Import ------------------------------------------------------------------------------------

// Lines "shot, channel, pick" in the order of the traces.
const std::string& PickFile()
{
    // Built once by an immediately run lambda. Trace t gets pick 80 + t % 120 with ".5", so picks
    // run from 80.5 to 199.5 and repeat every 120 traces.
    static const std::string path = [] {
        const std::string made = Bench::TemporaryBenchFile("trazel-bench-picks");
        std::ofstream out(made, std::ios::binary | std::ios::trunc);
        std::string text;
        for (int t = 0; t < Traces(); ++t) {
            const std::array<std::int32_t, 5> v = Bench::ShotGatherHeaderValues(t);
            text += std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(80 + t % 120) + ".5\r\n";
        }
        // The whole text is built in memory and written in one go.
        out << text;
        return made;
    }();
    return path;
}

constexpr std::int32_t PickField = 86;

// Times everything from opening the file to Finish, so sizing the store counts too.
double ImportPicks(ImportedPickStore& store)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(PickFile().c_str(), "rb");
    // The size comes from seeking to the end. The rewind returns to the start before the capacity
    // is estimated and the records are read.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::rewind(file);
    // The layout problem is filled in by ImportLayoutOf but not checked here.
    ImportLayoutProblem problem = ImportLayoutProblem::None;
    store.Begin(ImportLayoutOf(std::vector<std::int32_t>{2, 3, PickField}, PickField, problem),
                EstimateRecordCapacity(file, size));
    // The first callback always answers true, and the second ignores the count it is given.
    ReadPickRecords(file, 1.0, store, [] { return true; }, [](std::int64_t) {});
    store.Finish();
    std::fclose(file);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads the file in 1 MiB chunks. A line cut by the end of a chunk is kept in carry and completed
// from the next chunk. Three floats are pushed per line.
double FloorParse(std::vector<float>& values)
{
    const auto start = Clock::now();
    values.clear();
    std::FILE* file = std::fopen(PickFile().c_str(), "rb");
    std::vector<char> buffer(1 << 20);
    std::string carry;
    std::size_t got = 0;
    const auto parseLine = [&values](const char* first, const char* last) {
        std::int32_t shot = 0;
        std::int32_t channel = 0;
        double pick = 0.0;
        // Each +1 skips the comma after a number. "12,34,80.5\r" gives shot 12, channel 34 and
        // pick 80.5. from_chars stops at '\r', so the CR is never parsed.
        const char* at = std::from_chars(first, last, shot).ptr + 1;
        at = std::from_chars(at, last, channel).ptr + 1;
        std::from_chars(at, last, pick);
        values.push_back(static_cast<float>(shot));
        values.push_back(static_cast<float>(channel));
        values.push_back(static_cast<float>(pick));
    };
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        const char* at = buffer.data();
        const char* end = at + got;
        while (at < end) {
            const char* eol = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (!eol) {
                // A tail without a newline waits in carry for the next read.
                carry.assign(at, end);
                break;
            }
            // A carried head is joined with the start of this chunk up to the newline, then parsed
            // as one line.
            if (!carry.empty()) {
                carry.append(at, eol);
                parseLine(carry.data(), carry.data() + carry.size());
                carry.clear();
            } else {
                parseLine(at, eol);
            }
            at = eol + 1;
        }
    }
    std::fclose(file);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor runs once untimed to warm the page cache. Each iteration then imports into a fresh
// store, then runs the floor.
void BM_Import_VsFromCharsFloor(benchmark::State& state)
{
    std::vector<float> floorValues;
    FloorParse(floorValues); // warms the page cache
    double ours = std::numeric_limits<double>::max();
    double floor = ours;
    for (auto _ : state) {
        ImportedPickStore store;
        ours = std::min(ours, ImportPicks(store));
        // One record per line is expected. Any other count stops the benchmark before a time is
        // recorded.
        if (store.Count() != Traces()) {
            state.SkipWithError("the import did not read every line");
            return;
        }
        floor = std::min(floor, FloorParse(floorValues));
    }
    Bench::RecordSeconds("import_parse_floor", floor);
    Bench::RecordSeconds("import", ours);
    Bench::ReportRatioOf("import_vs_parse_floor", "import_parse_floor", "import");
    char line[128];
    std::snprintf(line, sizeof line, "seconds import (%d lines): %.3f, floor %.3f", Traces(), ours, floor);
    Bench::ReportLine(line);
    state.SetItemsProcessed(state.iterations() * Traces());
}
BENCHMARK(BM_Import_VsFromCharsFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Seconds of matching every trace, visited in the given order, to the store.
double MatchAll(ImportedPickStore& store, const std::vector<int>& order)
{
    store.Finish(); // matching starts afresh, its index built by the first match
    const auto start = Clock::now();
    std::int64_t matched = 0;
    // The key is the first two header values, shot and channel, with the rest zero. Each trace
    // found adds 1 to matched.
    for (int t : order) {
        const std::array<std::int32_t, 5> v = Bench::ShotGatherHeaderValues(t);
        matched += store.Match({v[0], v[1], 0, 0, 0, 0, 0}) >= 0;
    }
    benchmark::DoNotOptimize(matched);
    // -1 means some trace found no record, and the caller turns that into a skip.
    return matched == static_cast<std::int64_t>(order.size())
               ? std::chrono::duration<double>(Clock::now() - start).count()
               : -1.0;
}

// The store is filled once, outside timing. Each iteration matches every trace in order, then in
// reverse, against the same store.
void BM_Attach_ReversedVsInOrder(benchmark::State& state)
{
    ImportedPickStore store;
    ImportPicks(store);
    std::vector<int> inOrder(static_cast<std::size_t>(Traces()));
    for (int t = 0; t < Traces(); ++t)
        inOrder[static_cast<std::size_t>(t)] = t;
    // The same indices, last trace first.
    const std::vector<int> reversed(inOrder.rbegin(), inOrder.rend());
    double forward = std::numeric_limits<double>::max();
    double backward = forward;
    for (auto _ : state) {
        const double f = MatchAll(store, inOrder);
        const double b = MatchAll(store, reversed);
        if (f < 0 || b < 0) {
            state.SkipWithError("a trace found no record");
            return;
        }
        forward = std::min(forward, f);
        backward = std::min(backward, b);
    }
    Bench::RecordSeconds("attach_in_order", forward);
    Bench::RecordSeconds("attach_reversed", backward);
    Bench::ReportRatioOf("attach_reversed_vs_in_order", "attach_in_order", "attach_reversed");
    char line[128];
    std::snprintf(line, sizeof line, "seconds attach (%d traces): in order %.3f, reversed %.3f", Traces(), forward,
                  backward);
    Bench::ReportLine(line);
    // Two passes per iteration: 3 × 2 × 1,000,000 = 6,000,000 items.
    state.SetItemsProcessed(state.iterations() * 2 * Traces());
}
BENCHMARK(BM_Attach_ReversedVsInOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
