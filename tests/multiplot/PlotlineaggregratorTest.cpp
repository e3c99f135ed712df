/*
 * Tests PlotLineAggregrator, which maps world points to pixels through a plot transform and groups
 * consecutive points of one pen into CollectedPlotLine records: a first pixel plus the later
 * pixels. StartLine opens a record and AddPoint extends it; a change of pen opens a new record
 * that starts from the last pixel. The drawing tests paint each batch twice on white pictures,
 * once through CompactedPath and once through every point, and require the two images to be
 * identical.
 */
#include "framework/gui/Canvas.h"
#include "multiplot/Plotlineaggregrator.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Line = Gui::PlotLineAggregrator::CollectedPlotLine;

// A transform under which world (x, y) is pixel (x, 100 - y).
plot_transform_struct Identity()
{
    plot_transform_struct t;
    t.PlotHeight = 100.0;
    return t;
}

struct Step {
    bool start;
    double x, y;
    std::uint32_t pen;
};

std::vector<Line> Collect(const std::vector<Step>& steps)
{
    const plot_transform_struct t = Identity();
    Gui::PlotLineAggregrator batch(&t);
    for (const Step& s : steps) {
        if (s.start)
            batch.StartLine(s.x, s.y, s.pen);
        else
            batch.AddPoint(s.x, s.y, s.pen);
    }
    // The lines come back in the order they were opened.
    return batch.lines;
}

void ExpectLine(const Line& line, std::uint32_t pen, QPoint first, const std::vector<QPoint>& points)
{
    EXPECT_EQ(line.pen, pen);
    EXPECT_EQ(QPoint(line.firstX, line.firstY), first);
    EXPECT_EQ(line.points, points);
}

constexpr std::uint32_t A = 0x0000FF;
constexpr std::uint32_t B = 0x00FF00;

TEST(PlotLineAggregrator, SamePenExtendsOneLine)
{
    const auto lines = Collect({{true, 1, 10, A}, {false, 2, 20, A}, {false, 3, 30, A}});
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], A, QPoint(1, 90), {QPoint(2, 80), QPoint(3, 70)});
}

TEST(PlotLineAggregrator, NewPenOnALineWithoutPointsRestartsIt)
{
    // A pen change before any point is added replaces the empty line instead of keeping it, so the
    // line's first pixel moves to the new point.
    const auto lines = Collect({{true, 1, 10, A}, {false, 2, 20, B}});
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], B, QPoint(2, 80), {});
}

TEST(PlotLineAggregrator, NewPenContinuesFromTheLastPoint)
{
    // The B line begins at (2, 80), the last pixel of the A line, so the two join with no gap.
    const auto lines = Collect({{true, 1, 10, A}, {false, 2, 20, A}, {false, 3, 30, B}, {false, 4, 40, B}});
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], A, QPoint(1, 90), {QPoint(2, 80)});
    ExpectLine(lines[1], B, QPoint(2, 80), {QPoint(3, 70), QPoint(4, 60)});
}

TEST(PlotLineAggregrator, StartsAndAStrayAddition)
{
    // Two starts give two lines, the first with no points. An AddPoint with nothing started opens
    // a line at its own point.
    const auto lines = Collect({{true, 1, 10, A}, {true, 2, 20, A}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].points.empty());
    const auto stray = Collect({{false, 5, 5, A}, {false, 6, 6, A}});
    ASSERT_EQ(stray.size(), 1u);
    ExpectLine(stray[0], A, QPoint(5, 95), {QPoint(6, 94)});
}

TEST(PlotLineAggregrator, TracksTheLastMappedPixel)
{
    plot_transform_struct t = Identity();
    t.XOrigin = 4;
    Gui::PlotLineAggregrator batch(&t);
    batch.StartLine(2.5, 0.5, A);
    EXPECT_EQ(batch.currentX, 7.0); // 2.5 rounds up to 3, then the origin
    EXPECT_EQ(batch.currentY, 100.0);
    // Values beyond the drawable range are clamped: a huge x becomes PIXEL_LIMIT before the origin
    // is added, and a NaN y becomes -PIXEL_LIMIT.
    batch.AddPoint(1e30, std::nan(""), A);
    EXPECT_EQ(batch.currentX, PIXEL_LIMIT + 4);
    EXPECT_EQ(batch.currentY, -PIXEL_LIMIT);
}

// The pixels of a batch's lines drawn on a white picture, each line through its compacted path (as
// the panels draw it) or through all of its points.
QImage Drawn(const std::vector<Line>& lines, bool compacted, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Gui::Canvas canvas(image);
    for (const Line& line : lines) {
        // Lines with no points are skipped in both drawings alike.
        if (line.points.empty())
            continue;
        std::vector<QPoint> full{QPoint(line.firstX, line.firstY)};
        full.insert(full.end(), line.points.begin(), line.points.end());
        canvas.Polyline(compacted ? Gui::CompactedPath(line) : full);
    }
    return image;
}

TEST(PlotLineAggregrator, AColumnEndingOnAReachedValueKeepsItsEndPixel)
{
    // Within one column the values go 100, 90, 95, 90. The path ends on 90, a value it has already
    // reached, and that pixel at y 10 must still be drawn.
    const auto lines = Collect({{true, 5, 100, A}, {false, 5, 90, A}, {false, 5, 95, A}, {false, 5, 90, A}});
    // The picture is 104 pixels tall so that y from 0 to 100 fits.
    const QImage image = Drawn(lines, true, QSize(8, 104));
    EXPECT_EQ(image, Drawn(lines, false, QSize(8, 104)));
    EXPECT_NE(image.pixel(5, 10), QColor(Qt::white).rgb());
}

// Random series in world units: the batch of a series drawn through its compacted paths lights
// exactly the pixels of its plain polylines.
TEST(PlotLineAggregrator, CompactedPathsDrawThePixelsOfThePlainLines)
{
    struct Shape {
        const char* name;
        int points;
        double xStep;      // world x per point (pixels per point under the identity transform)
        int yRange;        // values lie in 0 .. yRange
        double rejections; // share of points that break the line
    };
    const Shape shapes[] = {
        {"several points a column", 400, 0.1, 90, 0.0},
        {"descending x", 400, -0.1, 90, 0.0},
        {"repeated extremes", 400, 0.25, 3, 0.0},
        {"rejections", 800, 0.05, 60, 0.05},
        {"one column", 300, 0.0, 90, 0.0},
        {"one column, repeated values", 300, 0.0, 2, 0.1},
        {"a pixel a point", 90, 1.0, 90, 0.1},
    };
    // A fixed seed makes every trial repeatable.
    std::mt19937 random(7);
    for (const Shape& shape : shapes) {
        for (int trial = 0; trial < 30; ++trial) {
            std::uniform_int_distribution<int> y(0, shape.yRange);
            std::bernoulli_distribution rejected(shape.rejections);
            std::uniform_int_distribution<int> pen(0, 9);
            const plot_transform_struct t = Identity();
            Gui::PlotLineAggregrator batch(&t);
            // Descending shapes start near the right edge: 400 steps of -0.1 go from 95 down to
            // 55, inside the 100-pixel-wide picture.
            const double x0 = shape.xStep < 0 ? 95.0 : 2.0;
            // broken starts true so the first kept point starts a line, and each rejected point
            // sets it again so the next kept point starts a new line.
            bool broken = true;
            for (int i = 0; i < shape.points; ++i) {
                if (rejected(random)) {
                    broken = true;
                    continue;
                }
                const double x = x0 + i * shape.xStep;
                // Draws 0 to 9 give pen B only on 0, so about one point in ten switches pen inside
                // a line.
                const std::uint32_t colour = pen(random) == 0 ? B : A;
                if (broken)
                    batch.StartLine(x, y(random), colour);
                else
                    batch.AddPoint(x, y(random), colour);
                broken = false;
            }
            ASSERT_EQ(Drawn(batch.lines, true, QSize(100, 104)), Drawn(batch.lines, false, QSize(100, 104)))
                << shape.name << ", trial " << trial;
        }
    }
}

// A row of the size the Multiplot draws: 100,000 noisy points over 1,165 pixels with 5 % rejected.
TEST(PlotLineAggregrator, NoisyRowWithRejectionsDrawsThePlainPixels)
{
    plot_transform_struct t;
    t.MarginLeft = 15;
    t.MarginTop = 20;
    t.PlotHeight = 212;
    // 100,000 points over 1165 pixels gives about 86 points per pixel column.
    t.XScale = 1165.0 / 100000.0;
    t.YBottom = 250;
    t.YScale = 212.0 / 500.0;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> noise(-20.0, 20.0);
    std::bernoulli_distribution rejected(0.05);
    Gui::PlotLineAggregrator batch(&t);
    bool broken = true;
    for (int i = 0; i < 100000; ++i) {
        if (rejected(random)) {
            broken = true;
            continue;
        }
        // A slow sine of amplitude 200 around 500, with up to 20 of noise on each point.
        const double value = 500.0 + 200.0 * std::sin(i / 5000.0) + noise(random);
        if (broken)
            batch.StartLine(i, value, A);
        else
            batch.AddPoint(i, value, A);
        broken = false;
    }
    EXPECT_EQ(Drawn(batch.lines, true, QSize(1200, 250)), Drawn(batch.lines, false, QSize(1200, 250)));
}

} // namespace
