#include "multiplot/Plotlineaggregrator.h"

#include <algorithm>

namespace Gui {

PlotLineAggregrator::PlotLineAggregrator(const plot_transform_struct* transform, std::size_t expectedPoints)
    : transform(transform), expectedPoints(expectedPoints)
{
}

plot_pixel_struct PlotLineAggregrator::Map(double x, double y)
{
    const plot_pixel_struct p = TransformWorldToPixel(*transform, x, y);
    currentX = p.x;
    currentY = p.y;
    return p;
}

void PlotLineAggregrator::StartLine(double x, double y, std::uint32_t pen)
{
    const plot_pixel_struct p = Map(x, y);
    lines.push_back({pen, p.x, p.y, {}});
    if (lines.size() == 1)
        lines.back().points.reserve(expectedPoints);
    currentLine = static_cast<std::int32_t>(lines.size()) - 1;
}

void PlotLineAggregrator::AddPoint(double x, double y, std::uint32_t pen)
{
    if (currentLine < 0) {
        StartLine(x, y, pen);
        return;
    }
    const plot_pixel_struct p = Map(x, y);
    CollectedPlotLine& line = lines[static_cast<std::size_t>(currentLine)];
    if (pen == line.pen) {
        line.points.emplace_back(p.x, p.y);
    } else if (line.points.empty()) {
        line.pen = pen;
        line.firstX = p.x;
        line.firstY = p.y;
    } else {
        const QPoint last = line.points.back();
        lines.push_back({pen, last.x(), last.y(), {QPoint(p.x, p.y)}});
        currentLine = static_cast<std::int32_t>(lines.size()) - 1;
    }
}

namespace {

// The points of a line in drawing order: its first point, then its further points.
class LinePath {
public:
    explicit LinePath(const PlotLineAggregrator::CollectedPlotLine& line) : line_(line) {}
    std::size_t size() const { return line_.points.size() + 1; }
    QPoint operator[](std::size_t i) const
    {
        return i == 0 ? QPoint(line_.firstX, line_.firstY) : line_.points[i - 1];
    }

private:
    const PlotLineAggregrator::CollectedPlotLine& line_;
};

// Appends the run path[first .. last] (one pixel column) as its first point, its extremes in the
// order they are first reached, and its last point.
void AppendColumnRun(const LinePath& path, std::size_t first, std::size_t last, std::vector<QPoint>& out)
{
    out.push_back(path[first]);
    if (last == first)
        return;
    std::size_t low = first;
    std::size_t high = first;
    for (std::size_t i = first + 1; i <= last; ++i) {
        const int y = path[i].y();
        if (y < path[low].y())
            low = i;
        if (y > path[high].y())
            high = i;
    }
    for (std::size_t i : {std::min(low, high), std::max(low, high)}) {
        if (i != first && i != last && path[i] != out.back())
            out.push_back(path[i]);
    }
    out.push_back(path[last]);
}

// Appends the run path[first .. last] that ends the line. Its end pixel is lit only when the run
// reached it before its last segment, so the run up to the point where that segment starts (the
// last point off the end pixel) is kept as any other run, and the segment itself is kept whole.
void AppendFinalColumnRun(const LinePath& path, std::size_t first, std::size_t last, std::vector<QPoint>& out)
{
    std::size_t from = last;
    while (from > first && path[from] == path[last])
        --from;
    AppendColumnRun(path, first, from, out);
    if (from != last)
        out.push_back(path[last]);
}

} // namespace

std::vector<QPoint> CompactedPath(const PlotLineAggregrator::CollectedPlotLine& line)
{
    const LinePath path(line);
    std::vector<QPoint> out;
    std::size_t first = 0;
    while (first < path.size()) {
        const int column = path[first].x();
        std::size_t last = first;
        while (last + 1 < path.size() && path[last + 1].x() == column)
            ++last;
        if (last + 1 == path.size())
            AppendFinalColumnRun(path, first, last, out);
        else
            AppendColumnRun(path, first, last, out);
        first = last + 1;
    }
    return out;
}

} // namespace Gui
