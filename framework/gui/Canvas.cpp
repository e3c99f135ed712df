/*
 * Implements Canvas on a QPainter, with its own pixel routines for thin lines on a picture, XOR
 * ellipses and flood fill. Pen and brush setters only store values and mark the painter stale, and
 * SyncPainter hands them over just before Qt draws. Pixel-level routines bypass the painter and
 * write through WritableImage, so the painter and the direct writes share one buffer. The clip
 * rectangle is kept in clip_ for both paths: the painter clips Qt drawing, and InsideClip guards
 * each direct pixel write. Begin runs whenever a device is started and reapplies font, pen, brush
 * and clip.
 */
#include "framework/gui/Canvas.h"

#include "framework/gui/Graphicsutils.h"

#include <QFontMetrics>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Gui {
namespace {

// x2 and y2 are exclusive, so (2, 3, 5, 7) covers x 2..4 and y 3..6, a 3 by 4 rectangle.
QRect ExclusiveRect(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// Rounds n / d to the nearest integer, halves away from zero (d > 0).
int RoundedQuotient(long long n, long long d)
{
    // Doubling n and adding d before dividing rounds instead of truncating. For n = 3, d = 4: (6 +
    // 4) / 8 = 1. For n = -5, d = 2: -((10 + 2) / 4) = -3.
    return static_cast<int>(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

// Narrows first .. last to the steps of a line whose coordinate from + i * delta / steps may lie
// within low .. high (one step to spare each way), so that a long line costs only its visible part.
void NarrowSteps(int from, int delta, int steps, int low, int high, long long& first, long long& last)
{
    // A line with no motion on this axis sits at from for every step; if from lies outside low ..
    // high, last drops below first and no step is drawn.
    if (delta == 0) {
        if (from < low || from > high)
            last = first - 1;
        return;
    }
    // Solves from + i * delta / steps = low - 1 and high + 1 for i; the spare pixel covers
    // RoundedQuotient's rounding. For example from 0, delta 100, steps 100 and low .. high 10 ..
    // 20 give steps 9 .. 21.
    double lower = (static_cast<double>(low) - from - 1.0) * steps / delta;
    double upper = (static_cast<double>(high) - from + 1.0) * steps / delta;
    // A negative delta reverses the inequality, so the bounds swap.
    if (delta < 0)
        std::swap(lower, upper);
    // Only narrows the range it is given, so a second call for the other axis keeps the first
    // call's limits.
    first = std::max(first, static_cast<long long>(std::floor(lower)));
    last = std::min(last, static_cast<long long>(std::ceil(upper)));
}

// Whether the i-th pixel of a line is drawn: dashes of 18 pixels with gaps of 6, dots of 3 with
// gaps of 3.
bool PatternOn(PenStyle style, int i)
{
    // i counts from the line's own start, so the pattern restarts with each line and with each
    // segment of a polyline.
    switch (style) {
    case PenStyle::Dash:
        return i % 24 < 18;
    case PenStyle::Dot:
        return i % 6 < 3;
    case PenStyle::Clear:
        return false;
    case PenStyle::Solid:
        break;
    }
    return true;
}

// Used for lines Qt draws, whose dash lengths come from Qt and not from PatternOn.
Qt::PenStyle QtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    case PenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

Canvas::Canvas(QImage& image)
{
    SetImage(image);
}

// printer_ is set before Begin so NewPage can reach the printer. If begin fails, Active() reports
// false.
Canvas::Canvas(QPrinter& printer) : printer_(&printer)
{
    Begin(printer);
}

// Ending the painter finishes the print job on a printer.
Canvas::~Canvas()
{
    painter_.end();
}

void Canvas::SetImage(QImage& image)
{
    // The painter must let go of the image before a format conversion replaces the image's pixel
    // data.
    if (painter_.isActive())
        painter_.end();
    // The caller's image is converted in place, so DrawLine, PutPixel and FloodFillWithin can read
    // every scanline as 32-bit QRgb values.
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    image_ = &image;
    Begin(image);
}

// QPainter::begin resets pen, brush and font to defaults, so all of them are applied again here,
// together with the clip.
void Canvas::Begin(QPaintDevice& device)
{
    painter_.begin(&device);
    // Antialiasing is turned off so that Qt figures cover whole pixels, matching the pixel
    // routines and letting XOR drawing undo itself.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setFont(font_);
    SyncPainter(true);
    if (clipped_)
        painter_.setClipRect(clip_);
}

void Canvas::ApplyPen()
{
    QPen pen(ToQColor(penColour_));
    pen.setStyle(QtPenStyle(penStyle_));
    // A Qt width of 0 is the cosmetic one-pixel pen. Wider pens get round caps and joins.
    if (penWidth_ <= 1) {
        // The thinnest line; the flat cap leaves out the end pixel.
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidth(penWidth_);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter_.setPen(pen);
    // The composition mode travels with the pen, so fills and images drawn by the painter also XOR
    // while the pen mode is Xor.
    painter_.setCompositionMode(penMode_ == PenMode::Xor
                                    ? QPainter::RasterOp_SourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
}

// Begin passes always because begin() has just reset the painter, whatever painterStale_ says.
void Canvas::SyncPainter(bool always)
{
    if (!painterStale_ && !always)
        return;
    ApplyPen();
    ApplyBrush();
    painterStale_ = false;
}

void Canvas::ApplyBrush()
{
    // A clear brush becomes Qt::NoBrush, so Qt figures are drawn unfilled.
    painter_.setBrush(brushStyle_ == BrushStyle::Solid ? QBrush(ToQColor(brushColour_))
                                                       : QBrush(Qt::NoBrush));
}

void Canvas::SetPenColour(std::uint32_t colour)
{
    penColour_ = colour;
    painterStale_ = true;
}

void Canvas::SetPenWidth(int width)
{
    penWidth_ = width;
    painterStale_ = true;
}

void Canvas::SetPenStyle(PenStyle style)
{
    penStyle_ = style;
    painterStale_ = true;
}

void Canvas::SetPenMode(PenMode mode)
{
    penMode_ = mode;
    painterStale_ = true;
}

void Canvas::SetBrushColour(std::uint32_t colour)
{
    brushColour_ = colour;
    painterStale_ = true;
}

void Canvas::SetBrushStyle(BrushStyle style)
{
    brushStyle_ = style;
    painterStale_ = true;
}

// The font goes to the painter at once, unlike pen and brush, because TextWidth and TextHeight
// read the painter's font metrics.
void Canvas::SetFont(const QFont& font)
{
    font_ = font;
    painter_.setFont(font_);
}

void Canvas::SetFontSize(int size)
{
    // A size of 0 becomes 1 point. A size of -12 asks for a 12-point text cell.
    if (size >= 0)
        font_.setPointSize(std::max(1, size));
    else
        font_.setPixelSize(PixelSizeForCellHeight(-size));
    painter_.setFont(font_);
}

int Canvas::PixelSizeForCellHeight(int points) const
{
    // Without an active painter there is no device, and 96 dots per inch is assumed.
    const QPaintDevice* device = painter_.device();
    // Example: 12 points at 96 dots per inch give round(12 * 96 / 72) = 16 pixels of cell height.
    const int cell = std::max(1, RoundedQuotient(static_cast<long long>(points) * (device ? device->logicalDpiY() : 96), 72));
    QFont font = font_;
    const auto cellOf = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font, device).height();
    };
    // Scales the target by how far the cell overshoots, as a first guess. If a 16-pixel font has a
    // cell of 19, the guess is 16 * 16 / 19 = 13. The loops then step down while too tall and up
    // while one more still fits.
    int pixels = std::max(1, cell * cell / std::max(1, cellOf(cell)));
    while (pixels > 1 && cellOf(pixels) > cell)
        --pixels;
    while (cellOf(pixels + 1) <= cell)
        ++pixels;
    return pixels;
}

void Canvas::SetFontColour(std::uint32_t colour)
{
    // Stored only; TextOut sets the painter's pen to this colour each time it draws.
    fontColour_ = colour;
}

void Canvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    // The pen moves to (x, y) even when the line is empty because from equals to.
    const QPoint to(x, y);
    DrawLine(penPos_, to);
    penPos_ = to;
}

void Canvas::Polyline(const std::vector<QPoint>& points)
{
    // Fewer than two points draw nothing. Each segment leaves out its end pixel, which is the next
    // segment's start, so shared corners are drawn once.
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawLine(points[i - 1], points[i]);
}

bool Canvas::DrawsThinLines() const
{
    // Printers and pens wider than 1 always go through Qt.
    return image_ && penWidth_ <= 1;
}

void Canvas::DrawLine(QPoint from, QPoint to)
{
    // An empty line draws nothing, in keeping with the end pixel being left out.
    if (from == to)
        return;
    if (!DrawsThinLines()) {
        SyncPainter();
        painter_.drawLine(from, to);
        return;
    }
    // Qt leaves out the pixel at the lower right end of a line whichever way it runs; the pixels
    // are therefore set here, from the start up to but not including the end.
    const QPoint delta = to - from;
    // steps is the longer axis, so each step moves one pixel along it. From (0, 0) to (4, 2),
    // steps is 4 and i = 0..3 gives (0, 0), (1, 1), (2, 1), (3, 2); (4, 2) is left out.
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    // Fetched before any pixel is written, so the writes go to the buffer the painter also uses.
    QImage& image = WritableImage();
    const QRgb pen = ToQColor(penColour_).rgb();
    // Narrowing the steps to the visible area keeps a long line cheap; PutPixel still checks each
    // pixel.
    const QRect area = clipped_ ? clip_.intersected(image.rect()) : image.rect();
    long long first = 0;
    long long last = steps - 1;
    NarrowSteps(from.x(), delta.x(), steps, area.left(), area.right(), first, last);
    NarrowSteps(from.y(), delta.y(), steps, area.top(), area.bottom(), first, last);
    for (long long i = first; i <= last; ++i) {
        if (PatternOn(penStyle_, static_cast<int>(i)))
            PutPixel(image, from.x() + RoundedQuotient(i * delta.x(), steps),
                     from.y() + RoundedQuotient(i * delta.y(), steps), pen, penMode_ == PenMode::Xor);
    }
}

// Only pixels inside both the picture and the clip rectangle are touched.
void Canvas::PutPixel(QImage& image, int x, int y, QRgb colour, bool flip)
{
    if (!InsideClip(x, y))
        return;
    // Indexing the scanline as QRgb relies on SetImage having made the image Format_RGB32.
    auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
    *pixel = flip ? *pixel ^ (colour & 0xFFFFFF) : colour;
}

// Empty or inverted rectangles draw nothing.
void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    SyncPainter();
    const bool outlined = penStyle_ != PenStyle::Clear;
    if (brushStyle_ == BrushStyle::Solid) {
        // The inside only, so that in XOR mode no pixel is drawn twice.
        const QRect inside = outlined ? ExclusiveRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1)
                                      : ExclusiveRect(x1, y1, x2 - 1, y2 - 1);
        // A rectangle only 2 pixels wide or high has no inside left to fill.
        if (inside.isValid())
            painter_.fillRect(inside, ToQColor(brushColour_));
    }
    // The polyline closes back at its start; since each segment leaves out its end, every corner
    // pixel is drawn once, which matters in XOR mode.
    if (outlined && DrawsThinLines()) {
        Polyline({QPoint(x1, y1), QPoint(x2 - 1, y1), QPoint(x2 - 1, y2 - 1), QPoint(x1, y2 - 1),
                  QPoint(x1, y1)});
    } else if (outlined) {
        // The brush is cleared so drawRect does not fill the inside a second time, then restored
        // from brushStyle_.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        ApplyBrush();
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    SyncPainter();
    const QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    // In copy mode, or on a printer, Qt draws straight onto the device.
    if (penMode_ != PenMode::Xor || !image_) {
        painter_.drawEllipse(box);
        return;
    }
    // Drawn apart first, so that in XOR mode each pixel of the figure flips once: with the pen's
    // colour on the outline and the brush's inside.
    const int margin = std::max(1, penWidth_);
    // Pixels the figure does not touch keep alpha 0 and are skipped below.
    QImage figure(box.size() + QSize(2 * margin + 1, 2 * margin + 1), QImage::Format_ARGB32);
    figure.fill(Qt::transparent);
    {
        // The scoped painter ends before the figure's pixels are read.
        QPainter figurePainter(&figure);
        figurePainter.setPen(painter_.pen());
        figurePainter.setBrush(painter_.brush());
        // Moved so that the box starts at (margin, margin) within the figure.
        figurePainter.drawEllipse(box.translated(margin - box.left(), margin - box.top()));
    }
    QImage& image = WritableImage();
    const QPoint origin = box.topLeft() - QPoint(margin, margin);
    for (int y = 0; y < figure.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(figure.constScanLine(y));
        for (int x = 0; x < figure.width(); ++x) {
            // Each painted pixel is XORed once with its own colour; PutPixel masks out the alpha
            // byte.
            if (qAlpha(line[x]) != 0)
                PutPixel(image, origin.x() + x, origin.y() + y, line[x], true);
        }
    }
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics = painter_.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    // Text is never drawn in XOR mode.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (brushStyle_ == BrushStyle::Solid)
        painter_.fillRect(QRect(x, y, width, metrics.height()), ToQColor(brushColour_));
    painter_.setPen(ToQColor(fontColour_));
    // drawText places the baseline, so the ascent is added. With an ascent of 12, text at y = 10
    // gets its baseline at 22.
    painter_.drawText(x, y + metrics.ascent(), text);
    painterStale_ = true;
    penPos_ = QPoint(x + width, y);
}

int Canvas::TextWidth(const QString& text) const
{
    return painter_.fontMetrics().horizontalAdvance(text);
}

// The cell height of the current font, the same for any string.
int Canvas::TextHeight(const QString&) const
{
    return painter_.fontMetrics().height();
}

void Canvas::StretchDraw(const QRect& target, const QImage& image)
{
    // Syncs so the image is drawn in the current pen mode.
    SyncPainter();
    painter_.drawImage(target, image);
}

void Canvas::SetClipRect(int x1, int y1, int x2, int y2)
{
    clipped_ = true;
    // Replaces any earlier clip. clip_ is kept so the pixel routines and a later Begin can use it.
    clip_ = ExclusiveRect(x1, y1, x2, y2);
    painter_.setClipRect(clip_);
}

void Canvas::ClearClipRect()
{
    clipped_ = false;
    // clip_ is left as it was but ignored while clipped_ is false.
    painter_.setClipping(false);
}

bool Canvas::InsideClip(int x, int y) const
{
    // Without an image, every pixel test fails, so the pixel routines do nothing.
    return image_ && image_->rect().contains(x, y) && (!clipped_ || clip_.contains(x, y));
}

std::uint32_t Canvas::Pixel(int x, int y) const
{
    if (!InsideClip(x, y))
        return InvalidColour;
    return FromQRgb(image_->pixel(x, y));
}

QImage& Canvas::WritableImage()
{
    // A picture shared with a copy would be detached by the write and leave the painter on the old
    // pixels: start the painter again on the picture's own pixels first.
    if (!image_->isDetached()) {
        painter_.end();
        Begin(*image_);
    }
    return *image_;
}

void Canvas::SetPixel(int x, int y, std::uint32_t colour)
{
    if (InsideClip(x, y))
        WritableImage().setPixel(x, y, ToQColor(colour).rgb());
}

void Canvas::FloodFill(int x, int y, std::uint32_t surface)
{
    if (image_)
        FloodFillWithin(image_->rect(), x, y, surface);
}

void Canvas::FloodFillWithin(const QRect& bounds, int x, int y, std::uint32_t surface)
{
    // Pixel returns InvalidColour outside the clip, which never equals a colour masked to 24 bits,
    // so a seed outside the clip fills nothing.
    if (brushStyle_ != BrushStyle::Solid || !bounds.contains(x, y) || Pixel(x, y) != (surface & 0xFFFFFF))
        return;
    QImage& image = WritableImage();
    const QRgb target = ToQColor(surface).rgb();
    const QRgb fill = ToQColor(brushColour_).rgb();
    // With fill equal to target, filled spans would still match and be searched again without end,
    // so nothing is done.
    if (fill == target)
        return;
    const QRect area = (clipped_ ? clip_.intersected(image.rect()) : image.rect()).intersected(bounds);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Rows are addressed through bytesPerLine, which may exceed width * 4.
    auto line = [&](int row) { return reinterpret_cast<QRgb*>(bits + row * stride); };
    // Scanline fill: each span of the surface colour is filled whole, and the rows above and below
    // it are searched for further spans (4-connected: no diagonal steps).
    seeds_.assign(1, QPoint(x, y));
    while (!seeds_.empty()) {
        const QPoint seed = seeds_.back();
        seeds_.pop_back();
        QRgb* const pixels = line(seed.y());
        // A seed may already have been filled by a span taken after it was pushed.
        if (pixels[seed.x()] != target)
            continue;
        int left = seed.x();
        int right = seed.x();
        while (left > area.left() && pixels[left - 1] == target)
            --left;
        while (right < area.right() && pixels[right + 1] == target)
            ++right;
        std::fill(pixels + left, pixels + right + 1, fill);
        // Only the first pixel of each run of target pixels becomes a seed; the run is widened
        // when that seed is taken. For T T x T across left..right, seeds go to left and left + 3.
        for (int row : {seed.y() - 1, seed.y() + 1}) {
            if (row < area.top() || row > area.bottom())
                continue;
            const QRgb* const next = line(row);
            bool inSpan = false;
            for (int px = left; px <= right; ++px) {
                const bool match = next[px] == target;
                if (match && !inSpan)
                    seeds_.emplace_back(px, row);
                inSpan = match;
            }
        }
    }
}

void Canvas::NewPage()
{
    // Does nothing on a picture canvas.
    if (printer_)
        printer_->newPage();
}

int Canvas::Width() const
{
    // Both sizes are 0 while the painter is inactive, for instance after a print job failed to
    // start.
    return painter_.device() ? painter_.device()->width() : 0;
}

int Canvas::Height() const
{
    return painter_.device() ? painter_.device()->height() : 0;
}

} // namespace Gui
