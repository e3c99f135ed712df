/*
 * A tab widget in which every user page change, whether by mouse press, arrow keys, Home and End,
 * or Ctrl with Tab or Page Up/Down, goes through RequestPage, where the changing hook can refuse
 * it. The private tab bar class intercepts presses and keys and, as a friend, uses the control's
 * helpers NextPage, EdgePage and CanChoose, which skip disabled and hidden tabs.
 */
#include "framework/gui/Pagecontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace Gui {

// The tab bar of a page control: mouse presses and keys that would change the page go through the
// control's RequestPage; the wheel does not change pages.
class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(PageControl* owner) : QTabBar(owner), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const int index = tabAt(event->position().toPoint());
        // Accepting the press keeps QTabBar from switching the tab itself, which would bypass the
        // hook; any other press, such as one on the current or an unavailable tab, gets the
        // default handling.
        if (event->button() == Qt::LeftButton && index != currentIndex() && owner_->CanChoose(index)) {
            owner_->RequestPage(index);
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        int index = -1;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Arrow keys on the bar stop at the ends instead of wrapping, unlike the control's
            // Ctrl keys.
            index = owner_->NextPage(-1, false);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            index = owner_->NextPage(+1, false);
            break;
        case Qt::Key_Home:
            index = owner_->EdgePage(false);
            break;
        case Qt::Key_End:
            index = owner_->EdgePage(true);
            break;
        default:
            QTabBar::keyPressEvent(event);
            return;
        }
        if (index >= 0)
            owner_->RequestPage(index);
        // The key is accepted even when no page qualifies, so it goes no further.
        event->accept();
    }

    // Ignoring the wheel passes it on to the parent instead of letting it flick through pages.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    PageControl* owner_;
};

PageControl::PageControl(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new PageTabBar(this));
}

bool PageControl::RequestPage(int index)
{
    // Choosing the current page succeeds without asking the hook.
    if (index == currentIndex())
        return true;
    // An empty hook allows every change.
    if (!CanChoose(index) || (changing_ && !changing_()))
        return false;
    setCurrentIndex(index);
    // QTabWidget's currentChanged also fires for changes the program makes; PageChanged is emitted
    // only from here.
    emit PageChanged(index);
    return true;
}

void PageControl::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int direction = 0;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown))
        direction = +1;
    else if (ctrl && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp))
        direction = -1;
    if (direction == 0) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    const int index = NextPage(direction, true);
    if (index >= 0)
        RequestPage(index);
    event->accept();
}

bool PageControl::CanChoose(int index) const
{
    return index >= 0 && index < count() && isTabEnabled(index) && isTabVisible(index);
}

int PageControl::NextPage(int direction, bool wrap) const
{
    const int n = count();
    for (int step = 1; step < n; ++step) {
        int index = currentIndex() + direction * step;
        // With 4 pages, current page 0 and direction -1, the C++ result of -1 % 4 is -1, so (-1 +
        // 4) % 4 gives 3, the last page. Without wrap, an out-of-range index fails CanChoose.
        if (wrap)
            index = (index % n + n) % n;
        if (CanChoose(index))
            return index;
    }
    return -1;
}

int PageControl::EdgePage(bool last) const
{
    for (int i = 0; i < count(); ++i) {
        // Counting from either end gives the first page that can be chosen from that side.
        const int index = last ? count() - 1 - i : i;
        if (CanChoose(index))
            return index;
    }
    return -1;
}

} // namespace Gui
