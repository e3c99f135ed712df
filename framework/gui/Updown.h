// An up-down control: two arrow buttons that report a step direction and keep no position of their
// own. A held button repeats.
#pragma once

#include <QWidget>

class QToolButton;

namespace Gui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    // +1 for up, -1 for down, for every step the user makes.
    void Changing(int direction);
    // The user let go of either button (a held button's repeats are not releases).
    void Released();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace Gui
