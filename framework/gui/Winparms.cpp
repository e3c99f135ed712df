#include "framework/gui/Winparms.h"

#include "framework/gui/Graphicsutils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Gui {

win_parms_struct ClampPlacement(const win_parms_struct& placement, const QRect& workArea, int desktopWidth)
{
    win_parms_struct clamped = placement;
    clamped.top = std::max(0, std::min(placement.top, workArea.height() - 20));
    clamped.left = std::max(0, std::min(placement.left, desktopWidth - 20));
    clamped.height = std::min(placement.height, workArea.height());
    clamped.width = std::min(placement.width, workArea.width());
    return clamped;
}

bool IsOnAnyScreen(const QRect& frame, const QList<QRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) { return screen.intersects(frame); });
}

namespace {

QRect& WorkAreaInPlace()
{
    static QRect area;
    return area;
}

QSize OwnFrameExtra(const QWidget* window)
{
    return window ? window->frameGeometry().size() - window->size() : QSize(0, 0);
}

} // namespace

QRect WorkArea()
{
    if (!WorkAreaInPlace().isEmpty())
        return WorkAreaInPlace();
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SetWorkArea(const QRect& area)
{
    WorkAreaInPlace() = area;
}

QSize FrameExtra(const QWidget* window)
{
    const QSize own = OwnFrameExtra(window);
    if (!own.isNull())
        return own;
    const QWidget* main = MainForm();
    return main && main->isVisible() ? OwnFrameExtra(main) : QSize(0, 0);
}

} // namespace Gui

win_parms_struct CaptureWinParms(const QWidget* form)
{
    win_parms_struct placement;
    if (!form)
        return placement;
    placement.top = form->y();
    placement.left = form->x();
    placement.height = form->height();
    placement.width = form->width();
    placement.state = form->isMinimized() ? 1 : form->isMaximized() ? 2 : 0;
    placement.visible = form->isVisible();
    return placement;
}

void RestoreWinParms(QWidget* form, const win_parms_struct& placement)
{
    if (!form || placement.height <= 9 || placement.width <= 9)
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const win_parms_struct p =
        Gui::ClampPlacement(placement, Gui::WorkArea(), primary ? primary->virtualGeometry().width() : 1024);
    const QPoint oldPosition = form->pos();
    const QSize oldSize = form->size();
    form->move(p.left, p.top);
    form->resize(p.width, p.height);
    if (!IsOnAMonitor(form)) {
        form->move(oldPosition);
        form->resize(oldSize);
    }
}

bool IsOnAMonitor(const QWidget* window)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    return Gui::IsOnAnyScreen(window->frameGeometry(), screens);
}

bool IsWindowRectOnScreen(const win_parms_struct& placement, bool checkSize)
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return IsWindowRectOnScreen(placement, checkSize, size.width(), size.height());
}
