/*
 * Installs an event filter that is parented to the widget, so the hook lives and dies with it.
 */
#include "workbench/Keypresshook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyPressHook : public QObject {
public:
    KeyPressHook(QWidget* widget, std::function<void(int)> handler) : QObject(widget), handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            handler_(static_cast<QKeyEvent*>(event)->key());
        // Never consumes the key: the base filter returns false, so the widget still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> handler_;
};

} // namespace

void OnKeyPress(QWidget* widget, std::function<void(int key)> handler)
{
    // Owned by the widget through its parent, so it is freed along with the widget.
    new KeyPressHook(widget, std::move(handler));
}
