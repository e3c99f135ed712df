/*
 * Wraps a callback in a QObject event filter whose parent is the widget, so Qt deletes the filter
 * with the widget. The callback decides whether a Delete key press is consumed.
 */
#include "framework/gui/Deletekey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace Gui {
namespace {

class DeleteKeyFilter : public QObject {
public:
    DeleteKeyFilter(QWidget* widget, std::function<bool()> handler) : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Delete key presses reach the handler. When it returns false, the widget still
        // handles the key; all other events pass through unchanged.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
            return handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> handler_;
};

} // namespace

void OnDeleteKey(QWidget* widget, std::function<bool()> handler)
{
    widget->installEventFilter(new DeleteKeyFilter(widget, std::move(handler)));
}

} // namespace Gui
