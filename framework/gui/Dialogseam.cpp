#include "framework/gui/Dialogseam.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Messageboxes.h"

#include <QColorDialog>
#include <QFileDialog>

namespace Gui {
namespace {

class PlatformResponder : public DialogResponder {
public:
    int MessageBox(const std::string& text, int kind, int buttons) override
    {
        return ShowTaskMessageBox(text, kind, buttons);
    }

    void ExceptionBox(const std::string& message) override { ShowPlatformExceptionBox(message); }

    FileDialogAnswer File(QFileDialog& dialog) override
    {
        FileDialogAnswer answer;
        answer.accepted = dialog.exec() == QDialog::Accepted;
        if (answer.accepted) {
            answer.files = dialog.selectedFiles();
            answer.nameFilter = dialog.selectedNameFilter();
        }
        return answer;
    }

    int Modal(QDialog& dialog) override { return dialog.exec(); }
};

PlatformResponder& Platform()
{
    static PlatformResponder responder;
    return responder;
}

DialogResponder*& Current()
{
    static DialogResponder* responder = nullptr;
    return responder;
}

} // namespace

DialogResponder& Responder()
{
    return Current() ? *Current() : Platform();
}

DialogResponder* SetResponder(DialogResponder* responder)
{
    DialogResponder* previous = Current();
    Current() = responder;
    return previous;
}

FileDialogAnswer ExecFileDialog(QFileDialog& dialog)
{
    // Qt's own dialog: the same everywhere, and the one that works without a desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return Responder().File(dialog);
}

int ExecModal(QDialog& dialog)
{
    // The caller owns the dialog and reads it after the call, so closing must not free it, even
    // when the same window frees itself on closing where it is shown modeless (exec would delete it).
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    return Responder().Modal(dialog);
}

bool ChooseColour(QColorDialog& dialog, std::uint32_t& colour)
{
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    colour = FromQColor(dialog.selectedColor());
    return true;
}

bool ChooseColour(QWidget* owner, std::uint32_t& colour)
{
    QColorDialog dialog(ToQColor(colour), owner);
    return ChooseColour(dialog, colour);
}

} // namespace Gui
