// A drawing surface that keeps its pen, brush, font and pen position between calls, over a QImage
// (screen pictures) or a QPrinter (printing). Its conventions: a line leaves out its end pixel;
// rectangles, ellipses and clip rectangles exclude their right and bottom edges; text is placed
// by the top-left corner of its cell and moves the pen to the end of the text; the XOR pen mode
// flips colour bits, so drawing the same figure twice restores the picture. Colours are
// 0x00BBGGRR values.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QPrinter;

namespace Gui {

enum class PenStyle { Solid, Dash, Dot, Clear };
enum class PenMode { Copy, Xor };
enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    // Pixel reads of a place outside the picture or the clip rectangle.
    static constexpr std::uint32_t InvalidColour = 0xFFFFFFFF;

    // The image must stay alive while the canvas draws on it; it is drawn as Format_RGB32.
    explicit Canvas(QImage& image);
    // Starts a print job on the printer; it ends when the canvas is destroyed.
    explicit Canvas(QPrinter& printer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Draws on another image from now on, keeping pen, brush, font, pen position and clip.
    void SetImage(QImage& image);

    void SetPenColour(std::uint32_t colour);
    std::uint32_t PenColour() const { return penColour_; }
    // 0 and 1 give the thinnest line.
    void SetPenWidth(int width);
    int PenWidth() const { return penWidth_; }
    void SetPenStyle(PenStyle style);
    PenStyle GetPenStyle() const { return penStyle_; }
    void SetPenMode(PenMode mode);
    PenMode GetPenMode() const { return penMode_; }

    void SetBrushColour(std::uint32_t colour);
    std::uint32_t BrushColour() const { return brushColour_; }
    void SetBrushStyle(BrushStyle style);
    BrushStyle GetBrushStyle() const { return brushStyle_; }

    void SetFont(const QFont& font);
    const QFont& Font() const { return font_; }
    // Points: a positive size is the font's em, a negative one the height of its text cell (ascent
    // and descent) at the device's resolution.
    void SetFontSize(int size);
    void SetFontColour(std::uint32_t colour);
    std::uint32_t FontColour() const { return fontColour_; }

    QPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    // A line from the pen position to (x, y), without the pixel at (x, y); the pen moves there.
    void LineTo(int x, int y);
    // Lines through the points in turn (the last point left out); the pen position is unchanged.
    void Polyline(const std::vector<QPoint>& points);
    // Outline with the pen, inside with the brush; the right and bottom edges are excluded.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // The text with the top-left corner of its cell at (x, y); with a solid brush the cell is first
    // filled with the brush colour. The pen moves to (x + text width, y).
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // The image drawn scaled into the rectangle (right and bottom edges excluded).
    void StretchDraw(const QRect& target, const QImage& image);

    // Limits all drawing to x1 <= x < x2, y1 <= y < y2.
    void SetClipRect(int x1, int y1, int x2, int y2);
    void ClearClipRect();

    // The colour of a pixel of the picture; InvalidColour outside it or outside the clip rectangle,
    // and on a printer.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t colour);
    // Fills the 4-connected area of pixels of the surface colour around (x, y) with the brush.
    // Nothing when (x, y) is not of that colour or the brush is clear.
    void FloodFill(int x, int y, std::uint32_t surface);
    // The same, kept to the pixels of bounds besides the clip rectangle.
    void FloodFillWithin(const QRect& bounds, int x, int y, std::uint32_t surface);

    // Whether the canvas draws: false when its print job could not be started.
    bool Active() const { return painter_.isActive(); }
    // Starts a new page of a print job.
    void NewPage();
    int Width() const;
    int Height() const;

private:
    void Begin(QPaintDevice& device);
    // Whether lines are drawn pixel by pixel (the thinnest pen on a picture) rather than by Qt.
    bool DrawsThinLines() const;
    // A line from one point to another, without the pixel at the end.
    void DrawLine(QPoint from, QPoint to);
    // Sets a pixel inside the clip rectangle to colour, or with flip XORs colour into it.
    void PutPixel(QImage& image, int x, int y, QRgb colour, bool flip);
    // Pen and brush reach the painter only before it draws, as thin lines and fills do without it.
    void SyncPainter(bool always = false);
    void ApplyPen();
    void ApplyBrush();
    bool InsideClip(int x, int y) const;
    // The largest font pixel size whose text cell is at most the given points high on the device.
    int PixelSizeForCellHeight(int points) const;
    // The picture's pixels, ready to be written (the painter draws into the same memory).
    QImage& WritableImage();

    QImage* image_ = nullptr;
    QPrinter* printer_ = nullptr;
    QPainter painter_;
    std::uint32_t penColour_ = 0x000000;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
    std::uint32_t brushColour_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QFont font_;
    std::uint32_t fontColour_ = 0x000000;
    QPoint penPos_;
    bool clipped_ = false;
    QRect clip_;
    bool painterStale_ = true;
    std::vector<QPoint> seeds_; // the flood fill's spans still to search
};

} // namespace Gui
