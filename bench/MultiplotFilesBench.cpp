// The Multiplot's plot attribute file of 50,000 plots (5,000 with TRAZEL_BENCH_SMALL), loaded into
// a window's plots and saved from them, against a floor: the same bytes read with one read into
// the same number of plot records, in file order, without keys. And the point table of a plot of 1,000,000 points (100,000), filled
// and shown.
#include "bench/BenchApplication.h"
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "multiplot/DataTableForm.h"
#include "multiplot/Multiplot.h"
#include "multiplot/Plotattributesmanager.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 5,000 plots with TRAZEL_BENCH_SMALL, else 50,000.
int AttributePlots()
{
    return Bench::SmallRun() ? 5000 : 50000;
}

// Points in the table's plot: 100,000 small, else 1,000,000.
int TablePoints()
{
    return Bench::SmallRun() ? 100000 : 1000000;
}

// A private folder for the benchmarks' files, removed with everything in it at exit.
class ScratchFolderHolder {
public:
    // mkdtemp replaces the XXXXXX with unique characters and creates the folder. On failure path
    // stays empty, which the table benchmark checks before using it.
    ScratchFolderHolder()
    {
        char folder[] = "/tmp/trazel-bench-XXXXXX";
        if (const char* made = mkdtemp(folder))
            path = made;
    }
    ~ScratchFolderHolder()
    {
        // The error_code form keeps remove_all from throwing inside a destructor.
        std::error_code error;
        if (!path.empty())
            std::filesystem::remove_all(path, error);
    }
    std::string path;
};

const std::string& ScratchFolder()
{
    // Static, so the folder is made once and removed at program exit.
    static const ScratchFolderHolder folder;
    return folder.path;
}

// A window's plots, each with its own key, three selected series and two overlays, and their file.
struct AttributeScene {
    AttributeScene()
    {
        const int n = AttributePlots();
        data.Plots.resize(static_cast<std::size_t>(n));
        data.Overlays.resize(static_cast<std::size_t>(n));
        char name[32];
        for (int p = 0; p < n; ++p) {
            std::snprintf(name, sizeof name, "Plot Line %05d", p);
            data.PlotNames.push_back(name);
            single_plot_attribute_struct& a = data.Plots[static_cast<std::size_t>(p)].Attributes;
            a.ScaleMode = p % 7;
            a.Min = -static_cast<float>(p);
            a.Max = static_cast<float>(p);
            a.SelectedSeries = {2, 0, 1};
            data.Overlays[static_cast<std::size_t>(p)] = {(p + 1) % n, (p + 2) % n};
        }
        std::string error;
        // Only success is kept. The load benchmark skips when this is false.
        saved = PlotAttributesManager(&data).Save(path, n, error);
    }

    MultiplotData data;
    std::string path = ScratchFolder() + "/plots.att";
    bool saved = false;
};

AttributeScene& Attributes()
{
    // Shared by the load, save and floor benchmarks, so the save benchmark rewrites the same file
    // the other two read.
    static AttributeScene scene;
    return scene;
}

void BM_AttributeFileLoad(benchmark::State& state)
{
    AttributeScene& scene = Attributes();
    if (!scene.saved) {
        state.SkipWithError("the attribute file could not be written");
        return;
    }
    Bench::LoopTimer timer("attribute_load", state);
    // The result goes to DoNotOptimize so the load cannot be dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(PlotAttributesManager(&scene.data).Load(scene.path, AttributePlots(), 3, 0));
}
BENCHMARK(BM_AttributeFileLoad)->Unit(benchmark::kMillisecond);

void BM_AttributeFileSave(benchmark::State& state)
{
    AttributeScene& scene = Attributes();
    std::string error;
    Bench::LoopTimer timer("attribute_save", state);
    for (auto _ : state) {
        // The error text from Save becomes the skip message.
        if (!PlotAttributesManager(&scene.data).Save(scene.path, AttributePlots(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_AttributeFileSave)->Unit(benchmark::kMillisecond);

// The same bytes with one read, then each record's fixed part and lists, in file order, into the
// attribute record and overlay list of one plot of a window like the scene's.
void BM_AttributeFileReadFloor(benchmark::State& state)
{
    // The floor fills a window sized like the scene's, so the same number of records is read.
    AttributeScene& scene = Attributes();
    MultiplotData window;
    window.Plots.resize(scene.data.Plots.size());
    window.Overlays.resize(scene.data.Overlays.size());
    std::string bytes;
    Bench::LoopTimer timer("attribute_read_floor", state);
    for (auto _ : state) {
        const int fd = ::open(scene.path.c_str(), O_RDONLY);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            state.SkipWithError("the attribute file could not be read");
            return;
        }
        bytes.resize(static_cast<std::size_t>(info.st_size));
        // One read of the whole file, its size taken from fstat.
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        std::size_t at = 0;
        // The loop stops at the plot count, on a failed read, or when a record's fixed part no
        // longer fits in the bytes.
        for (std::size_t r = 0; r < window.Plots.size() && got > 0 && at + ATTRIBUTE_RECORD_FIXED_SIZE <= bytes.size(); ++r) {
            single_plot_attribute_struct& a = window.Plots[r].Attributes;
            const char* b = bytes.data() + at;
            // The fixed fields sit four bytes apart, at offsets 64 to 96 of each record.
            std::memcpy(&a.ScaleMode, b + 64, 4);
            std::memcpy(&a.Min, b + 68, 4);
            std::memcpy(&a.Max, b + 72, 4);
            std::memcpy(&a.MeanRange, b + 76, 4);
            std::memcpy(&a.NominalRange, b + 80, 4);
            std::memcpy(&a.ScaleReserved, b + 84, 4);
            std::memcpy(&a.NumSelected, b + 88, 4);
            std::memcpy(&a.NumOverlays, b + 92, 4);
            std::memcpy(&a.Reserved, b + 96, 4);
            // After the fixed part come NumSelected series numbers, then NumOverlays plot numbers,
            // each an int32.
            const auto* lists = reinterpret_cast<const std::int32_t*>(b + ATTRIBUTE_RECORD_FIXED_SIZE);
            a.SelectedSeries.assign(lists, lists + a.NumSelected);
            a.OverlayPlots.assign(lists + a.NumSelected, lists + a.NumSelected + a.NumOverlays);
            window.Overlays[r] = a.OverlayPlots;
            // Each record advances by its fixed size plus four bytes per listed number. The
            // scene's 3 series and 2 overlays add 20 bytes.
            at += ATTRIBUTE_RECORD_FIXED_SIZE + 4 * static_cast<std::size_t>(a.NumSelected + a.NumOverlays);
        }
        benchmark::DoNotOptimize(window.Plots.data());
    }
}
BENCHMARK(BM_AttributeFileReadFloor)->Unit(benchmark::kMillisecond);

void BM_AttributeFileReport(benchmark::State& state)
{
    // An empty timed loop, as every benchmark needs one. Registered after the load, save and floor
    // benchmarks, it reports their stored times.
    for (auto _ : state) {
    }
    for (const char* name : {"attribute_load", "attribute_save"}) {
        const double seconds = Bench::SecondsPerIteration(name);
        if (seconds > 0.0) {
            char line[96];
            // 0.0123 s per iteration prints as "12.30 ms".
            std::snprintf(line, sizeof line, "time %s (%d plots): %.2f ms", name, AttributePlots(), seconds * 1000.0);
            Bench::ReportLine(line);
        }
    }
    // Load is ours and the one-read floor is the peer, so the ratio is floor time over load time.
    Bench::ReportTimeRatio("attribute_load_vs_read_floor", "attribute_load", "attribute_read_floor");
}
BENCHMARK(BM_AttributeFileReport)->Iterations(1);

// ---- Point table -----------------------------------------------------------------------------

// The offscreen platform says once per window shown that it keeps no size hints.
QtMessageHandler otherMessages = nullptr;

void DropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Drops messages that mention propagateSizeHints and passes every other message to the handler
    // that was installed before, if there was one.
    if (!message.contains("propagateSizeHints") && otherMessages)
        otherMessages(type, context, message);
}

// A shown window with one plot of pick times and a shot summary per point.
class TableScene {
public:
    TableScene()
    {
        // Keeps the previous handler so that other messages still reach it.
        otherMessages = qInstallMessageHandler(DropSizeHintNotes);
        const int n = TablePoints();
        // points_, the vectors and the pointer members all live in the scene, because the request
        // holds their addresses rather than their values.
        points_ = n;
        x_.resize(static_cast<std::size_t>(n));
        picks_.resize(static_cast<std::size_t>(n));
        status_.assign(static_cast<std::size_t>(n), POINT_USED);
        multiplot_parms_struct request;
        request.Shots.resize(1);
        for (int i = 0; i < n; ++i) {
            x_[static_cast<std::size_t>(i)] = i;
            // Picks go from 500.0 to 524.0 in steps of 0.25, repeating every 97 points.
            picks_[static_cast<std::size_t>(i)] = 500.0 + (i % 97) * 0.25;
            shot_summary_struct shot;
            // One shot summary per point, numbered from 1001, all in the one plot's list.
            shot.number = 1001 + i;
            shot.value = i;
            request.Shots[0].push_back(shot);
        }
        request.Title = "First Break Picks: bench";
        request.NumPlots = 1;
        request.NumSeries = 1;
        request.NumPoints = &points_;
        xPointer_ = x_.data();
        seriesPointer_ = picks_.data();
        valuesPointer_ = &seriesPointer_;
        statusPointer_ = status_.data();
        request.XValues = &xPointer_;
        request.Values = &valuesPointer_;
        request.Status = &statusPointer_;
        request.PlotNames = {"Computed Pick"};
        request.SeriesNames = {"Pick Time (ms)"};
        request.SharedXAxis = true;
        request.XAxisLabel = "SP:";
        // Settings go to the scratch folder, which is removed at exit.
        request.SettingsPath = ScratchFolder() + "/multiplt.prm";
        window_ = std::make_unique<TMultiplot>(nullptr);
        window_->Initialise(request);
        window_->show();
        // Lets the shown window settle before any table is timed.
        QApplication::processEvents();
    }

    // Opens the point table of the plot, lets it show, and closes it.
    void ShowTable()
    {
        window_->ShowDataTable();
        QApplication::processEvents();
        // Deleting the "DataTable" child makes each call build a new table. If there is no such
        // child, findChild gives null and delete does nothing.
        delete window_->findChild<QWidget*>("DataTable");
    }

private:
    std::int32_t points_ = 0;
    std::vector<double> x_;
    std::vector<double> picks_;
    std::vector<std::int32_t> status_;
    double* xPointer_ = nullptr;
    double* seriesPointer_ = nullptr;
    double** valuesPointer_ = nullptr;
    std::int32_t* statusPointer_ = nullptr;
    // Declared last, so the window is destroyed before the arrays and pointers it was given.
    std::unique_ptr<TMultiplot> window_;
};

// Made by the first run of the fill benchmark and deleted by the report benchmark.
TableScene* tableScene = nullptr;

void BM_DataTableFillAndShow(benchmark::State& state)
{
    // Without an application or a scratch folder, the scene is never made.
    if (!Bench::WidgetApplication() || ScratchFolder().empty()) {
        state.SkipWithError("no widget application or scratch folder can be made");
        return;
    }
    // The scene is built once, before the timer, so only opening and closing the table is timed.
    if (!tableScene)
        tableScene = new TableScene;
    Bench::LoopTimer timer("data_table", state);
    for (auto _ : state)
        tableScene->ShowTable();
}
BENCHMARK(BM_DataTableFillAndShow)->Unit(benchmark::kMillisecond);

void BM_DataTableReport(benchmark::State& state)
{
    for (auto _ : state) {
    }
    // The window goes while the program still runs: at exit Qt is no longer whole.
    delete tableScene;
    // Null again, so a later fill run would build a new scene.
    tableScene = nullptr;
    const double seconds = Bench::SecondsPerIteration("data_table");
    if (seconds > 0.0) {
        char line[96];
        // 0.085 s per iteration prints as "85.00 ms".
        std::snprintf(line, sizeof line, "time data_table_fill_and_show (%d points): %.2f ms", TablePoints(),
                      seconds * 1000.0);
        Bench::ReportLine(line);
    }
}
BENCHMARK(BM_DataTableReport)->Iterations(1);

} // namespace
