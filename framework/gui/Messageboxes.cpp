/*
 * Builds the program's message boxes and the rule that a maths error ends a user action with at
 * most one box. ShowTaskMessageBox turns the kind and button codes into Qt's icon and buttons,
 * then turns the pressed button back into a numeric result, giving Cancel when the box was
 * dismissed instead. RunEndingMathErrors and ProcessEventsAsOwnActions share one static action
 * state: the outermost call clears the shown flag, nested calls deepen the count, and event
 * processing swaps in a fresh state so that each event starts an action of its own.
 */
#include "framework/gui/Messageboxes.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/utils/Mathutils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>

namespace Gui {
namespace {

constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdRetry = 4;
constexpr int IdYes = 6;
constexpr int IdNo = 7;

// The action being run: how deep its parts are nested, and whether it has shown its box.
struct action_state_struct {
    int depth = 0;
    bool boxShown = false;
};

action_state_struct& CurrentAction()
{
    static action_state_struct state;
    return state;
}

// A message box that tells when it was dismissed with Escape or its close button rather than
// answered (Qt would report some button of its own choosing, or refuse to close).
class TaskMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool Dismissed() const { return dismissed_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only a plain Escape dismisses the box; Escape with a modifier goes on to QMessageBox's
        // own handling.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            dismissed_ = true;
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The flag is set before the dialog handles the close, so whatever exec then returns is
        // overridden by Cancel.
        dismissed_ = true;
        QDialog::closeEvent(event);
    }

private:
    bool dismissed_ = false;
};

struct BoxKind {
    const char* title;
    QMessageBox::Icon icon;
};

BoxKind KindOf(int kind)
{
    // Kinds other than 1 and 2, including 0 and negative values, get the information title and
    // icon.
    switch (kind) {
    case 1:
        return {"Warning", QMessageBox::Warning};
    case 2:
        return {"Error", QMessageBox::Critical};
    default:
        return {"Information", QMessageBox::Information};
    }
}

} // namespace

QMessageBox::StandardButtons MessageBoxButtons(int buttons)
{
    switch (buttons) {
    case 1:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 3:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
        return QMessageBox::Yes | QMessageBox::No;
    case 5:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

int MessageBoxResult(QMessageBox::StandardButton pressed)
{
    switch (pressed) {
    case QMessageBox::Cancel:
        return IdCancel;
    case QMessageBox::Retry:
        return IdRetry;
    case QMessageBox::Yes:
        return IdYes;
    case QMessageBox::No:
        return IdNo;
    // Ok and any button not listed, NoButton included, report 1.
    default:
        return IdOk;
    }
}

int ShowTaskMessageBox(const std::string& text, int kind, int buttons)
{
    const BoxKind look = KindOf(kind);
    TaskMessageBox box(look.icon, look.title, QString::fromStdString(text), MessageBoxButtons(buttons),
                       QApplication::activeWindow());
    // Plain text makes markup in the message appear literally instead of being rendered.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QApplication::beep();
    int pressed = QMessageBox::NoButton;
    {
        // The arrow over the box; the caller's busy cursor comes back with the scope.
        OverrideCursor arrow(Qt::ArrowCursor);
        pressed = box.exec();
    }
    // Dismissal takes precedence over exec's result, so Cancel is returned even when the box has
    // no Cancel button.
    if (box.Dismissed())
        return IdCancel;
    return MessageBoxResult(static_cast<QMessageBox::StandardButton>(pressed));
}

void ShowExceptionBox(const std::string& message)
{
    Responder().ExceptionBox(message);
}

void ShowPlatformExceptionBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool RunEndingMathErrors(const std::function<void()>& action)
{
    action_state_struct& state = CurrentAction();
    // Only the outermost call clears the flag; a nested part keeps it, so an error in a later part
    // stays silent once a box has been shown.
    if (state.depth == 0)
        state.boxShown = false;
    struct Part {
        action_state_struct& state;
        explicit Part(action_state_struct& s) : state(s) { ++state.depth; }
        // The destructor lowers the depth on every way out, including when an exception other than
        // EMathError passes through.
        ~Part() { --state.depth; }
    } part(state);
    try {
        action();
        return true;
    } catch (const EMathError& error) {
        // exchange sets the flag and returns its previous value, so only the first maths error of
        // the action shows a box.
        if (!std::exchange(state.boxShown, true))
            ShowExceptionBox(error.what());
        return false;
    }
}

void ProcessEventsAsOwnActions()
{
    struct Resume {
        // The outer action's state is set aside and a fresh one at depth 0 installed, so an event
        // handled here starts its own action and may show its own box; the destructor restores the
        // outer state exactly as it was.
        action_state_struct outer = std::exchange(CurrentAction(), action_state_struct{});
        ~Resume() { CurrentAction() = outer; }
    } resume;
    QCoreApplication::processEvents();
}

} // namespace Gui
