// Answers the program's message boxes, prompts, list, file, colour and other modal dialogs from a
// script for its lifetime, and records every question and every document opened. The answers are
// given in the order the questions must come; a question of another kind than the next answer, or
// one without an answer left, fails the test and is answered with Cancel. Answers left over when
// the script goes fail the test too.
//
//     TestSupport::DialogScript script;
//     script.Box(6, "Save changes?").Prompt("Line 7").File("/tmp/x.sgy");
//     window.NewProject();
//     EXPECT_EQ(script.Asked()[1].text, "New Project");
#pragma once

#include "framework/gui/Dialogseam.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class TDialog;
class TListDialog;

namespace TestSupport {

class DialogScript : public Gui::DialogResponder {
public:
    enum class Kind { Box, Exception, File, Dialog };

    struct Question {
        Kind kind;
        std::string text; // a box's message, else the dialog's title
        int boxKind = -1; // boxes: 0 information, 1 warning, 2 error
        int buttons = -1; // boxes: the button code
    };

    // Puts itself in place of the dialog responder, the engine's message boxes and its ShellOpen
    // (which records the document and reports success).
    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next message box is answered with result (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No); when
    // expectedText is given, the box must say exactly that.
    DialogScript& Box(int result, const std::string& expectedText = "");
    // The next exception box is expected (an unexpected one fails the test).
    DialogScript& Exception(const std::string& expectedMessage = "");
    // The next prompt (TDialog): the first edit is given text, then OK (or Cancel) is pressed.
    DialogScript& Prompt(const std::string& text, bool ok = true);
    DialogScript& Prompt(std::function<int(TDialog&)> answer);
    // The next list dialog: entry index is made current and OK pressed; -1 presses Cancel.
    DialogScript& List(int index);
    DialogScript& List(std::function<int(TListDialog&)> answer);
    // The next file dialog is accepted with path (or, for multiple files, paths), or cancelled.
    // Accepted() builds the answer for the functional form.
    DialogScript& File(const std::string& path, const std::string& nameFilter = "");
    DialogScript& Files(const std::vector<std::string>& paths);
    // The next file dialog is handed to answer, which may check how it was set up.
    DialogScript& File(std::function<Gui::FileDialogAnswer(QFileDialog&)> answer);
    DialogScript& CancelFile();
    // The next colour dialog is accepted with the colour (0x00BBGGRR), or cancelled.
    DialogScript& Colour(std::uint32_t colour);
    DialogScript& CancelColour();
    // The next modal dialog of any other sort is handed to answer, which returns its result.
    DialogScript& Dialog(std::function<int(QDialog&)> answer);

    const std::vector<Question>& Asked() const { return asked_; }
    // The message of every box asked, in order.
    std::vector<std::string> BoxTexts() const;
    // The file or address of every ShellOpen call, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    std::size_t AnswersLeft() const { return answers_.size(); }
    static Gui::FileDialogAnswer Accepted(const std::vector<std::string>& paths, const std::string& nameFilter = "");
    // Records a document opened through ShellOpen; reports success.
    int RecordOpen(const std::string& file);

    int MessageBox(const std::string& text, int kind, int buttons) override;
    void ExceptionBox(const std::string& message) override;
    Gui::FileDialogAnswer File(QFileDialog& dialog) override;
    int Modal(QDialog& dialog) override;

private:
    struct Answer {
        explicit Answer(Kind k, std::string expected = "") : kind(k), expectedText(std::move(expected)) {}
        Kind kind;
        std::string expectedText;
        int boxResult = 2;
        std::function<Gui::FileDialogAnswer(QFileDialog&)> file;
        std::function<int(QDialog&)> dialog;
    };

    // The next answer when it is of the kind asked; none (and a test failure) otherwise. A copy,
    // since answering may ask further questions.
    std::optional<Answer> Next(const Question& question);

    Gui::DialogResponder* previous_;
    std::deque<Answer> answers_;
    std::vector<Question> asked_;
    std::vector<std::string> opened_;
};

} // namespace TestSupport
