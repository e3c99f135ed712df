// The panel's mouse events, its zoom ranges and the zoom window's band.
#include "multiplot/SinglePlot.h"

#include <QMouseEvent>

#include <algorithm>

void SinglePlot::mouseMoveEvent(QMouseEvent* event)
{
    PictureWidget::mouseMoveEvent(event);
    host_.PanelMouseMove(plotIndex_, event->position().toPoint().x(), event->position().toPoint().y());
}

void SinglePlot::mousePressEvent(QMouseEvent* event)
{
    PictureWidget::mousePressEvent(event);
    if (event->button() == Qt::MiddleButton)
        return;
    const QPoint at = event->position().toPoint();
    host_.PanelMouseDown(plotIndex_, event->button(), event->modifiers(), at.x(), at.y());
}

void SinglePlot::mouseReleaseEvent(QMouseEvent* event)
{
    PictureWidget::mouseReleaseEvent(event);
    if (host_.PanelCurrentPlot() != plotIndex_) {
        host_.PanelHovered(plotIndex_);
        SetSelected(true);
    }
    if (event->button() == Qt::MiddleButton) {
        host_.PanelZoomOut();
        return;
    }
    const QPoint at = event->position().toPoint();
    host_.PanelMouseUp(plotIndex_, event->button(), event->modifiers(), at.x(), at.y());
}

void SinglePlot::leaveEvent(QEvent* event)
{
    PictureWidget::leaveEvent(event);
    host_.PanelMouseLeave();
}

// ---- Zoom ranges -----------------------------------------------------------------------------

world_point_struct SinglePlot::PixelToWorld(std::int32_t px, std::int32_t py) const
{
    return ReadoutWorldPoint(transform_, px, py);
}

axis_ranges_struct SinglePlot::ZoomRanges() const
{
    return {transform_.XLeft, transform_.XRight, transform_.YTop, transform_.YBottom, xZoomed_, yZoomed_};
}

void SinglePlot::SetZoomRanges(const axis_ranges_struct& r)
{
    transform_.XLeft = r.left;
    transform_.XRight = r.right;
    transform_.YTop = r.top;
    transform_.YBottom = r.bottom;
    // A zoomed y range is a range the panel keeps, even where its scale mode gave none.
    if (r.yZoomed)
        transform_.YRangeValid = true;
    SetZoomed(r.xZoomed, r.yZoomed);
}

// ---- The zoom window's band ------------------------------------------------------------------

void SinglePlot::StartBand(std::uint32_t colour)
{
    band_.dragging = true;
    band_.colour = colour;
    band_.pointer = band_.press;
    DrawBand();
}

void SinglePlot::DrawBand()
{
    Gui::Canvas& c = PictureCanvas();
    c.SetPenStyle(Gui::PenStyle::Dash);
    c.SetPenColour(band_.colour);
    c.SetPenWidth(0);
    c.SetPenMode(Gui::PenMode::Xor);
    c.SetBrushStyle(Gui::BrushStyle::Clear);
    const band_corner_struct& a = band_.press;
    const band_corner_struct& b = band_.pointer;
    c.Rectangle(std::min(a.px, b.px), std::min(a.py, b.py), std::max(a.px, b.px), std::max(a.py, b.py));
    update();
}

void SinglePlot::EndBand()
{
    DrawBand();
    Gui::Canvas& c = PictureCanvas();
    c.SetPenStyle(Gui::PenStyle::Solid);
    c.SetPenMode(Gui::PenMode::Copy);
    band_.dragging = false;
}
