/*
 * Answers the program's dialogs from a queue of scripted answers and records every question asked.
 * The constructor takes the place of the current responder and routes the engine's message-box and
 * ShellOpen hooks through whichever responder is in place. Each builder method appends one Answer.
 * Each question the program asks goes through Next, which pops the front answer only when its kind
 * matches. The destructor puts the previous responder back and fails the test for each answer
 * still left.
 */
#include "tests/support/gui/DialogScript.h"

#include "framework/gui/DialogForm.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/ListDialog.h"
#include "framework/utils/Hooks.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace TestSupport {
namespace {

// Names a kind for failure messages; Dialog and any other value read "dialog".
const char* KindName(DialogScript::Kind kind)
{
    switch (kind) {
    case DialogScript::Kind::Box:
        return "message box";
    case DialogScript::Kind::Exception:
        return "exception box";
    case DialogScript::Kind::File:
        return "file dialog";
    case DialogScript::Kind::Dialog:
        break;
    }
    return "dialog";
}

// The engine's boxes and ShellOpen go to whichever script is in place.
void RouteEngineHooks()
{
    // Gui::Responder() is looked up on each call, so boxes reach whichever script or responder is
    // in place at that moment. ShellOpen reports 0 when that responder is not a DialogScript.
    Utils::SetMessageBoxHook([](const std::string& text, int kind, int buttons) {
        return Gui::Responder().MessageBox(text, kind, buttons);
    });
    Utils::SetShellOpenHook([](const std::string& file, const std::string&) {
        auto* script = dynamic_cast<DialogScript*>(&Gui::Responder());
        return script ? script->RecordOpen(file) : 0;
    });
}

// Wraps an answer for one dialog class. When the program shows a dialog of another class, the test
// fails and Rejected is returned, so the program takes its cancel path.
template <typename Specific>
std::function<int(QDialog&)> For(std::function<int(Specific&)> answer)
{
    return [answer](QDialog& dialog) {
        auto* specific = qobject_cast<Specific*>(&dialog);
        if (!specific) {
            ADD_FAILURE() << "the script expected a " << Specific::staticMetaObject.className()
                          << ", the program showed a " << dialog.metaObject()->className() << " '"
                          << dialog.windowTitle().toStdString() << "'";
            return static_cast<int>(QDialog::Rejected);
        }
        return answer(*specific);
    };
}

} // namespace

Gui::FileDialogAnswer DialogScript::Accepted(const std::vector<std::string>& paths, const std::string& nameFilter)
{
    Gui::FileDialogAnswer answer;
    answer.accepted = true;
    for (const std::string& path : paths)
        answer.files << QString::fromStdString(path);
    answer.nameFilter = QString::fromStdString(nameFilter);
    return answer;
}

DialogScript::DialogScript() : previous_(Gui::SetResponder(this))
{
    RouteEngineHooks();
}

// The hooks are cleared only when no responder was in place before; otherwise they keep routing to
// the restored one.
DialogScript::~DialogScript()
{
    Gui::SetResponder(previous_);
    if (!previous_) {
        Utils::SetMessageBoxHook(nullptr);
        Utils::SetShellOpenHook(nullptr);
    }
    for (const Answer& answer : answers_)
        ADD_FAILURE() << "the program never asked for the scripted " << KindName(answer.kind) << " '"
                      << answer.expectedText << "'";
}

DialogScript& DialogScript::Box(int result, const std::string& expectedText)
{
    Answer answer(Kind::Box, expectedText);
    // Without this, the result stays at its default of 2, which is Cancel.
    answer.boxResult = result;
    answers_.push_back(answer);
    return *this;
}

DialogScript& DialogScript::Exception(const std::string& expectedMessage)
{
    answers_.push_back(Answer(Kind::Exception, expectedMessage));
    return *this;
}

DialogScript& DialogScript::Prompt(const std::string& text, bool ok)
{
    return Prompt([text, ok](TDialog& dialog) {
        // The returned result is whatever the button's click left on the dialog.
        dialog.Edit1->setText(QString::fromStdString(text));
        (ok ? dialog.OkButton : dialog.CancelButton)->click();
        return dialog.result();
    });
}

DialogScript& DialogScript::Prompt(std::function<int(TDialog&)> answer)
{
    return Dialog(For<TDialog>(std::move(answer)));
}

DialogScript& DialogScript::List(int index)
{
    return List([index](TListDialog& dialog) {
        // Any negative index cancels, not only -1.
        if (index < 0) {
            dialog.CancelBtn->click();
        } else {
            dialog.ListBox->setCurrentRow(index);
            dialog.OKBtn->click();
        }
        return dialog.result();
    });
}

DialogScript& DialogScript::List(std::function<int(TListDialog&)> answer)
{
    return Dialog(For<TListDialog>(std::move(answer)));
}

DialogScript& DialogScript::File(const std::string& path, const std::string& nameFilter)
{
    // A single path becomes a one-entry list, with the given name filter.
    return File([path, nameFilter](QFileDialog&) { return Accepted({path}, nameFilter); });
}

DialogScript& DialogScript::Files(const std::vector<std::string>& paths)
{
    return File([paths](QFileDialog&) { return Accepted(paths); });
}

DialogScript& DialogScript::CancelFile()
{
    // A default answer is what the script uses to mean the dialog was cancelled.
    return File([](QFileDialog&) { return Gui::FileDialogAnswer{}; });
}

DialogScript& DialogScript::File(std::function<Gui::FileDialogAnswer(QFileDialog&)> answer)
{
    Answer entry(Kind::File);
    entry.file = std::move(answer);
    answers_.push_back(entry);
    return *this;
}

DialogScript& DialogScript::Colour(std::uint32_t colour)
{
    return Dialog(For<QColorDialog>(std::function<int(QColorDialog&)>([colour](QColorDialog& dialog) {
        // The colour arrives as 0x00BBGGRR and is turned into a QColor before the dialog is
        // accepted.
        dialog.setCurrentColor(Gui::ToQColor(colour));
        dialog.accept();
        return dialog.result();
    })));
}

DialogScript& DialogScript::CancelColour()
{
    return Dialog(For<QColorDialog>(std::function<int(QColorDialog&)>([](QColorDialog& dialog) {
        dialog.reject();
        return dialog.result();
    })));
}

DialogScript& DialogScript::Dialog(std::function<int(QDialog&)> answer)
{
    Answer entry(Kind::Dialog);
    entry.dialog = std::move(answer);
    answers_.push_back(entry);
    return *this;
}

std::vector<std::string> DialogScript::BoxTexts() const
{
    std::vector<std::string> texts;
    // Only questions of kind Box are kept, in the order they were asked.
    for (const Question& question : asked_)
        if (question.kind == Kind::Box)
            texts.push_back(question.text);
    return texts;
}

int DialogScript::RecordOpen(const std::string& file)
{
    opened_.push_back(file);
    // The returned value is fixed and nonzero; the hook gives 0 only when no script is in place.
    return 42;
}

std::optional<DialogScript::Answer> DialogScript::Next(const Question& question)
{
    // The question is recorded before any check, so Asked() also holds unscripted and mismatched
    // questions.
    asked_.push_back(question);
    if (answers_.empty()) {
        ADD_FAILURE() << "the program asked an unscripted " << KindName(question.kind) << " '"
                      << question.text << "'";
        return std::nullopt;
    }
    // A mismatch leaves the answer queued. For a script of Box then Prompt, a Prompt shown first
    // fails the test, and the Box answer is still waiting for the next question.
    if (answers_.front().kind != question.kind) {
        ADD_FAILURE() << "the script expected a " << KindName(answers_.front().kind) << ", the program asked a "
                      << KindName(question.kind) << " '" << question.text << "'";
        return std::nullopt;
    }
    // The answer is copied and popped before the caller runs it, so a nested dialog it opens takes
    // the following answer.
    Answer answer = answers_.front();
    answers_.pop_front();
    // An empty expected text accepts any message or title.
    if (!answer.expectedText.empty()) {
        EXPECT_EQ(question.text, answer.expectedText) << "in a " << KindName(question.kind);
    }
    return answer;
}

int DialogScript::MessageBox(const std::string& text, int kind, int buttons)
{
    const std::optional<Answer> answer = Next({Kind::Box, text, kind, buttons});
    // With no usable answer the box gets 2, which is Cancel, the same as Answer's default.
    return answer ? answer->boxResult : 2;
}

void DialogScript::ExceptionBox(const std::string& message)
{
    // Only recorded and matched against the script; an exception box has no result.
    Next({Kind::Exception, message});
}

Gui::FileDialogAnswer DialogScript::File(QFileDialog& dialog)
{
    // For a file dialog, the question's text is the dialog's window title.
    const std::optional<Answer> answer = Next({Kind::File, dialog.windowTitle().toStdString()});
    return answer ? answer->file(dialog) : Gui::FileDialogAnswer{};
}

int DialogScript::Modal(QDialog& dialog)
{
    const std::optional<Answer> answer = Next({Kind::Dialog, dialog.windowTitle().toStdString()});
    return answer ? answer->dialog(dialog) : static_cast<int>(QDialog::Rejected);
}

} // namespace TestSupport
