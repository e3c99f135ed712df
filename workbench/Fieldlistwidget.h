// A list of header fields that the user moves to and from its partner list by drag and drop: the
// main window decides, through two hooks, which drops are taken and what a drop does; the list
// itself moves nothing.
#pragma once

#include <QListWidget>

#include <functional>

class FieldListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit FieldListWidget(QWidget* parent = nullptr);

    // Whether a drag from source may be dropped here.
    std::function<bool(QListWidget* source)> acceptsDrop;
    // A drag from source was dropped at point (in the list's viewport).
    std::function<void(QListWidget* source, QPoint point)> dropped;

signals:
    void KeyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    // The drag shows one field's name, or the number of fields when several are dragged.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool Accepts(const QDropEvent* event) const;
};
