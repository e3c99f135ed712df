// One replaceable responder answers every modal question the program asks: message boxes, the
// exception box, file dialogs and any other modal dialog (prompts, lists, colours, options). By
// default it is the platform's own; tests put a scripted one in its place, so no modal loop runs
// and what was asked can be checked.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class QColorDialog;
class QDialog;
class QFileDialog;
class QWidget;

namespace Gui {

// What the user chose in a file dialog.
struct FileDialogAnswer {
    bool accepted = false;
    QStringList files;  // full paths
    QString nameFilter; // the filter chosen, in Qt's form
};

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // kind 0 information, 1 warning, 2 error; button and result codes as ShowMessageBox's.
    virtual int MessageBox(const std::string& text, int kind, int buttons) = 0;
    virtual void ExceptionBox(const std::string& message) = 0;
    // The dialog is fully set up; the answer is read from it after the call.
    virtual FileDialogAnswer File(QFileDialog& dialog) = 0;
    // Runs any other modal dialog, fully set up; returns its result (QDialog::Accepted or
    // QDialog::Rejected), after which the caller reads the dialog's controls. The dialog outlives
    // the call: it is the caller's to free.
    virtual int Modal(QDialog& dialog) = 0;
};

// The responder in use.
DialogResponder& Responder();
// Puts a responder in place (nullptr: the platform's); returns the one it replaces (nullptr for
// the platform's).
DialogResponder* SetResponder(DialogResponder* responder);

// The program's ways into the responder.
FileDialogAnswer ExecFileDialog(QFileDialog& dialog);
int ExecModal(QDialog& dialog);
// The colour dialog at the colour; on OK the colour becomes the chosen one and the result is true.
bool ChooseColour(QWidget* owner, std::uint32_t& colour);
// The colour dialog as it stands (it keeps the colour last chosen in it); true on OK, with the
// chosen colour.
bool ChooseColour(QColorDialog& dialog, std::uint32_t& colour);

} // namespace Gui
