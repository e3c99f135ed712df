/*
 * Pushes an override cursor when a GUI application object exists, and pops it again on
 * destruction.
 */
#include "framework/gui/Cursorguards.h"

#include <QCursor>
#include <QGuiApplication>

namespace Gui {

OverrideCursor::OverrideCursor(Qt::CursorShape shape)
    : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

OverrideCursor::~OverrideCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace Gui
