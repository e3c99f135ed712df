// Runs the program's modal dialogs through their real exec, as a user meets them. For the length of
// one run the platform's own responder is in place of the test's script, so dialogs run their own
// modal loop, and a timer hands each modal widget that shows, in order, to the next of the test's
// answers, which closes it as a user would (OK, Cancel, a file name, a button).
//
//     TestSupport::RunModal([&] { window.MainMenuFilePrinterSetupClick(); },
//                           {TestSupport::Reject("Page Setup")});
//
// A dialog that does not show within the time limit, a modal widget with no answer left and one
// that its answer leaves open fail the test (the last two are then closed, so the test goes on).
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace TestSupport {

struct ModalAnswer {
    std::string title;                 // the title the modal widget must have; "" takes any
    std::function<void(QWidget&)> act; // closes it, or opens a nested dialog that is answered next
};

// Runs open with the platform's responder in place and answers the modal widgets that show while
// it runs.
void RunModal(const std::function<void()>& open, std::vector<ModalAnswer> answers, int timeoutMs = 20000);

// One row of a table of modal dialogs: open runs the program's handler, the answers close what it
// shows, check (when given) looks at the outcome.
struct ModalCase {
    const char* name;
    std::function<void()> open;
    std::vector<ModalAnswer> answers;
    std::function<void()> check;
};
// Runs the rows in order, each traced with its name.
void RunModalCases(const std::vector<ModalCase>& cases);

// A QDialog is accepted or rejected (as Escape or its close box do).
ModalAnswer Accept(const std::string& title);
ModalAnswer Reject(const std::string& title);
// A QFileDialog gets path as its chosen file (or folder) and is accepted, as when the user types
// the path and presses its Open or Save button.
ModalAnswer ChooseFile(const std::string& title, const std::string& path);
// The push button with the text or object name is clicked.
ModalAnswer Click(const std::string& title, const QString& button);
// The message box's standard button is pressed.
ModalAnswer PressBoxButton(const std::string& title, QMessageBox::StandardButton button);
// The modal widget must be a Dialog; act closes it.
template <class Dialog>
ModalAnswer Act(const std::string& title, std::function<void(Dialog&)> act)
{
    return {title, [act](QWidget& widget) {
                auto* dialog = dynamic_cast<Dialog*>(&widget);
                if (!dialog) {
                    ADD_FAILURE() << "the modal widget '" << widget.windowTitle().toStdString() << "' is not a "
                                  << typeid(Dialog).name();
                    return;
                }
                act(*dialog);
            }};
}

} // namespace TestSupport
