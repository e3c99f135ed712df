// Three Multiplot rows of 1,000,000 points each (100,000 with TRAZEL_BENCH_SMALL), drawn as series
// lines through the line batching of the plot panels into their row pictures, against a floor: the
// same points, already mapped to pixels, drawn with one QPainter polyline per series on pictures of
// the same size.
#include "bench/BenchApplication.h"
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "framework/gui/Graphicsutils.h"
#include "multiplot/SinglePlot.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Panels are stacked by row index, each placed kRowHeight below the previous one.
constexpr int kRows = 3;
// The floor's pictures use the same width and height, so both benchmarks fill and draw the same
// number of pixels.
constexpr int kRowWidth = 1200;
constexpr int kRowHeight = 250;

int PointsPerRow()
{
    return Bench::SmallRun() ? 100000 : 1000000;
}

// What the panels read from their window: the default colours and view.
class BenchHost : public PlotPanelHost {
public:
    BenchHost()
    {
        data.PlotNames = {"Computed Pick", "Imported Pick", "Computed - Imported"};
        data.SeriesNames = {"Pick Time (ms)"};
    }
    const multiplot_colours_struct& PanelColours() const override { return colours; }
    plot_view_options_struct PanelViewOptions() const override { return {}; }
    const MultiplotData& PanelData() const override { return data; }
    std::int32_t PanelCurrentPlot() const override { return 0; }
    void PanelSelecting(SinglePlot&) override {}
    void PanelSelected(SinglePlot&) override {}
    void PanelHovered(std::int32_t) override {}

    multiplot_colours_struct colours = DefaultMultiplotColours(false);
    MultiplotData data;
};

// Pick times along a line: a slow swing with noise, every point used; the panels placed and scaled.
class RowsScene {
public:
    // All data lives in this object, and the panels are given pointers into it, so the scene must
    // outlive every panel.
    RowsScene()
    {
        const int n = PointsPerRow();
        // A fixed seed makes every run draw the same points.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> noise(-20.0, 20.0);
        x_.resize(static_cast<std::size_t>(n));
        status_.assign(static_cast<std::size_t>(n), POINT_USED);
        for (int i = 0; i < n; ++i)
            x_[static_cast<std::size_t>(i)] = i;
        records_.resize(kRows);
        for (int row = 0; row < kRows; ++row) {
            std::vector<double> values(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                values[static_cast<std::size_t>(i)] = 500.0 + 100.0 * row + 200.0 * std::sin(i / 50000.0) + noise(random);
            values_.push_back(std::move(values));
        }
        // series_ is filled completely before any panel takes &series_[row], so later growth of
        // series_ cannot move the addresses that the bindings hold.
        for (int row = 0; row < kRows; ++row) {
            series_.push_back(values_[static_cast<std::size_t>(row)].data());
            records_[static_cast<std::size_t>(row)].Attributes.ScaleMode = 1;
            records_[static_cast<std::size_t>(row)].Attributes.SelectedSeries = {0};
        }
        for (int row = 0; row < kRows; ++row) {
            auto panel = std::make_unique<SinglePlot>(host_, records_[static_cast<std::size_t>(row)]);
            plot_panel_binding_struct b;
            b.plotIndex = row;
            b.seriesCount = 1;
            // Each binding points at the shared x_ and status_ arrays and at this row's single
            // series pointer, with n points.
            b.data = {x_.data(), &series_[static_cast<std::size_t>(row)], status_.data(), n};
            b.xFullSpan = n;
            b.marginLeft = 15;
            b.marginRight = 20;
            b.marginTop = 20;
            b.marginBottom = 18;
            panel->Bind(b);
            panel->ResizeSeriesStats(1);
            panel->ComputeAllSeriesStats();
            // Rows land at y = 0, 250 and 500.
            panel->Place(&rows_, &axes_, row * kRowHeight, kRowWidth, kRowHeight, 65);
            panel->ClearPicture();
            panel->Rescale();
            panels_.push_back(std::move(panel));
        }
    }

    // Our rows: each picture cleared, then its series drawn inside the plot area.
    void DrawRows()
    {
        for (const std::unique_ptr<SinglePlot>& panel : panels_) {
            panel->ClearPicture();
            const plot_transform_struct& t = panel->Transform();
            // With the margins above, this is (15, 20, 1181, 233), keeping the series out of the
            // margin bands.
            panel->PictureCanvas().SetClipRect(t.MarginLeft, t.MarginTop, kRowWidth - t.MarginRight + 1,
                                               kRowHeight - t.MarginBottom + 1);
            panel->DrawSeries(0);
        }
    }

    // The same points as each panel maps them.
    std::vector<QPolygon> Polylines() const
    {
        // Every point goes through the panel's own WorldToPixel, so the floor draws exactly the
        // pixels the panel would.
        std::vector<QPolygon> lines;
        for (std::size_t row = 0; row < panels_.size(); ++row) {
            QPolygon line;
            line.reserve(static_cast<int>(x_.size()));
            for (std::size_t i = 0; i < x_.size(); ++i) {
                const plot_pixel_struct p = panels_[row]->WorldToPixel(x_[i], values_[row][i]);
                line << QPoint(p.x, p.y);
            }
            lines.push_back(line);
        }
        return lines;
    }

private:
    BenchHost host_;
    QWidget rows_;
    QWidget axes_;
    std::vector<double> x_;
    std::vector<std::int32_t> status_;
    std::vector<std::vector<double>> values_;
    std::vector<const double*> series_;
    std::vector<single_plot_parms_struct> records_;
    std::vector<std::unique_ptr<SinglePlot>> panels_;
};

// The scene is built once, on the first call, and shared by both drawing benchmarks, so its setup
// is never timed. It is skipped unless a widget application could be made.
RowsScene* Scene(benchmark::State& state)
{
    if (!Bench::WidgetApplication()) {
        state.SkipWithError("another kind of application object is running");
        return nullptr;
    }
    static RowsScene scene;
    return &scene;
}

void BM_MultiplotRows(benchmark::State& state)
{
    RowsScene* scene = Scene(state);
    if (!scene)
        return;
    // The time recorded under this name is read back by the report benchmark.
    Bench::LoopTimer timer("multiplot_rows", state);
    for (auto _ : state)
        scene->DrawRows();
}
BENCHMARK(BM_MultiplotRows)->Unit(benchmark::kMillisecond);

void BM_MultiplotRowsQPainterFloor(benchmark::State& state)
{
    RowsScene* scene = Scene(state);
    if (!scene)
        return;
    // Mapping to pixels happens before the timed loop, so the floor times only QPainter drawing.
    const std::vector<QPolygon> lines = scene->Polylines();
    std::vector<QImage> pictures(lines.size(), QImage(kRowWidth, kRowHeight, QImage::Format_RGB32));
    const QColor teal = Gui::ToQColor(DefaultMultiplotColours(false).series[0]);
    Bench::LoopTimer timer("multiplot_rows_floor", state);
    for (auto _ : state) {
        for (std::size_t row = 0; row < lines.size(); ++row) {
            // Each picture is refilled every iteration, as DrawRows clears each panel's picture.
            pictures[row].fill(Qt::black);
            QPainter painter(&pictures[row]);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setClipRect(15, 20, kRowWidth - 35 + 1, kRowHeight - 38 + 1);
            // A pen width of 0 gives a one-pixel cosmetic line, with antialiasing off to match
            // plain line drawing.
            painter.setPen(QPen(teal, 0));
            painter.drawPolyline(lines[row]);
        }
    }
}
BENCHMARK(BM_MultiplotRowsQPainterFloor)->Unit(benchmark::kMillisecond);

void BM_MultiplotRowsReport(benchmark::State& state)
{
    // The empty loop satisfies the library. This benchmark only reports times recorded by the
    // benchmarks registered before it.
    for (auto _ : state) {
    }
    // The recorded time covers all three rows. For example, 0.030 s per iteration prints 10.00 ms
    // per row.
    const double seconds = Bench::SecondsPerIteration("multiplot_rows");
    // The line is only printed when a positive time was recorded, so a skipped run reports nothing
    // here.
    if (seconds > 0.0) {
        char line[96];
        std::snprintf(line, sizeof line, "time_per_row multiplot_rows (%d points): %.2f ms", PointsPerRow(),
                      seconds * 1000.0 / kRows);
        Bench::ReportLine(line);
    }
    // This ratio compares the time recorded for the panels with the floor's time.
    Bench::ReportTimeRatio("multiplot_rows_vs_qpainter_floor", "multiplot_rows", "multiplot_rows_floor");
}
BENCHMARK(BM_MultiplotRowsReport)->Iterations(1);

} // namespace
