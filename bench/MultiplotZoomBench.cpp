// A Multiplot window of three rows of 1,000,000 points each (100,000 with TRAZEL_BENCH_SMALL),
// zoomed in with its Zoom In button until the image reaches its width limit, then panned across
// the widened rows by pages of the horizontal scroll bar. Each zoom step is set against a full
// rebuild of the rows at the width that step reached.
#include "bench/BenchApplication.h"
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "multiplot/Multiplot.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QToolButton>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 3;

int PointsPerRow()
{
    return Bench::SmallRun() ? 100000 : 1000000;
}

// The panels a rebuild let go are freed as the window's event loop would free them, between the
// user's clicks.
void FreeReleasedPanels()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Pick times along a line for the three rows of a pick comparison, in a shown window.
class ZoomScene {
public:
    ZoomScene()
    {
        const int n = PointsPerRow();
        std::mt19937 random(17);
        std::uniform_real_distribution<double> noise(-20.0, 20.0);
        numPoints_.assign(kRows, n);
        values_.resize(kRows);
        for (int row = 0; row < kRows; ++row) {
            values_[row].resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                values_[row][static_cast<std::size_t>(i)] = 500.0 + 100.0 * row + 200.0 * std::sin(i / 50000.0) + noise(random);
            series_.push_back(values_[row].data());
        }
        for (int row = 0; row < kRows; ++row)
            rows_.push_back(&series_[static_cast<std::size_t>(row)]);

        settings_ = (std::filesystem::temp_directory_path() / "trazel_bench_multiplt.prm").string();
        std::ofstream(settings_, std::ios::binary) << "[MULTIPLOT]\r\nNumVizPlots=3\r\nListShowing=0\r\n";
        multiplot_parms_struct r;
        r.Title = "First Break Picks";
        r.NumPlots = kRows;
        r.NumSeries = 1;
        r.NumPoints = numPoints_.data();
        r.Values = rows_.data();
        r.PlotNames = {"Computed Pick", "Imported Pick", "Computed - Imported"};
        r.SeriesNames = {"Pick Time (ms)"};
        r.ZoomPoints = n;
        r.SharedXAxis = true;
        r.SettingsPath = settings_;
        window_ = new TMultiplot(nullptr);
        window_->Initialise(r);
        window_->resize(1300, 900);
        window_->show();
        for (int i = 0; i < 50 && window_->SetUpInProgress(); ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        QApplication::processEvents();
    }
    ~ZoomScene()
    {
        delete window_;
        std::filesystem::remove(settings_);
    }

    // From the unzoomed width, Zoom In until the limit; each step's time, and a full rebuild of
    // the rows at the width it reached.
    void ZoomAcross(double& zoomSeconds, double& rebuildSeconds, int& steps)
    {
        window_->ZoomOriginal();
        FreeReleasedPanels();
        QToolButton* zoomIn = window_->findChild<QToolButton*>("ZoomInBtn");
        while (zoomIn->isEnabled()) {
            auto start = std::chrono::steady_clock::now();
            window_->ZoomIn();
            zoomSeconds += Seconds(start);
            FreeReleasedPanels();
            start = std::chrono::steady_clock::now();
            window_->RebuildPlots();
            rebuildSeconds += Seconds(start);
            FreeReleasedPanels();
            ++steps;
        }
    }

    // Scrolls across the widened rows a page at a time, each page painted.
    int PanAcross()
    {
        auto* box = window_->findChild<QScrollArea*>("PlotBox");
        QScrollBar* scroll = box->horizontalScrollBar();
        int steps = 0;
        for (int value = 0; value <= scroll->maximum(); value += std::max(scroll->pageStep(), 1), ++steps) {
            scroll->setValue(value);
            box->viewport()->repaint();
        }
        scroll->setValue(0);
        return steps;
    }

    TMultiplot* Window() const { return window_; }

private:
    std::vector<std::int32_t> numPoints_;
    std::vector<std::vector<double>> values_;
    std::vector<double*> series_;
    std::vector<double**> rows_;
    std::string settings_;
    TMultiplot* window_ = nullptr;
};

ZoomScene* Scene(benchmark::State& state)
{
    if (!Bench::WidgetApplication()) {
        state.SkipWithError("another kind of application object is running");
        return nullptr;
    }
    static ZoomScene scene;
    return &scene;
}

double zoomStepSeconds = 0.0;
double rebuildSeconds = 0.0;
double panStepSeconds = 0.0;
int zoomSteps = 0;
int lastWidth = 0;

void BM_MultiplotZoomIn(benchmark::State& state)
{
    ZoomScene* scene = Scene(state);
    if (!scene)
        return;
    double zoom = 0.0;
    double rebuild = 0.0;
    int steps = 0;
    for (auto _ : state)
        scene->ZoomAcross(zoom, rebuild, steps);
    if (steps > 0) {
        zoomStepSeconds = zoom / steps;
        rebuildSeconds = rebuild / steps;
        zoomSteps = steps / static_cast<int>(state.iterations());
        lastWidth = scene->Window()->ImageWidth();
        state.counters["ms_per_zoom_step"] = zoomStepSeconds * 1000.0;
        state.counters["ms_per_rebuild"] = rebuildSeconds * 1000.0;
    }
}
BENCHMARK(BM_MultiplotZoomIn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MultiplotPanAcross(benchmark::State& state)
{
    ZoomScene* scene = Scene(state);
    if (!scene)
        return;
    if (!scene->Window()->ImageZoomed()) {
        double zoom = 0.0;
        double rebuild = 0.0;
        int steps = 0;
        scene->ZoomAcross(zoom, rebuild, steps);
    }
    double seconds = 0.0;
    int steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        steps += scene->PanAcross();
        seconds += Seconds(start);
    }
    if (steps > 0) {
        panStepSeconds = seconds / steps;
        state.counters["ms_per_pan_step"] = panStepSeconds * 1000.0;
    }
}
BENCHMARK(BM_MultiplotPanAcross)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MultiplotZoomReport(benchmark::State& state)
{
    for (auto _ : state) {
    }
    if (zoomStepSeconds <= 0.0)
        return;
    char line[160];
    std::snprintf(line, sizeof line, "time_per_zoom_step multiplot_zoom (%d x %d points, %d steps to %d px): %.2f ms",
                  kRows, PointsPerRow(), zoomSteps, lastWidth, zoomStepSeconds * 1000.0);
    Bench::ReportLine(line);
    std::snprintf(line, sizeof line, "time_per_pan_step multiplot_pan: %.2f ms", panStepSeconds * 1000.0);
    Bench::ReportLine(line);
    Bench::ReportRatio("zoom_step_vs_full_redraw", rebuildSeconds / zoomStepSeconds);
}
BENCHMARK(BM_MultiplotZoomReport)->Iterations(1);

} // namespace
