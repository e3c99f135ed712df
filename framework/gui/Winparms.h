// Taking a window's placement into a win_parms_struct and putting a stored placement back without
// losing the window off the screen. A placement holds the frame's position and the client size,
// so that a window restored with it does not drift between runs.
#pragma once

#include "framework/app/Appdefinitions.h"

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// The form's top, left, height, width, state (0 normal, 1 minimised, 2 maximised) and visibility;
// the default record for a null form.
win_parms_struct CaptureWinParms(const QWidget* form);
// Applies the position and size of a placement that is at least 10 pixels each way, kept within
// the work area's height and the desktop's width; the form keeps its old place when the new one
// is on no monitor. The state and visibility are the caller's to apply.
void RestoreWinParms(QWidget* form, const win_parms_struct& placement);
// Whether any monitor shows part of the window.
bool IsOnAMonitor(const QWidget* window);
// IsWindowRectOnScreen on the primary screen's size.
bool IsWindowRectOnScreen(const win_parms_struct& placement, bool checkSize);

namespace Gui {

// The placement kept within reach: top within 0 .. work area height - 20, left within
// 0 .. desktop width - 20, height and width at most the work area's.
win_parms_struct ClampPlacement(const win_parms_struct& placement, const QRect& workArea, int desktopWidth);
// Whether the frame overlaps any of the screens.
bool IsOnAnyScreen(const QRect& frame, const QList<QRect>& screens);

// The work area: the primary screen's desktop without the task bar, or the area a test put in its
// place.
QRect WorkArea();
// Puts an area in place of the screen's work area; an empty rectangle gives the screen's again.
void SetWorkArea(const QRect& area);
// What a window's frame adds to its client area: the window's own once it has a frame, else that of
// the main form (the same decorations) while it is shown; nothing when neither is known.
QSize FrameExtra(const QWidget* window);

} // namespace Gui
