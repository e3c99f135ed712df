// A small filled shape that shows a colour: a square or a circle.
#pragma once

#include <QWidget>

#include <cstdint>

class ColourSwatch : public QWidget {
public:
    enum class Shape { Square, Circle };

    ColourSwatch(QWidget* parent, Shape shape);

    void SetColour(std::uint32_t colour);
    std::uint32_t Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    std::uint32_t colour_ = 0;
};
