// The QC page's Compute run through the main window, over 100,000 traces of 1,501 samples with a
// band-pass filter and first-break picking, every trace matched to an imported pick, against the
// same read, filter and pick stages called in a plain loop on the same reader in the same run
// (ratio floor / ours): the events let through and the progress shown for every trace must cost
// little.
#include "bench/BenchApplication.h"
#include "bench/BenchReport.h"
#include "bench/SegyBenchData.h"
#include "framework/app/IniSettings.h"
#include "framework/utils/Pathutils.h"
#include "segy/Filterapplication.h"
#include "segy/Filteroperators.h"
#include "segy/Firstbreakpicking.h"
#include "segy/Trazelprojectfile.h"
#include "workbench/MainForm.h"
#include "workbench/Projectfiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Traces()
{
    return Bench::SmallRun() ? 5000 : 100000;
}

constexpr int Samples = 1501;
constexpr const char* ProjectName = "Compare";
constexpr std::int32_t FieldRecord = 2;
constexpr std::int32_t Channel = 3;
constexpr std::int32_t PickTime = 86;

// A main window started in a private root on a project whose SEG-Y file is a shot gather with
// first breaks, with a band-pass filter on and a pick imported for every trace. The settings go
// to a private per-user folder; the process's folder and that variable are put back at the end.
class ComparisonWorkspace {
public:
    ComparisonWorkspace()
    {
        char pattern[] = "/tmp/trazel-bench-compare-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot make the benchmark's folder");
        root_ = pattern;
        if (const char* config = std::getenv("XDG_CONFIG_HOME"))
            previousConfig_ = config;
        ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        std::filesystem::create_directories(MakerDataFolder(ProgramName()));
        std::ofstream(MakerDataFolder(ProgramName()) + "/" + SettingsFileName());
        std::ofstream(root_ + "/Trazel.2.04"); // no copy of the program is needed
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);

        WriteProject(Bench::ShotGatherFile("trazel-bench-compare", Traces(), Samples, true), WritePicks());
        window_ = std::make_unique<TMain>(std::vector<std::string>{ProjectName});
        window_->StartupTimer().stop();
        window_->ImportDataBtnClick();
        if (window_->ImportedPicks().Count() != Traces())
            throw std::runtime_error("the benchmark's picks were not imported");
    }

    ~ComparisonWorkspace()
    {
        window_.reset();
        std::error_code ec;
        std::filesystem::current_path(previousFolder_, ec);
        if (previousConfig_.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
        std::filesystem::remove_all(root_, ec);
    }

    TMain& Window() { return *window_; }

private:
    std::string WritePicks() const
    {
        const std::string path = root_ + "/picks.csv";
        std::string text;
        for (int t = 0; t < Traces(); ++t) {
            const std::array<std::int32_t, 5> v = Bench::ShotGatherHeaderValues(t);
            const int pick = 80 + 2 * (t % 60);
            text += std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(pick) + "\r\n";
        }
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    void WriteProject(const std::string& segy, const std::string& picks) const
    {
        trazel_parm_struct parms;
        auto table = std::make_unique<trace_header_def_table>();
        SetProjectDefaultValues(parms, *table);
        parms.Version = 2.04;
        parms.SegyFile = segy;
        parms.TraceHeaderSourceField.fill(-1);
        parms.TraceHeaderReceiverField.fill(-1);
        parms.TraceHeaderRelationField.fill(-1);
        parms.OutputField.fill(-1);
        parms.InputField.fill(-1);
        parms.InputField[0] = FieldRecord;
        parms.InputField[1] = Channel;
        parms.InputField[2] = PickTime;
        parms.NumInputFields = 3;
        parms.ImportFile = picks;
        parms.FilterOn = true;
        filter_parms_struct& filter = parms.FilterParms;
        filter.FilterNumFilters = 1;
        filter.FilterLength = 0.2;
        filter.FilterType = {FILTER_ORMSBY_BANDPASS, FILTER_NONE, FILTER_NONE};
        filter.Filter.fill(0.0);
        filter.Filter[0] = 5.0;
        filter.Filter[1] = 10.0;
        filter.Filter[2] = 60.0;
        filter.Filter[3] = 80.0;
        project_save_failure_struct failure;
        if (!SaveProjectFiles(root_, ProjectName, parms, *table, failure))
            throw std::runtime_error("cannot write the benchmark's project: " + failure.message);
    }

    std::string root_;
    std::string previousConfig_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<TMain> window_;
};

// Seconds of a Compute run over every trace; the points kept in kept.
double Compute(TMain& window, std::int32_t& kept)
{
    const auto start = Clock::now();
    window.PickCompareBtnClick();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    kept = window.PickComparison()->PointCount();
    return seconds;
}

// Seconds of the same stages in a plain loop: header and samples into the scratch slot, the band
// filter, the pick and its acceptance; the accepted picks in kept.
double PipelineFloor(TMain& window, std::int32_t& kept)
{
    SEGYReader& reader = window.Reader();
    const trazel_parm_struct params = window.Parameters();
    const auto start = Clock::now();
    const double dt = reader.sampleIntervalMs;
    const std::optional<filter_spectrum_struct> spectrum = BuildFilterSpectrum(params, dt);
    const int scratch = reader.ScratchSlot();
    const int ns = reader.samplesUsed;
    const int lastSample = static_cast<int>(params.RecLenUsed / dt - 1.0);
    std::vector<double> work(static_cast<std::size_t>(ns));
    kept = 0;
    for (int t = 0; t < reader.traceCount; ++t) {
        if (!reader.ReadTraceHeader(params, t, scratch, false) || !reader.ReadTraceSamples(params, t, scratch))
            break;
        FilterTraces(0, 0, *spectrum, reader, std::span<const int>(&scratch, 1));
        double ratio = 0.0;
        bool withinLimits = false;
        const int pick = PickFirstBreak(0, lastSample, reader.ProcessedSamples(scratch).data(), ratio, withinLimits,
                                        params, ns, dt, work.data());
        if (IsPickAccepted(pick, withinLimits, ratio, params, reader.TraceInfo(scratch)->offset, dt, false))
            ++kept;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PickCompare_VsPipelineFloor(benchmark::State& state)
{
    Bench::WidgetApplication();
    ComparisonWorkspace workspace;
    TMain& window = workspace.Window();
    double ours = std::numeric_limits<double>::max();
    double floor = ours;
    std::int32_t kept = 0;
    std::int32_t floorKept = 0;
    for (auto _ : state) {
        ours = std::min(ours, Compute(window, kept));
        floor = std::min(floor, PipelineFloor(window, floorKept));
    }
    if (kept != floorKept)
        state.SkipWithError("the run and the floor kept different traces");
    Bench::RecordSeconds("compare_pipeline_floor", floor);
    Bench::RecordSeconds("compare", ours);
    Bench::ReportRatioOf("compare_vs_pipeline_floor", "compare_pipeline_floor", "compare");
    char line[160];
    std::snprintf(line, sizeof line,
                  "microseconds pick_compare_per_trace (%d traces of %d samples, band-pass): %.1f, floor %.1f",
                  Traces(), Samples, ours / Traces() * 1e6, floor / Traces() * 1e6);
    Bench::ReportLine(line);
    state.SetItemsProcessed(state.iterations() * Traces());
}
BENCHMARK(BM_PickCompare_VsPipelineFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
