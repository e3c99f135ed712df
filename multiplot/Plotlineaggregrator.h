// Collects the segments of one series line, mapped to pixels, into polylines: consecutive points
// with the same pen colour extend one polyline, so that a series is drawn with one pen change and
// one polyline call per run of one colour.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace Gui {

class PlotLineAggregrator {
public:
    struct CollectedPlotLine {
        std::uint32_t pen = 0; // colour, 0x00BBGGRR
        std::int32_t firstX = 0;
        std::int32_t firstY = 0;
        std::vector<QPoint> points; // the further points, in drawing order
    };

    // expectedPoints: room kept for the further points of the first line (a series drawn whole).
    explicit PlotLineAggregrator(const plot_transform_struct* transform, std::size_t expectedPoints = 0);

    // Begins a new polyline at the world point (x, y).
    void StartLine(double x, double y, std::uint32_t pen);
    // Continues with the world point (x, y): the current line grows when the pen is the same; a
    // line without further points takes the new pen and starts at the point instead; otherwise a
    // new line leads from the current line's last point to this one. Without a line it starts one.
    void AddPoint(double x, double y, std::uint32_t pen);

    std::vector<CollectedPlotLine> lines;
    double currentX = 0.0; // the pixel of the point mapped last
    double currentY = 0.0;
    std::int32_t currentLine = -1;

private:
    plot_pixel_struct Map(double x, double y);

    const plot_transform_struct* transform;
    std::size_t expectedPoints;
};

// The points a collected line is drawn through: its first point, then its further points, with each
// run of three or more consecutive points in one pixel column cut down to its first point, its
// highest and lowest points (where each is first reached) and its last point; the run that ends the
// line also keeps the point its last segment starts from. Drawn as a solid polyline that leaves out
// its end pixel, the result covers exactly the pixels of the whole line.
std::vector<QPoint> CompactedPath(const PlotLineAggregrator::CollectedPlotLine& line);

} // namespace Gui
