/*
 * Paints a black-outlined shape filled with the stored colour, a circle or a square chosen at
 * construction. SetColour stores the value and schedules a repaint.
 */
#include "multiplot/Colourswatch.h"

#include "framework/gui/Graphicsutils.h"

#include <QPainter>

ColourSwatch::ColourSwatch(QWidget* parent, Shape shape) : QWidget(parent), shape_(shape)
{
}

void ColourSwatch::SetColour(std::uint32_t colour)
{
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Gui::ToQColor(colour_));
    const QRect box = rect().adjusted(0, 0, -1, -1);
    if (shape_ == Shape::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}
