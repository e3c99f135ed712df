// A full redraw of the trace plot: three screens of 240 traces x 1,501 samples at 2 ms, samples
// already read, with AGC, a 0.5 s band-pass, first-break picks, wiggles and variable-area fill,
// into a picture three times a visible area of 1200 x 800. Each stage is timed per trace; the
// drawing stage is also measured against a floor: the same wiggle lines as one QPainter polyline
// per trace and the same lobes as QPainter polygons on a picture of the same size.
#include "bench/BenchReport.h"
#include "bench/BenchTimes.h"
#include "framework/gui/Canvas.h"
#include "segy/Filteroperators.h"
#include "segy/Segyreader.h"
#include "workbench/Examplegather.h"
#include "workbench/Plotrender.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kScreenTraces = 240;
constexpr int kVisibleWidth = 1200;
constexpr int kVisibleHeight = 800;

int TracesPerScreen()
{
    return Bench::SmallRun() ? 24 : kScreenTraces;
}

// Fonts need a GUI application; the benchmark runs without a display.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "trazel_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// The example gather of three screens of traces in a temporary file, opened, with the plot's
// parameters, view and pictures; the samples are read by the first redraw.
class RedrawScene {
public:
    RedrawScene()
    {
        EnsureGuiApplication();
        char folder[] = "/tmp/trazel_bench_plotXXXXXX";
        folder_ = mkdtemp(folder) ? folder : "/tmp";
        example_gather_struct gather;
        gather.shots = 1;
        gather.channelsPerShot = 3 * TracesPerScreen();
        gather.samplesPerTrace = 1501;
        path_ = folder_ + "/plot.sgy";
        MakeExampleGather(gather).Write(path_);

        params_.InputField.fill(-1);
        BuildTraceHeaderDefinitions(params_, *table_);
        reader_.Open(path_);
        reader_.ReadTextHeaders(params_);
        reader_.ReadBinaryHeader(params_);
        order_.resize(static_cast<std::size_t>(reader_.traceCount) + 1);
        std::iota(order_.begin(), order_.end(), 0);

        params_.Gain = 4.0;
        params_.Agc = true;
        params_.AgcGate = 250;
        params_.FilterOn = true;
        filter_parms_struct& block = params_.FilterParms;
        block.FilterNumFilters = 1;
        block.FilterLength = 0.5;
        block.FilterType = {FILTER_ORMSBY_BANDPASS, FILTER_NONE, FILTER_NONE};
        block.Filter = {5, 10, 60, 80};
        params_.FbNoiseWin = 40;
        params_.FbMinSnRatio = 1.5;
        params_.TimeLines = true;

        LayoutView(view_, kVisibleWidth, kVisibleHeight, 1.0, 96);
        view_.tracesPerScreen = TracesPerScreen();
        view_.firstPosition = TracesPerScreen();
        view_.lastPosition = 2 * TracesPerScreen();
        view_.startTime = 0;
        view_.endTime = params_.RecLenUsed;
        view_.displaySampleInterval = reader_.sampleIntervalMs;
        pictures_.Layout(kVisibleWidth, kVisibleHeight, AnnotationBandHeight(params_));
        Renderer().Redraw();
    }
    ~RedrawScene()
    {
        reader_.Close();
        std::filesystem::remove_all(folder_);
    }

    void SetFill(bool fill) { params_.WiggleFill = fill; }
    // The three screens' position ranges, as a redraw renders them.
    std::array<position_range_struct, 3> Screens() const
    {
        return RenderRanges(TracesPerScreen(), TracesPerScreen(), reader_.traceCount);
    }
    PlotRenderer Renderer()
    {
        return PlotRenderer({reader_, params_, source_, order_, true, false, false, -1}, view_, pictures_);
    }
    int Traces() const { return reader_.traceCount; }
    const plot_view_struct& View() const { return view_; }
    plot_pictures_struct& Pictures() { return pictures_; }
    SEGYReader& Reader() { return reader_; }
    const trazel_parm_struct& Params() const { return params_; }

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<trace_header_def_table> table_ = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params_;
    SEGYReader reader_{*table_};
    ReaderTraceSource source_{reader_, params_};
    std::vector<int> order_;
    plot_view_struct view_;
    plot_pictures_struct pictures_;
};

RedrawScene& Scene()
{
    static RedrawScene scene;
    return scene;
}

void BM_PlotRedraw(benchmark::State& state)
{
    RedrawScene& scene = Scene();
    Bench::LoopTimer timer("plot_redraw", state);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Renderer().Redraw());
}
BENCHMARK(BM_PlotRedraw)->Unit(benchmark::kMillisecond);

// One stage of the redraw over the three screens, as a redraw runs it.
void TimeStage(benchmark::State& state, const std::string& name, void (PlotRenderer::*stage)(int, int))
{
    RedrawScene& scene = Scene();
    Bench::LoopTimer timer(name, state);
    for (auto _ : state) {
        PlotRenderer renderer = scene.Renderer();
        for (const position_range_struct& screen : scene.Screens())
            (renderer.*stage)(screen.first, screen.last);
    }
}

void BM_PlotProcess(benchmark::State& state)
{
    TimeStage(state, "plot_process", &PlotRenderer::ProcessTraces);
}
BENCHMARK(BM_PlotProcess)->Unit(benchmark::kMillisecond);

void BM_PlotPick(benchmark::State& state)
{
    TimeStage(state, "plot_pick", &PlotRenderer::PickTraces);
}
BENCHMARK(BM_PlotPick)->Unit(benchmark::kMillisecond);

// Our drawing stage: the picture cleared, then every trace's wiggle, fill and picks.
void DrawScreens(benchmark::State& state, const std::string& name, bool fill)
{
    RedrawScene& scene = Scene();
    scene.SetFill(fill);
    QImage& picture = scene.Pictures().offscreen;
    {
        Bench::LoopTimer timer(name, state);
        for (auto _ : state) {
            picture.fill(Qt::white);
            Gui::Canvas canvas(picture);
            Gui::Canvas annotation(scene.Pictures().annotation);
            for (const position_range_struct& screen : scene.Screens())
                scene.Renderer().DrawTraces(screen.first, screen.last, canvas, annotation);
        }
    }
    scene.SetFill(true);
}

void BM_PlotDraw(benchmark::State& state)
{
    DrawScreens(state, "plot_draw", true);
}
BENCHMARK(BM_PlotDraw)->Unit(benchmark::kMillisecond);

void BM_PlotDrawWithoutFill(benchmark::State& state)
{
    DrawScreens(state, "plot_draw_without_fill", false);
}
BENCHMARK(BM_PlotDrawWithoutFill)->Unit(benchmark::kMillisecond);

// The wiggle of each trace as our renderer places its points, and its lobes left of the zero line
// closed along that line.
struct trace_outline_struct {
    QPolygon wiggle;
    std::vector<QPolygon> lobes;
};

std::vector<trace_outline_struct> Outlines(RedrawScene& scene)
{
    const plot_view_struct& view = scene.View();
    const trazel_parm_struct& params = scene.Params();
    const double dt = scene.Reader().sampleIntervalMs;
    std::vector<trace_outline_struct> outlines;
    for (int p = 0; p < scene.Traces(); ++p) {
        const std::span<const double> samples = scene.Reader().ProcessedSamples(p);
        const int x0 = PlotX(view, p);
        trace_outline_struct outline;
        QPolygon lobe;
        for (std::size_t j = 0; j < samples.size(); ++j) {
            const QPoint point(WiggleX(x0, samples[j] * params.Gain * params.Polarity, params.InterTrace,
                                       PlotX(view, p - 1), PlotX(view, p + 1), view.PictureWidth()),
                               PlotY(view, static_cast<double>(j) * dt));
            outline.wiggle << point;
            if (point.x() < x0) {
                if (lobe.isEmpty())
                    lobe << QPoint(x0, point.y());
                lobe << point;
            } else if (!lobe.isEmpty()) {
                lobe << QPoint(x0, point.y());
                outline.lobes.push_back(lobe);
                lobe.clear();
            }
        }
        outlines.push_back(outline);
    }
    return outlines;
}

void BM_PlotDrawQPainterFloor(benchmark::State& state)
{
    RedrawScene& scene = Scene();
    const std::vector<trace_outline_struct> outlines = Outlines(scene);
    QImage& picture = scene.Pictures().offscreen;
    const QColor trace(0xC0, 0xC0, 0xC0);
    const QColor fill(0xFF, 0xFF, 0x00);
    Bench::LoopTimer timer("plot_draw_floor", state);
    for (auto _ : state) {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (auto it = outlines.rbegin(); it != outlines.rend(); ++it) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            for (const QPolygon& lobe : it->lobes)
                painter.drawPolygon(lobe);
            painter.setPen(QPen(trace, 0));
            painter.drawPolyline(it->wiggle);
        }
    }
}
BENCHMARK(BM_PlotDrawQPainterFloor)->Unit(benchmark::kMillisecond);

void BM_PlotRedrawReport(benchmark::State& state)
{
    for (auto _ : state) {
    }
    Bench::ReportTimePerTrace("redraw_total", "plot_redraw", 3 * TracesPerScreen());
    Bench::ReportTimePerTrace("redraw_process", "plot_process", 3 * TracesPerScreen());
    Bench::ReportTimePerTrace("redraw_pick", "plot_pick", 3 * TracesPerScreen());
    Bench::ReportTimePerTrace("redraw_draw", "plot_draw", 3 * TracesPerScreen());
    Bench::ReportTimePerTrace("redraw_draw_without_fill", "plot_draw_without_fill", 3 * TracesPerScreen());
    Bench::ReportTimePerTrace("redraw_draw_qpainter_floor", "plot_draw_floor", 3 * TracesPerScreen());
    Bench::ReportTimeRatio("redraw_draw_vs_qpainter_floor", "plot_draw", "plot_draw_floor");
}
BENCHMARK(BM_PlotRedrawReport)->Iterations(1);

} // namespace
