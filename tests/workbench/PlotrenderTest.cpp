// The plot's pictures drawn from a small SEG-Y file: fill, polarity, clipping, sample interval,
// moveout, picks, annotation, the automatic gain and the XOR hover drawing.
#include "workbench/Plotrender.h"

#include "framework/gui/Graphicsutils.h"
#include "segy/Segyreader.h"
#include "segy/Traceheaderdefinitions.h"
#include "tests/support/SegyFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr std::uint32_t kTrace = 0x000000;
constexpr std::uint32_t kFill = 0x00FFFF;
constexpr std::uint32_t kComputed = 0x0000FF;
constexpr std::uint32_t kImported = 0xFF0000;
constexpr double kPi = 3.141592653589793;

// Traces of 100 samples at 2 ms whose samples are value(trace, sample).
TestSupport::SegyFixture Traces(int n, const std::function<double(int, int)>& value)
{
    TestSupport::SegyFixture f;
    for (int t = 0; t < n; ++t) {
        TestSupport::FixtureTrace trace;
        for (int j = 0; j < 100; ++j)
            trace.samples.push_back(value(t, j));
        f.traces.push_back(trace);
    }
    return f;
}

// Imported picks by record; trace t is matched to record t.
class PickSource : public ReaderTraceSource {
public:
    using ReaderTraceSource::ReaderTraceSource;
    SEGYReader* reader = nullptr;
    std::vector<double> picks;
    void AttachImportedPick(int slot) override { reader->TraceInfo(slot)->importedPick = slot; }
    bool HasImportedPicks() const override { return !picks.empty(); }
    std::optional<double> ImportedPickTime(int record) const override
    {
        if (record < 0 || record >= static_cast<int>(picks.size()))
            return std::nullopt;
        return picks[static_cast<std::size_t>(record)];
    }
};

// A reader on the traces, every trace on one screen of 300 x 225 pixels showing 0 .. 200 ms.
struct PlotFixture {
    TestSupport::TempDir dir;
    std::unique_ptr<trace_header_def_table> table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    SEGYReader reader{*table};
    PickSource source{reader, params};
    std::vector<int> order;
    plot_view_struct view;
    plot_pictures_struct pictures;
    bool showComputedPicks = false;
    bool showImportedPicks = false;
    bool showLmo = false;
    int cursorTrace = -1;

    explicit PlotFixture(const TestSupport::SegyFixture& fixture)
    {
        params.InputField.fill(-1);
        BuildTraceHeaderDefinitions(params, *table);
        params.TraceColour = kTrace;
        params.FillColour = kFill;
        params.InternalPickColour = kComputed;
        params.ExternalPickColour = kImported;
        params.InterTrace = false;
        params.Gain = 8.0;
        fixture.Write(dir.File("plot.sgy"));
        EXPECT_TRUE(reader.Open(dir.File("plot.sgy")));
        reader.ReadTextHeaders(params);
        reader.ReadBinaryHeader(params);
        source.reader = &reader;
        order.resize(static_cast<std::size_t>(reader.traceCount) + 1);
        std::iota(order.begin(), order.end(), 0);
        view.displaySampleInterval = 2.0;
        Layout(300, 225);
    }
    void Layout(int width, int height)
    {
        view.firstPosition = -1;
        LayoutView(view, width, height, 1.0, 96);
        view.tracesPerScreen = reader.traceCount + 1;
        view.lastPosition = reader.traceCount;
        view.startTime = 0;
        view.endTime = params.RecLenUsed;
        pictures.Layout(width, height, AnnotationBandHeight(params));
    }
    plot_scene_struct Scene()
    {
        return {reader, params, source, order, showComputedPicks, showImportedPicks, showLmo, cursorTrace};
    }
    bool Redraw() { return PlotRenderer(Scene(), view, pictures).Redraw(); }
    std::uint32_t Pixel(int x, int y) const { return Gui::FromQRgb(pictures.picture.pixel(x, y)); }
    // The pixels of a colour in a picture, as points.
    std::vector<QPoint> PixelsOf(std::uint32_t colour, const QImage& image) const
    {
        std::vector<QPoint> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Gui::FromQRgb(image.pixel(x, y)) == colour)
                    found.emplace_back(x, y);
        return found;
    }
    std::vector<QPoint> PixelsOf(std::uint32_t colour) const { return PixelsOf(colour, pictures.picture); }
    int X(int position) const { return PlotX(view, position); }
    int Y(double ms) const { return PlotY(view, ms); }
};

// One trace: a positive half sine over samples 10 .. 40, a negative one over 60 .. 90, and between
// them samples of half a pixel at a gain of 8, which are drawn on the zero line or one pixel right
// of it whatever the polarity, so that each lobe is closed where it ends.
double Lobes(int j, double amplitude)
{
    if (j > 10 && j < 40)
        return amplitude * std::sin((j - 10) * kPi / 30);
    if (j > 60 && j < 90)
        return -amplitude * std::sin((j - 60) * kPi / 30);
    return j % 2 ? 0.0625 : -0.0625;
}

double TwoLobes(int, int j)
{
    return Lobes(j, 1.0);
}

TEST(PlotRender, PolarityFillsTheOppositeLobe)
{
    for (const int polarity : {1, -1}) {
        PlotFixture plot(Traces(1, TwoLobes));
        plot.params.Polarity = polarity;
        ASSERT_TRUE(plot.Redraw());
        const std::vector<QPoint> fill = plot.PixelsOf(kFill);
        ASSERT_GT(fill.size(), 20u) << polarity;
        const int x0 = plot.X(0);
        // Each fill pixel lies left of the zero line, within the lobe of negative scaled amplitude.
        const double firstMs = polarity > 0 ? 120 : 20;
        const double lastMs = polarity > 0 ? 180 : 80;
        for (const QPoint& p : fill) {
            EXPECT_LE(p.x(), x0) << polarity;
            EXPECT_GE(p.y(), plot.Y(firstMs) - 1) << polarity;
            EXPECT_LE(p.y(), plot.Y(lastMs) + 1) << polarity;
        }
    }
}

TEST(PlotRender, FloodFillStaysInsideItsLobe)
{
    // Two traces side by side with deep lobes: no fill may leak into the rest of the picture.
    PlotFixture plot(Traces(2, [](int t, int j) { return Lobes(j, t == 0 ? -4.0 : 4.0); }));
    ASSERT_TRUE(plot.Redraw());
    const std::vector<QPoint> fill = plot.PixelsOf(kFill);
    ASSERT_FALSE(fill.empty());
    // The first trace's negative lobe lies at 20 .. 80 ms, the second's at 120 .. 180 ms.
    for (const QPoint& p : fill) {
        const int trace = p.x() <= plot.X(0) && p.x() >= plot.X(0) - 41 ? 0 : 1;
        ASSERT_TRUE(trace == 0 || (p.x() <= plot.X(1) && p.x() >= plot.X(1) - 41)) << p.x() << "," << p.y();
        ASSERT_GE(p.y(), plot.Y(trace == 0 ? 20 : 120) - 1) << p.x();
        ASSERT_LE(p.y(), plot.Y(trace == 0 ? 80 : 180) + 1) << p.x();
    }
    // Far from the traces the picture stays white.
    EXPECT_EQ(plot.Pixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(plot.Pixel(plot.pictures.picture.width() - 5, plot.pictures.picture.height() - 5), 0xFFFFFFu);
}

TEST(PlotRender, ThinSlantingLobesDoNotFloodThePicture)
{
    // Noise of a few pixels gives lobes one pixel deep whose slanting outline leaves gaps.
    PlotFixture plot(Traces(60, [](int t, int j) {
        const unsigned hash = static_cast<unsigned>(t * 7919 + j * 104729) * 2654435761u;
        return static_cast<double>(hash >> 16) / 65536.0 * 0.8 - 0.4;
    }));
    plot.params.InterTrace = true;
    ASSERT_TRUE(plot.Redraw());
    const std::vector<QPoint> fill = plot.PixelsOf(kFill);
    ASSERT_FALSE(fill.empty());
    for (const QPoint& p : fill) {
        ASSERT_GE(p.y(), plot.Y(0)) << p.x() << "," << p.y();
        ASSERT_GE(p.x(), plot.X(-1)) << p.x() << "," << p.y();
    }
}

TEST(PlotRender, InterTraceHoldsHugeAmplitudesBetweenTheNeighbours)
{
    PlotFixture plot(Traces(3, [](int t, int j) { return t == 1 ? (j % 2 ? 1e6 : -1e6) : 0.0; }));
    plot.params.InterTrace = true;
    plot.params.WiggleFill = false;
    ASSERT_TRUE(plot.Redraw());
    const std::vector<QPoint> line = plot.PixelsOf(kTrace);
    ASSERT_FALSE(line.empty());
    for (const QPoint& p : line) {
        EXPECT_GE(p.x(), plot.X(0));
        EXPECT_LE(p.x(), plot.X(2));
    }

    plot.params.InterTrace = false; // without it the wiggle runs to the picture's edges
    ASSERT_TRUE(plot.Redraw());
    bool beyond = false;
    for (const QPoint& p : plot.PixelsOf(kTrace))
        beyond = beyond || p.x() < plot.X(0) - 1 || p.x() > plot.X(2) + 1;
    EXPECT_TRUE(beyond);
}

TEST(PlotRender, DisplayIntervalOfFourMsDrawsEverySecondSample)
{
    // Odd samples spike, even samples are 0: at 4 ms only the zero line is drawn.
    PlotFixture plot(Traces(1, [](int, int j) { return j % 2 ? 3.0 : 0.0; }));
    plot.params.WiggleFill = false;
    plot.view.displaySampleInterval = 4.0;
    ASSERT_TRUE(plot.Redraw());
    for (const QPoint& p : plot.PixelsOf(kTrace))
        EXPECT_EQ(p.x(), plot.X(0));

    plot.view.displaySampleInterval = 2.0;
    ASSERT_TRUE(plot.Redraw());
    int right = 0;
    for (const QPoint& p : plot.PixelsOf(kTrace))
        right += p.x() > plot.X(0) ? 1 : 0;
    EXPECT_GT(right, 100);
}

// One trace at offset 20 m whose only spike is at sample 10; with 1000 m/s its moveout is 10
// samples at 2 ms.
TestSupport::SegyFixture SpikeAtOffset(double spikeValue)
{
    TestSupport::SegyFixture f = Traces(1, [=](int, int j) { return j == 10 ? spikeValue : 0.0; });
    f.traces[0].int32Fields[73] = 0;  // source X
    f.traces[0].int32Fields[81] = 20; // group X
    return f;
}

TEST(PlotRender, LmoShiftMovesTheDrawingNotTheSamples)
{
    PlotFixture plot(SpikeAtOffset(6.25));
    plot.params.WiggleFill = false;
    plot.params.NmoVelocity = 1000;
    plot.showLmo = true;
    plot.showImportedPicks = true;
    plot.source.picks = {40.0}; // sample 20
    ASSERT_TRUE(plot.Redraw());
    EXPECT_EQ(plot.reader.TraceInfo(0)->lmoShift, 10);
    EXPECT_EQ(plot.reader.ProcessedSamples(0)[10], 6.25);

    // The spike (x + 50) is drawn at time 0, the pick 10 samples higher at 20 ms.
    int spikeRow = -1;
    for (const QPoint& p : plot.PixelsOf(kTrace))
        if (p.x() == plot.X(0) + 49)
            spikeRow = p.y();
    EXPECT_NEAR(spikeRow, plot.Y(0), 2);
    bool pickAt20 = false;
    for (const QPoint& p : plot.PixelsOf(kImported))
        pickAt20 = pickAt20 || (std::abs(p.y() - plot.Y(20)) <= 1 && std::abs(p.x() - plot.X(0)) <= 3);
    EXPECT_TRUE(pickAt20);

    plot.params.NmoVelocity = 0; // no velocity: no shift, no division
    ASSERT_TRUE(plot.Redraw());
    EXPECT_EQ(plot.reader.TraceInfo(0)->lmoShift, 0);
}

TEST(PlotRender, ImportedPicksBeyondTheTraceAreNotDrawn)
{
    for (const double pick : {1000.0, -4.0}) {
        PlotFixture plot(Traces(1, TwoLobes));
        plot.showImportedPicks = true;
        plot.source.picks = {pick};
        ASSERT_TRUE(plot.Redraw());
        EXPECT_EQ(plot.reader.TraceInfo(0)->importedPick, 0);
        EXPECT_TRUE(plot.PixelsOf(kImported).empty()) << pick;
    }
    PlotFixture plot(Traces(1, TwoLobes));
    plot.showImportedPicks = true;
    plot.source.picks = {198.0};
    ASSERT_TRUE(plot.Redraw());
    EXPECT_FALSE(plot.PixelsOf(kImported).empty());
}

TEST(PlotRender, ComputedPicksFollowTheAcceptanceRules)
{
    // Quiet, then a strong arrival at sample 50 (100 ms).
    auto arrival = [](int, int j) { return j < 50 ? 0.01 * std::sin(j * 1.3) : std::sin(j * 0.7) * 5.0; };
    PlotFixture plot(Traces(1, arrival));
    plot.showComputedPicks = true;
    plot.params.FbMinTime = 10;
    plot.params.FbMaxTime = 190;
    plot.params.FbSignalWin = 10;
    plot.params.FbNoiseWin = 20;
    plot.params.FbMinSnRatio = 2.0;
    ASSERT_TRUE(plot.Redraw());
    const trace_info_struct& info = *plot.reader.TraceInfo(0);
    EXPECT_NEAR(info.computedPick, 50, 2);
    EXPECT_FALSE(plot.PixelsOf(kComputed).empty());

    plot.params.FbMinSnRatio = 1e9; // the same pick is refused
    ASSERT_TRUE(plot.Redraw());
    EXPECT_TRUE(plot.PixelsOf(kComputed).empty());
}

TEST(PlotRender, GainIsStoredByTheFirstRedrawAndReused)
{
    PlotFixture plot(Traces(2, [](int t, int j) { return (t + 1) * (j % 2 ? 1.0 : -1.0); }));
    plot.params.Gain = 0.0;
    ASSERT_TRUE(plot.Redraw());
    // Sums of |amplitude| are 100 and 200: 1000 / (300 / 2).
    EXPECT_DOUBLE_EQ(plot.params.Gain, 1000.0 / 150.0);
    const double stored = plot.params.Gain;
    plot.view.firstPosition = -1;
    plot.view.lastPosition = 1; // another screen: the stored gain stays
    ASSERT_TRUE(plot.Redraw());
    EXPECT_EQ(plot.params.Gain, stored);
}

TEST(PlotRender, AllZeroTracesKeepAFiniteGain)
{
    PlotFixture plot(Traces(3, [](int, int) { return 0.0; }));
    plot.params.Gain = 0.0;
    ASSERT_TRUE(plot.Redraw());
    EXPECT_EQ(plot.params.Gain, 1.0);
}

TEST(PlotRender, NothingIsDrawnWithoutSomethingToShow)
{
    PlotFixture plot(Traces(3, TwoLobes));
    auto blank = [&] { return plot.PixelsOf(0xFFFFFF).size() == static_cast<std::size_t>(plot.pictures.picture.width()) *
                                                                        plot.pictures.picture.height(); };

    plot.view.lastPosition = plot.view.firstPosition; // zero traces per screen
    plot.view.tracesPerScreen = 0;
    EXPECT_TRUE(plot.Redraw());
    EXPECT_TRUE(blank());

    plot.Layout(300, 225);
    plot.view.endTime = 0; // zero time span
    EXPECT_TRUE(plot.Redraw());
    EXPECT_TRUE(blank());

    plot.Layout(20, 20); // smaller than the margins
    EXPECT_TRUE(plot.Redraw());
    EXPECT_TRUE(blank());

    plot.params.RecLenUsed = 0;
    EXPECT_FALSE(plot.Redraw());
}

TEST(PlotRender, AnnotationEveryStepCountedFromTheLastPosition)
{
    PlotFixture plot(Traces(12, [](int, int) { return 0.0; }));
    plot.params.AnnotationNdx[0] = 1;
    plot.params.TracesPerCm = 1.5; // every 3rd drawn trace
    plot.Layout(600, 225);
    ASSERT_TRUE(plot.Redraw());
    const QImage& band = plot.pictures.annotation;
    ASSERT_EQ(band.height(), 22);
    for (int position = 0; position < 12; ++position) {
        const bool tick = Gui::FromQRgb(band.pixel(plot.X(position), band.height() - 2)) == 0x000000;
        EXPECT_EQ(tick, (11 - position) % 3 == 0) << position;
    }
}

TEST(PlotRender, TimeLinesAndLabels)
{
    PlotFixture plot(Traces(1, TwoLobes));
    plot.params.TimeLines = true;
    ASSERT_TRUE(plot.Redraw());
    // 200 ms on a picture of 675 pixels: lines every 20 ms, across the whole picture.
    const int y = plot.Y(60);
    EXPECT_EQ(plot.Pixel(2, y), PLOT_TIME_LINE_COLOUR);
    EXPECT_EQ(plot.Pixel(plot.pictures.picture.width() - 2, y), PLOT_TIME_LINE_COLOUR);
    EXPECT_EQ(plot.Pixel(plot.pictures.picture.width() - 2, y + 3), 0xFFFFFFu);
    EXPECT_LT(plot.PixelsOf(0xFFFFFF, plot.pictures.timeAxis).size(),
              static_cast<std::size_t>(plot.pictures.timeAxis.width()) * plot.pictures.timeAxis.height());
}

TEST(PlotRender, HighlightAndCursorMarker)
{
    PlotFixture plot(Traces(2, TwoLobes));
    ASSERT_TRUE(plot.Redraw());
    const QImage drawn = plot.pictures.picture;
    PlotRenderer renderer(plot.Scene(), plot.view, plot.pictures);
    plot_hover_struct hover;

    renderer.DrawCursorMarker(hover, 1, 25);
    EXPECT_EQ(hover.markerSample, 25);
    EXPECT_NE(plot.pictures.picture, drawn);
    renderer.DrawCursorMarker(hover, 1, 25); // drawn twice: erased
    EXPECT_EQ(plot.pictures.picture, drawn);

    renderer.HighlightTrace(hover, 1, true);
    EXPECT_EQ(hover.highlightedTrace, 1);
    EXPECT_FALSE(plot.PixelsOf(PLOT_HIGHLIGHT_COLOUR).empty());
    renderer.HighlightTrace(hover, 1, false);
    EXPECT_TRUE(plot.PixelsOf(PLOT_HIGHLIGHT_COLOUR).empty());

    // Outside the traces or the samples nothing happens.
    const QImage before = plot.pictures.picture;
    renderer.DrawCursorMarker(hover, 5, 10);
    renderer.DrawCursorMarker(hover, 0, 100);
    renderer.HighlightTrace(hover, -1, true);
    EXPECT_EQ(plot.pictures.picture, before);
    EXPECT_EQ(hover.markerSample, 25);
}

TEST(PlotRender, MarkerWithANegativeMoveoutStaysInTheTrace)
{
    PlotFixture plot(SpikeAtOffset(5.0));
    plot.params.NmoVelocity = 1000;
    plot.params.NmoOffset = 500; // the shift becomes -100
    plot.showLmo = true;
    ASSERT_TRUE(plot.Redraw());
    EXPECT_EQ(plot.reader.TraceInfo(0)->lmoShift, -100);
    PlotRenderer renderer(plot.Scene(), plot.view, plot.pictures);
    plot_hover_struct hover;
    const QImage drawn = plot.pictures.picture;
    renderer.DrawCursorMarker(hover, 0, 0);
    renderer.DrawCursorMarker(hover, 0, 0);
    EXPECT_EQ(plot.pictures.picture, drawn);
}

TEST(PlotRender, RubberBandDrawnTwiceLeavesNothing)
{
    PlotFixture plot(Traces(2, TwoLobes));
    ASSERT_TRUE(plot.Redraw());
    const QImage drawn = plot.pictures.picture;
    DrawRubberBand(plot.pictures.picture, 500, 400, 320, 300);
    EXPECT_NE(plot.pictures.picture, drawn);
    DrawRubberBand(plot.pictures.picture, 500, 400, 320, 300);
    EXPECT_EQ(plot.pictures.picture, drawn);
}

TEST(PlotRender, UnreadableTracesStopTheirCallOnly)
{
    PlotFixture plot(Traces(4, TwoLobes));
    plot.order[2] = 99; // a trace that is not in the file
    ASSERT_TRUE(plot.Redraw());
    EXPECT_TRUE(plot.PixelsOf(kTrace).empty());
    EXPECT_EQ(plot.reader.TraceInfo(3), nullptr);
}

} // namespace
