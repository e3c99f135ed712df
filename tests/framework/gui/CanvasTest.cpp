/*
 * Tests Gui::Canvas, a drawing surface over a QImage or a QPrinter that keeps pen, brush, font,
 * pen position and clip state between calls. The conventions checked here: lines leave out their
 * end pixel and move the pen, rectangles and clips leave out their right and bottom edges, Xor
 * drawing done twice restores the picture, and flood fill is four-connected and keeps to its
 * bounds. Colours go in and out as integers with red in the low byte. Row turns a pixel row into
 * text so that expected shapes read as strings.
 */
#include "framework/gui/Canvas.h"

#include "tests/support/TempDir.h"

#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// White and black read the same in either byte order.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
// Canvas colours keep red in the low byte, so this is pure red; the image itself sees it as
// qRgb(255, 0, 0).
constexpr std::uint32_t Red = 0x0000FF;

QImage WhiteImage(int width, int height)
{
    // An RGB32 image filled white, the background that every expected Row string starts from.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels of one row as '.' (white), '#' (black) or '?' (anything else).
std::string Row(const Gui::Canvas& canvas, int y)
{
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
        // Pixel gives the canvas colour, or InvalidColour off the picture or outside the clip.
        const std::uint32_t c = canvas.Pixel(x, y);
        row += c == White ? '.' : c == Black ? '#' : '?';
    }
    return row;
}

TEST(Canvas, LinesLeaveOutTheirEndPixelAndMoveThePen)
{
    QImage image = WhiteImage(8, 3);
    Gui::Canvas canvas(image);
    canvas.MoveTo(1, 1);
    // From (1,1) to (6,1) the pixels 1 to 5 are drawn and 6 is left out, giving ".#####..".
    canvas.LineTo(6, 1);
    EXPECT_EQ(Row(canvas, 1), ".#####..");
    EXPECT_EQ(canvas.PenPos(), QPoint(6, 1));
    canvas.LineTo(6, 0); // continues from the pen, whose own pixel is drawn now
    EXPECT_EQ(Row(canvas, 1), ".######.");
    // The line up to (6,0) leaves out its own end pixel, so row 0 stays white.
    EXPECT_EQ(Row(canvas, 0), "........");
}

TEST(Canvas, LinesFarBeyondThePictureDrawTheirVisiblePart)
{
    QImage image = WhiteImage(8, 4);
    Gui::Canvas canvas(image);
    // End points millions of pixels outside the picture must still draw the visible span, here the
    // whole row.
    canvas.MoveTo(-16777216, 2);
    canvas.LineTo(16777216, 2);
    EXPECT_EQ(Row(canvas, 2), "########");
    canvas.MoveTo(-3000000, -3000000);
    // The diagonal crosses the picture at (0,0), (1,1), (2,2) and (3,3).
    canvas.LineTo(3000000, 3000000);
    EXPECT_EQ(Row(canvas, 0), "#.......");
    EXPECT_EQ(Row(canvas, 1), ".#......");
    EXPECT_EQ(Row(canvas, 3), "...#....");
}

TEST(Canvas, RectanglesExcludeTheirRightAndBottomEdges)
{
    QImage image = WhiteImage(8, 6);
    Gui::Canvas canvas(image);
    canvas.SetBrushColour(Red);
    // Rectangle(1,1,6,5) outlines columns 1 to 5 and rows 1 to 4 with the black pen and fills the
    // inside with the red brush, which Row shows as '?'.
    canvas.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Row(canvas, 0), "........");
    EXPECT_EQ(Row(canvas, 1), ".#####..");
    EXPECT_EQ(Row(canvas, 2), ".#???#..");
    EXPECT_EQ(Row(canvas, 4), ".#####..");
    EXPECT_EQ(Row(canvas, 5), "........");
    EXPECT_EQ(canvas.Pixel(2, 2), Red);

    canvas.SetBrushStyle(Gui::BrushStyle::Clear);
    canvas.SetPenStyle(Gui::PenStyle::Clear);
    canvas.Rectangle(0, 0, 8, 6); // neither pen nor brush: nothing
    EXPECT_EQ(Row(canvas, 0), "........");

    canvas.SetBrushStyle(Gui::BrushStyle::Solid);
    canvas.SetBrushColour(Black);
    canvas.Rectangle(0, 5, 4, 7); // without a pen the fill is one pixel smaller each way
    // Without a pen the fill covers columns 0 to 2 and only row 5.
    EXPECT_EQ(Row(canvas, 5), "###.....");
}

TEST(Canvas, XorTwiceRestoresThePicture)
{
    QImage image = WhiteImage(40, 30);
    Gui::Canvas canvas(image);
    canvas.SetBrushColour(0x3366CC);
    canvas.Rectangle(5, 5, 30, 20);
    canvas.TextOut(2, 2, "Ab");
    // copy() takes a detached snapshot, so the drawing below does not change it.
    const QImage before = image.copy();

    // Xor mode stays set through both passes, and each kind of figure (dashed outline, filled
    // ellipse, line, polyline) must cancel itself when drawn again.
    canvas.SetPenMode(Gui::PenMode::Xor);
    auto drawFigures = [&] {
        canvas.SetPenStyle(Gui::PenStyle::Dash);
        canvas.SetPenColour(0x808080);
        canvas.SetBrushStyle(Gui::BrushStyle::Clear);
        canvas.Rectangle(3, 3, 35, 25); // a rubber band
        canvas.SetPenStyle(Gui::PenStyle::Solid);
        canvas.SetPenColour(Black);
        canvas.SetBrushStyle(Gui::BrushStyle::Solid);
        canvas.SetBrushColour(Black);
        canvas.Ellipse(10, 10, 17, 17); // a marker disc
        canvas.MoveTo(0, 29);
        canvas.LineTo(39, 0);
        canvas.Polyline({QPoint(1, 1), QPoint(20, 1), QPoint(20, 28), QPoint(2, 28)});
    };
    drawFigures();
    EXPECT_NE(image, before);
    drawFigures();
    EXPECT_EQ(image, before);
}

TEST(Canvas, XorFlipsColourBits)
{
    QImage image = WhiteImage(4, 1);
    Gui::Canvas canvas(image);
    canvas.SetPenMode(Gui::PenMode::Xor);
    canvas.SetPenColour(0x00FF00);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    // White xor 0x00FF00 gives 0xFF00FF; pixel 3 is the line's left-out end and stays white.
    EXPECT_EQ(canvas.Pixel(0, 0), 0xFF00FFu);
    EXPECT_EQ(canvas.Pixel(3, 0), White);
}

TEST(Canvas, AnXorDiscFlipsItsOutlineAndItsInsideOnce)
{
    QImage image = WhiteImage(9, 9);
    Gui::Canvas canvas(image);
    canvas.SetPenMode(Gui::PenMode::Xor);
    // Xor with white inverts, so every pixel the disc touches turns black.
    canvas.SetPenColour(0xFFFFFF);
    canvas.SetBrushColour(0xFFFFFF);
    canvas.Ellipse(1, 1, 8, 8);
    // Centre and outline both end black, so the fill and the outline do not overlap and flip a
    // pixel twice.
    EXPECT_EQ(canvas.Pixel(4, 4), Black);
    EXPECT_EQ(canvas.Pixel(4, 1), Black); // the outline
    EXPECT_EQ(canvas.Pixel(1, 1), White); // outside the disc
    EXPECT_EQ(canvas.Pixel(8, 4), White);
}

TEST(Canvas, FloodFillIsFourConnectedAndStopsAtADiagonalLine)
{
    QImage image = WhiteImage(10, 10);
    Gui::Canvas canvas(image);
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10); // the diagonal (0,0)..(9,9)
    canvas.SetBrushColour(Red);
    // The fill starts above the diagonal and spreads only through white pixels sharing an edge.
    canvas.FloodFill(8, 1, White);
    EXPECT_EQ(canvas.Pixel(9, 0), Red);
    EXPECT_EQ(canvas.Pixel(9, 8), Red);
    // Four-connected filling cannot pass between diagonal pixels that touch only at corners, so
    // the lower-left side stays white.
    EXPECT_EQ(canvas.Pixel(1, 8), White); // the other side of the diagonal
    EXPECT_EQ(canvas.Pixel(0, 9), White);
    EXPECT_EQ(canvas.Pixel(5, 5), Black);

    canvas.FloodFill(5, 5, White); // the seed is not of the surface colour
    EXPECT_EQ(canvas.Pixel(5, 5), Black);
}

TEST(Canvas, FloodFillKeepsToTheClipRectangle)
{
    QImage image = WhiteImage(10, 10);
    Gui::Canvas canvas(image);
    // The clip covers pixels 2 to 5 each way, and the fill treats its edges as borders.
    canvas.SetClipRect(2, 2, 6, 6);
    canvas.SetBrushColour(Red);
    canvas.FloodFill(3, 3, White);
    canvas.ClearClipRect();
    EXPECT_EQ(canvas.Pixel(2, 2), Red);
    EXPECT_EQ(canvas.Pixel(5, 5), Red);
    EXPECT_EQ(canvas.Pixel(6, 5), White);
    EXPECT_EQ(canvas.Pixel(1, 3), White);
}

TEST(Canvas, FloodFillWithinKeepsToItsBounds)
{
    QImage image = WhiteImage(10, 10);
    Gui::Canvas canvas(image);
    canvas.SetBrushColour(Red);
    canvas.FloodFillWithin(QRect(2, 3, 4, 2), 3, 3, White); // pixels 2..5 x 3..4
    EXPECT_EQ(canvas.Pixel(2, 3), Red);
    EXPECT_EQ(canvas.Pixel(5, 4), Red);
    EXPECT_EQ(canvas.Pixel(6, 4), White);
    EXPECT_EQ(canvas.Pixel(3, 5), White);
    canvas.FloodFillWithin(QRect(2, 3, 4, 2), 8, 8, White); // a seed outside its bounds
    EXPECT_EQ(canvas.Pixel(8, 8), White);
}

TEST(Canvas, ClipRectangleExcludesRightAndBottomEdges)
{
    QImage image = WhiteImage(8, 8);
    Gui::Canvas canvas(image);
    canvas.SetClipRect(2, 2, 6, 6);
    canvas.SetBrushColour(Black);
    canvas.SetPenStyle(Gui::PenStyle::Clear);
    // A rectangle larger than the picture and drawn without a pen fills only the clip area.
    canvas.Rectangle(0, 0, 9, 9);
    // Pixel reads keep to the clip as well, giving InvalidColour outside it until ClearClipRect.
    EXPECT_EQ(canvas.Pixel(1, 3), Gui::Canvas::InvalidColour);
    EXPECT_EQ(canvas.Pixel(6, 3), Gui::Canvas::InvalidColour);
    canvas.ClearClipRect();
    EXPECT_EQ(Row(canvas, 1), "........");
    EXPECT_EQ(Row(canvas, 2), "..####..");
    EXPECT_EQ(Row(canvas, 5), "..####..");
    EXPECT_EQ(Row(canvas, 6), "........");
    EXPECT_EQ(canvas.Pixel(8, 0), Gui::Canvas::InvalidColour);
    EXPECT_EQ(canvas.Pixel(-1, 0), Gui::Canvas::InvalidColour);
}

TEST(Canvas, TextIsPlacedByItsTopAndMovesThePen)
{
    QImage image = WhiteImage(60, 40);
    Gui::Canvas canvas(image);
    canvas.SetBrushStyle(Gui::BrushStyle::Clear);
    canvas.SetFontColour(Red);
    // TextOut puts the top of the text cell at y = 10, draws in the font colour and moves the pen
    // right by the text's width.
    canvas.TextOut(5, 10, "XW");
    const int width = canvas.TextWidth("XW");
    EXPECT_GT(width, 0);
    EXPECT_EQ(canvas.PenPos(), QPoint(5 + width, 10));
    bool inkAbove = false;
    bool inkInCell = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (canvas.Pixel(x, y) != White) {
                inkAbove |= y < 10;
                // Ink counts as in the cell when it lies between the top and the top plus the text
                // height.
                inkInCell |= y >= 10 && y < 10 + canvas.TextHeight("X");
            }
    EXPECT_FALSE(inkAbove);
    EXPECT_TRUE(inkInCell);
    EXPECT_EQ(canvas.PenColour(), Black); // the font colour is not the pen's
}

TEST(Canvas, TextWithASolidBrushFillsItsCell)
{
    QImage image = WhiteImage(60, 40);
    Gui::Canvas canvas(image);
    canvas.SetBrushColour(Red);
    canvas.TextOut(5, 10, "X");
    // A solid brush fills the text cell from its top-left corner, and nothing to its left.
    EXPECT_EQ(canvas.Pixel(5, 10), Red);
    EXPECT_EQ(canvas.Pixel(4, 10), White);
}

TEST(Canvas, StateSurvivesAChangeOfImage)
{
    QImage first = WhiteImage(4, 4);
    QImage second = WhiteImage(4, 4);
    Gui::Canvas canvas(first);
    canvas.SetPenColour(Red);
    canvas.MoveTo(0, 1);
    // Pen colour and position carry over to the new image; the first image stays untouched.
    canvas.SetImage(second);
    canvas.LineTo(3, 1);
    EXPECT_EQ(canvas.Pixel(0, 1), Red);
    EXPECT_EQ(first.pixel(0, 1), qRgb(255, 255, 255));
}

TEST(Canvas, PixelWritesReachAnImageSharedWithACopy)
{
    QImage image = WhiteImage(4, 4);
    Gui::Canvas canvas(image);
    const QImage shown = image; // shares the pixels until one side writes
    canvas.SetPixel(1, 1, Red);
    canvas.MoveTo(0, 2);
    canvas.LineTo(4, 2);
    // Both the single-pixel write and the line reach the image the canvas was given.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 2), qRgb(0, 0, 0));
    // The copy taken before the writes keeps its white pixel.
    EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 255, 255));
}

// A negative font size is the height of the text cell in points, a positive one the em, both at
// the device's resolution.
TEST(Canvas, FontSizesAreCellHeightsOrEms)
{
    const auto check = [](Gui::Canvas& canvas, int dpi) {
        // The cell height in device pixels, rounded to the nearest: 12 points at 600 dpi give
        // (7200 + 36) / 72 = 100.
        const int cell = (12 * dpi + 36) / 72;
        canvas.SetFontSize(-12);
        EXPECT_LE(canvas.TextHeight("X"), cell) << dpi;
        // A negative size must fill most of the cell, between 90% of it and all of it.
        EXPECT_GT(canvas.TextHeight("X"), cell * 9 / 10) << dpi;
        canvas.SetFontSize(-8);
        EXPECT_LE(canvas.TextHeight("X"), (8 * dpi + 36) / 72) << dpi;
        canvas.SetFontSize(12);
        // A positive 12 is an em size, so its cell is taller than a 12-point cell.
        EXPECT_GT(canvas.TextHeight("X"), cell) << dpi;
    };
    QImage image = WhiteImage(10, 10);
    image.setDotsPerMeterX(23622); // 600 dots per inch
    image.setDotsPerMeterY(23622);
    Gui::Canvas onImage(image);
    check(onImage, 600);

    TestSupport::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.Path() + "/page.pdf"));
    Gui::Canvas onPrinter(printer);
    // On the printer the expected heights use the printer's own logical resolution.
    check(onPrinter, printer.logicalDpiY());
}

TEST(Canvas, DrawsTheSameCallsOnAPrinter)
{
    TestSupport::TempDir dir;
    const QString path = QString::fromStdString(dir.Path() + "/page.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        Gui::Canvas canvas(printer);
        EXPECT_GT(canvas.Width(), 0);
        canvas.SetFontSize(-12);
        canvas.Rectangle(10, 10, 200, 100);
        canvas.TextOut(20, 20, "Page 1 of 2");
        // NewPage starts the second page, and drawing carries on there.
        canvas.NewPage();
        canvas.MoveTo(0, 0);
        canvas.LineTo(100, 100);
        // A printer has no pixels to read, so Pixel gives InvalidColour.
        EXPECT_EQ(canvas.Pixel(5, 5), Gui::Canvas::InvalidColour);
    }
    // The inner block ends the canvas and printer before the file size is checked.
    EXPECT_GT(QFileInfo(path).size(), 0);
}

} // namespace
