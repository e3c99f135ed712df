/*
 * Paints a borrowed picture at an offset over white and forwards mouse events as signals with the
 * offset subtracted, so receivers get picture coordinates; the owner moves the picture with
 * SetOffset.
 */
#include "workbench/Plotimageview.h"

#include <QMouseEvent>
#include <QPainter>

PlotImageView::PlotImageView(QWidget* parent) : QWidget(parent)
{
    // Tracking makes MouseMoved fire with no button held.
    setMouseTracking(true);
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void PlotImageView::SetImage(const QImage* image)
{
    image_ = image;
    update();
}

void PlotImageView::SetOffset(QPoint offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    update();
}

void PlotImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (image_)
        painter.drawImage(offset_, *image_);
}

QPoint PlotImageView::PicturePoint(const QMouseEvent* event) const
{
    return event->position().toPoint() - offset_;
}

void PlotImageView::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), PicturePoint(event));
}

void PlotImageView::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(PicturePoint(event));
}

void PlotImageView::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(event->button(), PicturePoint(event));
}

void PlotImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resized();
}
