#include "framework/gui/Canvas.h"
#include "multiplot/Plotlineaggregrator.h"

#include <QImage>

#include <gtest/gtest.h>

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
    const auto lines = Collect({{true, 1, 10, A}, {false, 2, 20, B}});
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], B, QPoint(2, 80), {});
}

TEST(PlotLineAggregrator, NewPenContinuesFromTheLastPoint)
{
    const auto lines = Collect({{true, 1, 10, A}, {false, 2, 20, A}, {false, 3, 30, B}, {false, 4, 40, B}});
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], A, QPoint(1, 90), {QPoint(2, 80)});
    ExpectLine(lines[1], B, QPoint(2, 80), {QPoint(3, 70), QPoint(4, 60)});
}

TEST(PlotLineAggregrator, StartsAndAStrayAddition)
{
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
    batch.AddPoint(1e30, std::nan(""), A);
    EXPECT_EQ(batch.currentX, PIXEL_LIMIT + 4);
    EXPECT_EQ(batch.currentY, -PIXEL_LIMIT);
}

// The compacted path draws exactly the pixels of the whole line.
TEST(PlotLineAggregrator, CompactedPathDrawsTheSamePixels)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> y(0, 59);
    std::uniform_int_distribution<int> run(1, 6);
    for (int trial = 0; trial < 40; ++trial) {
        Line line{A, 0, y(random), {}};
        for (int x = 0; x < 40; ++x) {
            for (int k = run(random); k > 0; --k)
                line.points.emplace_back(x, y(random));
        }
        std::vector<QPoint> full{QPoint(line.firstX, line.firstY)};
        full.insert(full.end(), line.points.begin(), line.points.end());
        const std::vector<QPoint> compact = Gui::CompactedPath(line);
        EXPECT_LT(compact.size(), full.size());

        QImage a(48, 64, QImage::Format_RGB32);
        a.fill(Qt::white);
        QImage b = a.copy();
        {
            Gui::Canvas ca(a);
            ca.Polyline(full);
            Gui::Canvas cb(b);
            cb.Polyline(compact);
        }
        ASSERT_EQ(a, b) << "trial " << trial;
    }
}

} // namespace
