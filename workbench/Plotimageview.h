// A window onto a picture larger than itself, as the plot's picture, annotation band and time axis
// are: the picture is painted with its top-left corner at an offset, and mouse events are reported
// in the picture's coordinates.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

class PlotImageView : public QWidget {
    Q_OBJECT
public:
    explicit PlotImageView(QWidget* parent = nullptr);

    // The picture shown (not owned; it must outlive the view or be replaced).
    void SetImage(const QImage* image);
    // Where the picture's top-left corner lies in the view.
    void SetOffset(QPoint offset);
    QPoint Offset() const { return offset_; }

signals:
    void MousePressed(Qt::MouseButton button, QPoint point);
    // Every move, with or without a button held.
    void MouseMoved(QPoint point);
    void MouseReleased(Qt::MouseButton button, QPoint point);
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint PicturePoint(const QMouseEvent* event) const;

    const QImage* image_ = nullptr;
    QPoint offset_;
};
