/*
 * Keeps an RGB32 image as the widget's whole content and a canvas that draws on it; each paint
 * copies the image to the widget's top-left corner.
 */
#include "multiplot/Picturewidget.h"

#include <QPainter>

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent)
{
    // The paint event covers the whole area, so Qt skips erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetPictureSize(1, 1);
}

PictureWidget::~PictureWidget() = default;

void PictureWidget::SetPictureSize(int width, int height)
{
    // The old canvas is dropped before the image it draws on is replaced; sizes below 1 become 1.
    canvas_.reset();
    picture_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture_.fill(Qt::black);
    canvas_ = std::make_unique<Gui::Canvas>(picture_);
    resize(picture_.size());
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
