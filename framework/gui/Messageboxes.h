// The program's message boxes: a title and icon by kind, the message as plain text, a row of
// standard buttons by button code. Escape or the close button answers Cancel (2) whatever the
// buttons. The engine reaches them through ShowMessageBox and friends (framework/utils/Hooks.h),
// which the GUI routes to the dialog responder at start-up.
#pragma once

#include <QMessageBox>

#include <functional>
#include <string>

namespace Gui {

// The buttons of a button code: 0 OK, 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No,
// 5 Retry and Cancel, any other OK.
QMessageBox::StandardButtons MessageBoxButtons(int buttons);
// The result code of a pressed button: 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No; anything else 1.
int MessageBoxResult(QMessageBox::StandardButton pressed);

// Shows the box modally over the active window, above other windows, with the kind's beep. The
// caller's cursor is back when it returns.
int ShowTaskMessageBox(const std::string& text, int kind, int buttons);

// The box for an exception that ended a user action, titled with the application's name, through
// the dialog responder.
void ShowExceptionBox(const std::string& message);
// The platform's exception box itself.
void ShowPlatformExceptionBox(const std::string& message);

// Runs a user action's handler, or a part of one: a maths error ends it there and shows in the
// exception box (it must not travel through the toolkit's frames); false when it did. An action run
// within another is a part of that one, and of the maths errors of one action only the first shows
// its box: a project load that redraws and filters several times tells its error once.
bool RunEndingMathErrors(const std::function<void()>& action);
// Lets pending events through in the middle of an action: each event handled is an action of its
// own, with its own box.
void ProcessEventsAsOwnActions();

} // namespace Gui
