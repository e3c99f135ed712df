#include "tests/support/gui/ModalRun.h"

#include "framework/gui/Dialogseam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace TestSupport {
namespace {

// The platform's responder answers for the scope; the test's comes back after it.
class PlatformResponderScope {
public:
    PlatformResponderScope() : previous_(Gui::SetResponder(nullptr)) {}
    ~PlatformResponderScope() { Gui::SetResponder(previous_); }
    PlatformResponderScope(const PlatformResponderScope&) = delete;
    PlatformResponderScope& operator=(const PlatformResponderScope&) = delete;

private:
    Gui::DialogResponder* previous_;
};

void CloseModal(QWidget& widget)
{
    if (auto* dialog = qobject_cast<QDialog*>(&widget))
        dialog->reject();
    else
        widget.close();
}

// Looks for a modal widget every few milliseconds while the program's modal loops run. Each look
// schedules the next one first, so that an answer that opens a nested dialog is looked after too.
class ModalWatch {
public:
    ModalWatch(std::vector<ModalAnswer> answers, int timeoutMs)
        : answers_(answers.begin(), answers.end()), timeoutMs_(timeoutMs)
    {
        sinceLastAnswer_.start();
        Schedule();
    }

    ~ModalWatch()
    {
        for (const ModalAnswer& answer : answers_)
            ADD_FAILURE() << "no modal dialog '" << answer.title << "' showed";
    }

private:
    void Schedule()
    {
        QTimer::singleShot(10, &context_, [this] { Look(); });
    }

    bool TimedOut() const { return sinceLastAnswer_.elapsed() > timeoutMs_; }

    void Look()
    {
        Schedule();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal == answered_ && modal->isVisible()) {
            // Its answer has not closed it (yet).
            if (TimedOut()) {
                ADD_FAILURE() << "the modal widget '" << modal->windowTitle().toStdString()
                              << "' stayed open after its answer";
                answered_ = nullptr;
                CloseModal(*modal);
            }
            return;
        }
        if (!modal || !modal->isVisible()) {
            if (!answers_.empty() && TimedOut()) {
                ADD_FAILURE() << "no modal dialog '" << answers_.front().title << "' showed within " << timeoutMs_
                              << " ms";
                answers_.pop_front();
                sinceLastAnswer_.restart();
            }
            return;
        }
        const std::string title = modal->windowTitle().toStdString();
        if (answers_.empty()) {
            ADD_FAILURE() << "the modal widget '" << title << "' showed with no answer left";
            CloseModal(*modal);
            return;
        }
        const ModalAnswer answer = answers_.front();
        answers_.pop_front();
        if (!answer.title.empty()) {
            EXPECT_EQ(title, answer.title);
        }
        answered_ = modal;
        sinceLastAnswer_.restart();
        answer.act(*modal);
    }

    std::deque<ModalAnswer> answers_;
    int timeoutMs_;
    QElapsedTimer sinceLastAnswer_;
    QPointer<QWidget> answered_;
    QObject context_; // the looks still pending go with the watch
};

} // namespace

void RunModal(const std::function<void()>& open, std::vector<ModalAnswer> answers, int timeoutMs)
{
    PlatformResponderScope platform;
    ModalWatch watch(std::move(answers), timeoutMs);
    open();
}

void RunModalCases(const std::vector<ModalCase>& cases)
{
    for (const ModalCase& row : cases) {
        SCOPED_TRACE(row.name);
        RunModal(row.open, row.answers);
        if (row.check)
            row.check();
    }
}

ModalAnswer Accept(const std::string& title)
{
    return Act<QDialog>(title, [](QDialog& dialog) { dialog.accept(); });
}

ModalAnswer Reject(const std::string& title)
{
    return Act<QDialog>(title, [](QDialog& dialog) { dialog.reject(); });
}

ModalAnswer ChooseFile(const std::string& title, const std::string& path)
{
    return Act<QFileDialog>(title, [path](QFileDialog& dialog) {
        // Chosen (which clears the files selected in its list, which would win over a typed
        // name), typed into its name box (selectFile leaves a box that has the focus alone), then
        // the dialog's own accept (protected there), which checks the name as its button does.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "the file dialog has no name box";
            return;
        }
        dialog.selectFile(QString::fromStdString(path));
        name->setText(QString::fromStdString(path));
        static_cast<QDialog&>(dialog).accept();
    });
}

ModalAnswer Click(const std::string& title, const QString& button)
{
    return Act<QWidget>(title, [button](QWidget& widget) {
        for (QAbstractButton* candidate : widget.findChildren<QAbstractButton*>()) {
            if (candidate->isVisible() && (candidate->text() == button || candidate->objectName() == button)) {
                candidate->click();
                return;
            }
        }
        ADD_FAILURE() << "no button '" << button.toStdString() << "' in '" << widget.windowTitle().toStdString() << "'";
    });
}

ModalAnswer PressBoxButton(const std::string& title, QMessageBox::StandardButton button)
{
    return Act<QMessageBox>(title, [button](QMessageBox& box) {
        QAbstractButton* shown = box.button(button);
        if (!shown) {
            ADD_FAILURE() << "the box '" << box.text().toStdString() << "' has no such button";
            return;
        }
        shown->click();
    });
}

} // namespace TestSupport
