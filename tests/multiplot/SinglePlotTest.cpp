/*
 * Draws real plot panels and counts pixels in their pictures to check marker labels and printed
 * captions and legends. A TMultiplot window is built from a MultiplotFixture request whose
 * settings file lives in a temporary folder, then shown and given time to paint before the panel's
 * picture is read. The print test draws fresh panels onto a QImage page through a Gui::Canvas,
 * calling SetPrintCanvas, Rescale and DrawSeries in that order before the caption or legend.
 */
#include "multiplot/Multiplot.h"

#include "framework/gui/Graphicsutils.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSupport::MultiplotFixture;

constexpr std::uint32_t WHITE = 0xFFFFFF;

// Pixels of the colour in the rectangle x0 <= x < x1, y0 <= y < y1.
int Count(const QImage& image, int x0, int y0, int x1, int y1, std::uint32_t colour)
{
    int n = 0;
    // The rectangle is clipped to the image, so boxes that reach past an edge count only the
    // pixels inside.
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
            n += Gui::FromQRgb(image.pixel(x, y)) == colour;
    }
    return n;
}

class PlotPanel : public testing::Test {
protected:
    TMultiplot* Shown(const multiplot_parms_struct& request)
    {
        // The window has no parent; each caller wraps it in a unique_ptr.
        auto* window = new TMultiplot(nullptr);
        window->Initialise(request);
        window->show();
        // The wait lets the shown window paint before its pictures are read.
        QTest::qWait(100);
        return window;
    }

    TestSupport::TempDir folder_;
    // folder_ is declared first, so it exists before the settings path is built from it.
    std::string settings_ = folder_.File("multiplt.prm");
};

TEST_F(PlotPanel, MarkerLabelsEndOrStartAtTheirLine)
{
    for (std::int32_t align : {0, 2}) {
        MultiplotFixture fixture({40}, 1);
        multiplot_parms_struct request = fixture.Request(settings_);
        request.Markers = {{PlotMarker{20.0, "Marker", align}}};
        std::unique_ptr<TMultiplot> window(Shown(request));
        SinglePlot* panel = window->Panel(0);
        // The foot is where the marker's x meets the bottom of the y range; label boxes 3 to 60
        // pixels to either side of it, and 15 pixels high, look for white text.
        const plot_pixel_struct foot = panel->WorldToPixel(20.0, panel->Transform().YBottom);
        const QImage& picture = panel->Picture();
        const int left = Count(picture, foot.x - 60, foot.y - 15, foot.x - 3, foot.y, WHITE);
        const int right = Count(picture, foot.x + 3, foot.y - 15, foot.x + 60, foot.y, WHITE);
        EXPECT_EQ(left > 0, align == 0) << align;
        EXPECT_EQ(right > 0, align == 2) << align;
        EXPECT_GT(Count(picture, foot.x - 1, foot.y - 40, foot.x + 2, foot.y - 20, WHITE), 0) << align; // the line
    }
}

TEST_F(PlotPanel, PrintPanelsDrawCaptionOrLegendUnderThePlot)
{
    MultiplotFixture fixture({30, 30}, 1);
    std::unique_ptr<TMultiplot> window(Shown(fixture.Request(settings_)));
    // Plot 0 overlays plot 1, so its legend holds two squares.
    window->Data().Overlays[0] = {1};

    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    Gui::Canvas canvas(page);
    const auto print = [&](std::int32_t plot, int top) {
        std::unique_ptr<SinglePlot> panel(window->CreatePlot(plot, 0, true, true));
        panel->SetPrintCanvas(&canvas, 96, 20, top, 500, 120);
        panel->Rescale();
        panel->DrawSeries(0);
        return panel;
    };
    const int h = canvas.TextHeight("X");

    std::unique_ptr<SinglePlot> withOverlays = print(0, 10);
    withOverlays->DrawPrintLegend();
    // The legend starts 1.25 text heights below the plot, which spans top to top + 120 on the
    // page.
    const int legendTop = static_cast<int>(1.25 * h) + 10 + 120;
    EXPECT_GT(Count(page, 0, legendTop, 600, legendTop + h, 0x0000FF), h * h / 2); // the plot's square
    EXPECT_GT(Count(page, 0, legendTop, 600, legendTop + h, 0x00FF00), h * h / 2); // its overlay's

    std::unique_ptr<SinglePlot> plain = print(1, 200);
    plain->DrawPrintCaption();
    const int captionTop = static_cast<int>(1.25 * h) + 200 + 120;
    EXPECT_GT(Count(page, 0, captionTop + h, 600, captionTop + 2 * h, 0x808000), h * h / 2); // the series square
    // The second panel covers x 20..520 and y 200..320, the rectangle given to SetPrintCanvas.
    EXPECT_GT(Count(page, 20, 200, 520, 320, 0x808080), 0); // axes in the grid colour
    EXPECT_GT(Count(page, 20, 200, 520, 320, 0x808000), 0); // the series
}

} // namespace
