// Every modal dialog of the main window, opened by its own handler and closed through its real
// modal loop, as a user closes it.
#include "tests/workbench/MainFormFixture.h"

#include "framework/app/Updatedescriptor.h"
#include "framework/gui/DialogForm.h"
#include "framework/gui/Graphicsutils.h"
#include "tests/support/gui/ModalRun.h"
#include "workbench/Mainformcontrols.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace {

using TestSupport::Act;
using TestSupport::ChooseFile;
using TestSupport::Click;
using TestSupport::PressBoxButton;
using TestSupport::Reject;

// A handler that fails: the application object shows what it threw.
class FailingHandler : public QObject {
public:
    // Only the User event throws; every other event goes to QObject as usual.
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        throw std::runtime_error("Index out of range");
    }
};

class WorkbenchModalDialogs : public TestSupport::MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // A project named A and a recent-projects list naming it, which the Open Project row below
        // chooses.
        WriteProject("A");
        SetRecentProjects({"A"});
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        // The test's update site is removed after the base teardown, so the next test starts with
        // none.
        App::SetUpdateSite(nullptr);
    }

    static std::function<void()> Trigger(QMenu* menu, const QString& caption)
    {
        // Finds the menu item by its caption when the row runs, and triggers the first one that
        // matches.
        return [menu, caption] {
            for (QAction* action : menu->actions())
                if (action->text() == caption)
                    return action->trigger();
            // Reached only when no item has the caption, so a missing menu item fails the test
            // rather than skipping its dialog.
            ADD_FAILURE() << "no menu item " << caption.toStdString();
        };
    }
};

TEST_F(WorkbenchModalDialogs, EachRunsItsModalLoopAndClosesAsTheUserAnswers)
{
    // An update site where nothing listens.
    QTcpServer closed;
    // Listening on port 0 gets a free port; closing the server right away leaves that port with
    // nobody listening, so update checks fail to connect.
    closed.listen(QHostAddress::LocalHost);
    const std::string refusing = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    const App::update_site_struct site{refusing, refusing, 3000};
    App::SetUpdateSite(&site);

    TMain& window = Start();
    const std::string importFile = Root() + "/picks.txt";
    TestSupport::WriteFileBytes(importFile, "1001 12.5\r\n");
    const std::string exportFile = Root() + "/headers.csv";
    // Kept to show that rejecting the SEG-Y dialog leaves the file name as it was.
    const std::string segyFile = window.SEGYFile->text().toStdString();
    FailingHandler failing;

    // Each row names the dialog, opens it through its handler, answers it with the scripted steps
    // and then checks what the answer changed.
    const std::vector<TestSupport::ModalCase> rows = {
        {"Options", [&] { window.MainMenuToolsOptions->trigger(); }, {Click("Options", "OKBtn")}, {}},
        {"About", Trigger(window.MainMenuHelpMenu, "About"), {Click("", "OK")}, {}},
        {"Check For Updates without internet", Trigger(window.MainMenuHelpMenu, "Check For Updates"),
         {PressBoxButton("Information", QMessageBox::Ok)}, {}},
        {"New Project prompt",
         [&] { window.MainMenuFileNewProject->trigger(); },
         {Act<TDialog>("New Project",
                       [](TDialog& dialog) {
                           dialog.Edit1->setText("B");
                           dialog.OkButton->click();
                       })},
         [&] {
             EXPECT_EQ(window.ProjectName(), "B");
             EXPECT_TRUE(std::filesystem::exists(ProjectFile("B")));
         }},
        {"Save Project As", [&] { window.MainMenuFileSaveProjectAs->trigger(); },
         {ChooseFile("Save Project", ProjectFile("C"))},
         [&] {
             EXPECT_EQ(window.ProjectName(), "C");
             EXPECT_TRUE(std::filesystem::exists(ProjectFile("C")));
         }},
        {"Open Project", [&] { window.MainMenuFileOpenProject->trigger(); }, {ChooseFile("Open Project", ProjectFile("A"))},
         [&] { EXPECT_EQ(window.ProjectName(), "A"); }},
        {"SEG-Y file", [&] { window.BrowseSEGYFileBtnClick(); }, {Reject("Open SEG-Y File")},
         [&] { EXPECT_EQ(window.SEGYFile->text().toStdString(), segyFile); }},
        {"import file", [&] { window.BrowseImportFileBtnClick(); }, {ChooseFile("Open Import File", importFile)},
         [&] { EXPECT_EQ(window.ImportFile->text().toStdString(), importFile); }},
        {"export file", [&] { window.BrowseExportFileBtnClick(); }, {ChooseFile("Open Export File", exportFile)},
         [&] { EXPECT_EQ(window.ExportFile->text().toStdString(), exportFile); }},
        {"files to concatenate", [&] { window.ConcatenateV1Click(); }, {Reject("Select SEY-Y Files")}, {}},
        {"trace colour",
         [&] { window.SetupColourClick(window.TraceColour); },
         {Act<QColorDialog>("",
                            [](QColorDialog& dialog) {
                                // The colour goes in through ToQColor, and the check below reads
                                // the same value back from the swatch.
                                dialog.setCurrentColor(Gui::ToQColor(0x00123456));
                                dialog.accept();
                            })},
         [&] { EXPECT_EQ(window.TraceColour->Colour(), 0x00123456u); }},
        {"exception box of a failing handler",
         [&] {
             QEvent event(QEvent::User);
             // sendEvent delivers the event at once, so the exception goes through the application
             // object, which shows a box titled with the application's name.
             QCoreApplication::sendEvent(&failing, &event);
         },
         {PressBoxButton(QApplication::applicationDisplayName().toStdString(), QMessageBox::Ok)}, {}},
    };
    // Runs the rows one after another, each through its dialog's own modal loop.
    TestSupport::RunModalCases(rows);
}

} // namespace
