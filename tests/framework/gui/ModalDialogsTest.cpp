// Every modal dialog of the framework, opened by its own code and closed through its real modal
// loop, as a user closes it.
#include "framework/app/Updatedescriptor.h"
#include "framework/app/qt/WebUpdateForm.h"
#include "framework/app/qt/Webupdatemanager.h"
#include "framework/gui/About.h"
#include "framework/gui/ApplicationSettingsForm.h"
#include "framework/gui/ApplicationSettingsFrame.h"
#include "framework/gui/DialogForm.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/ListDialog.h"
#include "framework/gui/LogViewForm.h"
#include "framework/gui/LogViewFrame.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Messageboxes.h"
#include "framework/utils/Hooks.h"
#include "tests/framework/gui/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/ModalRun.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using TestSupport::Act;
using TestSupport::ChooseFile;
using TestSupport::Click;
using TestSupport::PressBoxButton;
using TestSupport::ReadFileBytes;

// The test prepares every input once and then passes a table of cases to RunModalCases. By their
// shape, each row holds a name, the code that opens a dialog, the steps that answer it, and a
// check that runs after the dialog has closed; the check is empty where nothing is left to
// inspect.
TEST(FrameworkModalDialogs, EachRunsItsModalLoopAndClosesAsTheUserAnswers)
{
    // The text file, the Save As target and the PDF all live in this one folder. Every path the
    // cases choose through a file dialog is therefore known in advance.
    TestSupport::TempDir folder;
    const std::string text = folder.File("notes.txt");
    const std::string saved = folder.File("saved.txt");
    const std::string pdf = folder.File("notes.pdf");
    // The file is written with CRLF line endings. The viewer's Save As case compares the saved
    // copy with this file byte for byte, so the copy must keep these endings.
    TestSupport::WriteFileBytes(text, "line one\r\nline two\r\n");
    // Four rows and the print step at the end share this one viewer, and the rows run in table
    // order. Save As, Open and Filter therefore each act on the state the previous row left.
    const auto view = std::make_unique<TLogView>(nullptr, true, false, true, text);
    // owner is declared before frame, so the unique_ptr destroys frame first, while owner still
    // exists.
    QWidget owner;
    const auto frame = std::make_unique<TLogViewFrame>(&owner, &owner, text, "Notes");

    // An update site that offers a newer version.
    TestSupport::LoopbackHttpServer server;
    // The ping route answers 200 with an empty body and no headers. This lets the reachability
    // probe pass before the descriptor is fetched.
    server.Route("/ping", TestSupport::LoopbackHttpServer::Response{200, {}, {}});
    // The descriptor offers version 2.06 with a digest of 64 'a' characters. No row downloads the
    // setup file, so the digest never has to match anything.
    server.Route("/media/software/quorvy/Quorvy.inf",
                 "[UPDATE]\r\nVersion=2.06\r\nWhatsNew=whatsnew.txt\r\nFile=quorvy-2.06-setup.tar.gz\r\nSHA256=" +
                     QByteArray(64, 'a') + "\r\n");
    server.Route("/media/software/quorvy/whatsnew.txt", "Version: 2.06\r\nFaster plots\r\n");
    // The site holds the server root, the probe address and 3000, which the other test's UseSite
    // names as the timeout in milliseconds.
    const App::update_site_struct site{server.Url().toStdString(), server.Url("/ping").toStdString(), 3000};
    // site is a local variable, so the update site is set back to nullptr once the cases have run
    // and before site leaves scope.
    App::SetUpdateSite(&site);

    // The rows capture these by reference. The opening code writes them, and the check reads them
    // only after the modal loop has returned.
    int result = 0;
    DialogResult answer;
    std::uint32_t colour = 0;
    std::string path;
    const std::vector<TestSupport::ModalCase> rows = {
        {"message box of the engine: Yes", [&] { result = ShowWarning("Overwrite existing file?", 4); },
         {PressBoxButton("Warning", QMessageBox::Yes)}, [&] { EXPECT_EQ(result, 6); }},
        {"message box closed by its close box is Cancel", [&] { result = ShowInformation("Done.", 0); },
         {Act<QMessageBox>("Information", [](QMessageBox& box) { box.close(); })}, [&] { EXPECT_EQ(result, 2); }},
        {"exception box", [] { Gui::ShowExceptionBox("Index out of range"); },
         {PressBoxButton(QApplication::applicationDisplayName().toStdString(), QMessageBox::Ok)}, {}},
        {"prompt: OK",
         [&] { answer = PromptForText(nullptr, "New Project", "Project File Name:", ""); },
         {Act<TDialog>("New Project",
                       [](TDialog& dialog) {
                           dialog.Edit1->setText("Line 7");
                           dialog.OkButton->click();
                       })},
         [&] {
             EXPECT_TRUE(answer.ok);
             EXPECT_EQ(answer.text1, "Line 7");
         }},
        {"prompt: its browse button's file dialog, then OK",
         [&] {
             // The caption becomes the window title that the three steps look for: the browse
             // button, then the file dialog with an empty title, then OK.
             DialogParms parms;
             parms.caption = "Import";
             // text1 is expected to hold the full path chosen in the file dialog.
             answer = ShowDialog(nullptr, 1, parms);
         },
         {Click("Import", "OpenFileButton1"), ChooseFile("", text), Click("Import", "OkButton")},
         [&] {
             EXPECT_TRUE(answer.ok);
             EXPECT_EQ(answer.text1, text);
         }},
        {"list",
         [&] {
             // The list is filled before ShowModal. ChosenIndex is read only after the loop
             // returns, and the step picks row 1, so result becomes 1.
             TListDialog list(nullptr);
             list.setWindowTitle("Comparison Plot");
             list.ListBox->addItems({"Plot 1", "Plot 2"});
             list.ShowModal();
             result = list.ChosenIndex;
         },
         {Act<TListDialog>("Comparison Plot",
                           [](TListDialog& list) {
                               list.ListBox->setCurrentRow(1);
                               list.OKBtn->click();
                           })},
         [&] { EXPECT_EQ(result, 1); }},
        {"About box: Escape closes it", [] { ShowAboutBox("About Trazel", App::AboutInfo()); },
         {TestSupport::Reject("About Trazel")}, {}},
        {"options: the folder dialog, then OK",
         [&] {
             // The form starts from the current application settings. The steps open the folder
             // dialog, pick folder.Path() and press OK, so Accepted is true and databasesPath is
             // that folder.
             Gui::TApplicationSettingsForm form(nullptr, App::ApplicationSettings());
             form.ShowModal();
             EXPECT_TRUE(form.Accepted());
             path = form.GetSettings().databasesPath;
         },
         {Click("Options", "BrowseDatabasesFolder"), ChooseFile("Select Databases Folder", folder.Path()),
          Click("Options", "OKBtn")},
         [&] { EXPECT_EQ(path, folder.Path()); }},
        {"colour",
         [&] { EXPECT_TRUE(Gui::ChooseColour(nullptr, colour)); },
         {Act<QColorDialog>("",
                            [](QColorDialog& dialog) {
                                // The value goes into the dialog through ToQColor, and the check
                                // expects ChooseColour to write back the same 0x00FF8040, so the
                                // conversion must round-trip unchanged.
                                dialog.setCurrentColor(Gui::ToQColor(0x00FF8040));
                                dialog.accept();
                            })},
         [&] { EXPECT_EQ(colour, 0x00FF8040u); }},
        {"text viewer: Save As", [&] { EXPECT_TRUE(view->SaveAs()); }, {ChooseFile("Save File", saved)},
         [&] { EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(text)); }},
        {"text viewer: Open", [&] { view->PopupMenuOpenClick(); }, {ChooseFile("Open File", text)},
         [&] { EXPECT_EQ(view->FileName(), text); }},
        {"text viewer: the filter's prompt, cancelled", [&] { view->PopupMenuFilterClick(); },
         {Click("Filter", "CancelButton")}, [&] { EXPECT_FALSE(view->Filtered()); }},
        {"text frame: Save As", [&] { EXPECT_TRUE(frame->SaveAs()); }, {ChooseFile("Save File", folder.File("frame.txt"))},
         [&] { EXPECT_TRUE(std::filesystem::exists(folder.File("frame.txt"))); }},
        {"update check: the offer's Yes, then the update window's Close",
         [] { App::WebUpdateManager("Quorvy").ManualCheck(); },
         {PressBoxButton("Information", QMessageBox::Yes),
          Act<TWebUpdateForm>("Drovane Web Update", [](TWebUpdateForm& window) { window.CloseButton->click(); })},
         {}},
    };
    // Each row runs in turn, with its steps answering the dialogs its code opens.
    TestSupport::RunModalCases(rows);
    // This is the reset the site pointer needs before the local site goes out of scope.
    App::SetUpdateSite(nullptr);

    // Where no printer is installed, printing asks for a PDF file.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // This step runs only on a machine with no default printer. The file dialog then asks
        // where to put the PDF.
        TestSupport::RunModal([&] { view->PopupMenuPrintClick(); }, {ChooseFile("Print to PDF", pdf)});
        // rfind with a start position of 0 matches only at offset 0, so this checks that the file
        // begins with "%PDF".
        EXPECT_EQ(ReadFileBytes(pdf).rfind("%PDF", 0), 0u);
    }
}

} // namespace
