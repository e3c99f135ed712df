// A widget that shows a picture of its own and offers a canvas that draws on it.
#pragma once

#include "framework/gui/Canvas.h"

#include <QImage>
#include <QWidget>

#include <memory>

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QWidget* parent = nullptr);
    ~PictureWidget() override;

    // A new picture of the size, with a new canvas on it; the widget takes the same size.
    void SetPictureSize(int width, int height);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    Gui::Canvas& PictureCanvas() { return *canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    std::unique_ptr<Gui::Canvas> canvas_;
};
