#include "framework/gui/Updown.h"

#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gui {
namespace {

// A repeating arrow button that tells its up-down when the mouse lets go of it (the repeats of a
// held button emit released() as well, so that signal cannot tell).
class ArrowButton : public QToolButton {
public:
    ArrowButton(UpDown* owner, Qt::ArrowType arrow, const char* name) : QToolButton(owner), owner_(owner)
    {
        setObjectName(name);
        setArrowType(arrow);
        setAutoRepeat(true);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QToolButton::mouseReleaseEvent(event);
        emit owner_->Released();
    }

private:
    UpDown* owner_;
};

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new ArrowButton(this, Qt::UpArrow, "Up")),
      down_(new ArrowButton(this, Qt::DownArrow, "Down"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { emit Changing(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit Changing(-1); });
}

} // namespace Gui
