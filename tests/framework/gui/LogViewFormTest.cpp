// The text viewer window.
#include "framework/gui/DialogForm.h"
#include "framework/gui/FindReplaceDialog.h"
#include "framework/gui/LogViewForm.h"
#include "framework/gui/Printing.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

using TestSupport::DialogScript;
using TestSupport::ReadFileBytes;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

// Flushes only the pending deleteLater requests, so a test can check whether a view freed itself
// without running a full event loop.
void ProcessDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString Text(const TLogView& view)
{
    return view.MainLog->toPlainText();
}

// Sets the anchor at start and then moves to end with KeepAnchor, so the selection covers [start,
// end) and the cursor ends at end.
void Select(TLogView& view, int start, int end)
{
    QTextCursor cursor = view.MainLog->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view.MainLog->setTextCursor(cursor);
}

// Appends at the very end as typing would, which marks the document modified; tests use it
// wherever closing or saving must see edits.
void Type(TLogView& view, const QString& text)
{
    view.MainLog->moveCursor(QTextCursor::End);
    view.MainLog->insertPlainText(text);
}

// Counts close notices. It lives on the stack, so a test that keeps the view alive past it
// detaches it first.
class CloseCounter : public TLogViewObserver {
public:
    void OnLogViewClosed() override { ++closed; }
    int closed = 0;
};

// A view of a file in a fresh folder, built as the Import page builds it (asking to save).
struct ViewedFile {
    // folder is declared before path, so it is built before path is made from it; reordering the
    // fields would call File on an unbuilt TempDir. The default text ends each line with CRLF,
    // which loads as plain newlines.
    explicit ViewedFile(const std::string& text = "line one\r\nline two\r\nthird LINE\r\n", bool askToSave = true)
        : path(folder.File("picks.csv"))
    {
        WriteFileBytes(path, text);
        view = new TLogView(nullptr, true, askToSave, true, path);
    }
    // The view is deleted in the body, before the fields go, so the window is gone before the
    // temporary folder is removed; if the view already freed itself the QPointer is null and
    // deleting null does nothing.
    ~ViewedFile()
    {
        delete view.data();
        ProcessDeferredDeletes();
    }

    TempDir folder;
    std::string path;
    // A QPointer turns null when the view deletes itself after close, which the closing tests
    // check.
    QPointer<TLogView> view;
};

TEST(TLogView, IsBuiltAsAnEmptyWindow)
{
    TLogView view(nullptr);
    EXPECT_EQ(view.windowTitle(), "LogView");
    EXPECT_TRUE(view.isWindow());
    EXPECT_EQ(view.size(), QSize(752, 308));
    QStringList items;
    // Separators are listed as "-", so the expected list fixes both the order and the grouping of
    // the items.
    for (const QAction* action : view.PopupMenu->actions())
        items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, (QStringList{"Previous", "Next", "-", "Find", "Replace", "Filter", "-", "Select All", "Copy",
                                  "Paste", "-", "Print", "Save As", "Open", "-", "Close"}));
    // Previous and Next are in the menu but start hidden.
    EXPECT_FALSE(view.PopupMenuPrevious->isVisible());
    EXPECT_FALSE(view.PopupMenuNext->isVisible());
    // isVisibleTo judges the panels against the view itself, which is never shown here, so plain
    // isVisible would be false anyway.
    EXPECT_FALSE(view.HeaderPanel->isVisibleTo(&view));
    EXPECT_FALSE(view.FooterPanel->isVisibleTo(&view));
    EXPECT_EQ(view.MainLog->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(Text(view).isEmpty());
}

TEST(TLogView, LoadsItsFileAndReportsAMissingOne)
{
    // The byte after "caf" is not valid UTF-8 on its own, yet the file loads as café; the CRLF
    // becomes one newline, and loading leaves the document unmodified.
    ViewedFile file("caf\xE9\r\n");
    EXPECT_EQ(Text(*file.view), QString::fromUtf8("café\n"));
    EXPECT_EQ(file.view->windowTitle().toStdString(), file.path);
    EXPECT_FALSE(file.view->MainLog->document()->isModified());

    // The script answers the box; the constructor still finishes, with empty text.
    DialogScript script;
    script.Box(1, "Unable to find file: " + file.folder.File("gone.txt"));
    TLogView missing(nullptr, true, false, true, file.folder.File("gone.txt"));
    EXPECT_TRUE(Text(missing).isEmpty());
    EXPECT_EQ(script.Asked().at(0).boxKind, 2);
}

TEST(TLogView, ShowFileReplacesTheFirstOccurrenceOfTheOldNameInTheCaption)
{
    TempDir folder;
    const std::string a = folder.File("a.csv");
    const std::string b = folder.File("b.csv");
    WriteFileBytes(a, "A\r\n");
    WriteFileBytes(b, "B\r\n");

    // As the export opens its files: the caption is set first, then the file shown.
    TLogView view(nullptr);
    view.setWindowTitle("exported");
    view.ShowFile(a);
    // The caption holds no file name, so ShowFile leaves it as it was set.
    EXPECT_EQ(view.windowTitle(), "exported");
    EXPECT_EQ(view.FileName(), a);
    EXPECT_EQ(Text(view), "A\n");

    // With a in the caption twice, only the first is swapped: "a | a" becomes "b | a".
    view.setWindowTitle(QString::fromStdString(a + " | " + a));
    view.ShowFile(b);
    EXPECT_EQ(view.windowTitle().toStdString(), b + " | " + a);
    EXPECT_EQ(view.FileFolder(), folder.Path());
    EXPECT_EQ(Text(view), "B\n");

    view.ShowFile(folder.File("none.csv")); // a missing file changes nothing
    EXPECT_EQ(view.FileName(), b);
    EXPECT_EQ(Text(view), "B\n");
}

TEST(TLogView, ShowFileOfAnUnreadableFileSaysSo)
{
    // Root ignores file permissions, so the open would succeed and the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDir folder;
    const std::string locked = folder.File("locked.txt");
    WriteFileBytes(locked, "secret");
    // With only write permission for the owner, a normal user cannot read the file.
    QFile::setPermissions(QString::fromStdString(locked), QFileDevice::WriteOwner);
    TLogView view(nullptr);
    DialogScript script;
    script.Box(1, "Unable to open file:\n\n" + locked);
    view.ShowFile(locked);
    // The failed open leaves the view with no file name.
    EXPECT_TRUE(view.FileName().empty());
}

TEST(TLogView, ClosingAsksOnlyWhenItShould)
{
    {
        // askToSave is false here, so even edited text closes without a box.
        ViewedFile file("x\r\n", false);
        Type(*file.view, "edited");
        CloseCounter observer;
        file.view->AddObserver(&observer);
        EXPECT_TRUE(file.view->close()); // ask-to-save off: no question
        EXPECT_EQ(observer.closed, 1);
        ProcessDeferredDeletes();
        EXPECT_TRUE(file.view.isNull()); // it freed itself
    }
    ViewedFile file("x\r\n");
    file.view->close(); // unmodified: no question
    ProcessDeferredDeletes();
    EXPECT_TRUE(file.view.isNull());

    ViewedFile edited("x\r\n");
    Type(*edited.view, "y");
    DialogScript script;
    // Answers are used in queue order: Cancel (2) for the first close and No (7) for the second,
    // as the comments on those closes say.
    script.Box(2, "Save changes?").Box(7, "Save changes?");
    EXPECT_FALSE(edited.view->close());
    ProcessDeferredDeletes();
    ASSERT_FALSE(edited.view.isNull()); // Cancel keeps it
    // Asked records each box the view raised, with its kind and button set.
    EXPECT_EQ(script.Asked().at(0).boxKind, 1);
    EXPECT_EQ(script.Asked().at(0).buttons, 3);
    EXPECT_TRUE(edited.view->close()); // No closes without saving
    // No leaves the file on disk as it was.
    EXPECT_EQ(ReadFileBytes(edited.path), "x\r\n");
}

TEST(TLogView, SaveOnCloseWritesTheTextWithCrLf)
{
    ViewedFile file("x\r\n");
    // Each newline is written as CRLF and nothing is added after the last line: "x\n" plus "y\nz"
    // is saved as "x\r\ny\r\nz".
    Type(*file.view, "y\nz");
    DialogScript script;
    // Yes (6) makes close save before it closes.
    script.Box(6, "Save changes?");
    EXPECT_TRUE(file.view->close());
    EXPECT_EQ(ReadFileBytes(file.path), "x\r\ny\r\nz");
}

TEST(TLogView, AViewThatIsNotClosableHides)
{
    ViewedFile file;
    CloseCounter observer;
    file.view->AddObserver(&observer);
    // A view that is not closable hides instead: close returns false, observers are still told,
    // and the view is not deleted.
    file.view->SetClosable(false);
    file.view->show();
    EXPECT_FALSE(file.view->close());
    EXPECT_FALSE(file.view->isVisible());
    EXPECT_EQ(observer.closed, 1);
    // The observer dies before ViewedFile deletes the view, so it is detached here.
    file.view->RemoveObserver(&observer);
    ProcessDeferredDeletes();
    EXPECT_FALSE(file.view.isNull());
}

TEST(TLogView, SaveAsPicksTheTypeByExtensionAndReplacesTheTypedOne)
{
    ViewedFile file;
    DialogScript script;
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save File");
        EXPECT_EQ(dialog.selectedNameFilter(), "Text Files (*.txt)"); // "csv" is no type: the first stays
        EXPECT_EQ(dialog.defaultSuffix(), "txt");
        // The dialog does not confirm overwrites; the view asks that question with its own box, as
        // RefusedOverwriteKeepsTheViewOnItsFile shows.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), file.folder.Path());
        // copy.csv is typed under the Text filter; the filter's extension replaces the typed one,
        // giving copy.txt, which becomes the view's file and caption.
        return DialogScript::Accepted({file.folder.File("copy.csv")});
    });
    ASSERT_TRUE(file.view->SaveAs());
    const std::string written = file.folder.File("copy.txt");
    EXPECT_EQ(ReadFileBytes(written), "line one\r\nline two\r\nthird LINE\r\n");
    EXPECT_EQ(file.view->FileName(), written);
    EXPECT_EQ(file.view->windowTitle().toStdString(), written);

    // All Files keeps the name as typed.
    script.File(file.folder.File("copy.dat"), "All Files (*)");
    ASSERT_TRUE(file.view->SaveAs());
    EXPECT_EQ(file.view->FileName(), file.folder.File("copy.dat"));
}

TEST(TLogView, SaveAsRtfWritesRtfAndTheViewStaysPlain)
{
    ViewedFile file("a{b}\r\n");
    DialogScript script;
    script.File(file.folder.File("notes.rtf"), "Rich Text Files (*.rtf)");
    ASSERT_TRUE(file.view->SaveAs());
    const std::string rtf = ReadFileBytes(file.folder.File("notes.rtf"));
    // rfind at position 0 checks that the file starts with the RTF header; the braces of a{b} are
    // escaped and the line ends with \par.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("a\\{b\\}\\par"), std::string::npos);
    // The next type is chosen from the name: the dialog starts with RTF.
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedNameFilter(), "Rich Text Files (*.rtf)");
        return Gui::FileDialogAnswer{};
    });
    EXPECT_FALSE(file.view->SaveAs());
    // Save writes in the view's own mode, plain text.
    Type(*file.view, "more");
    // Save writes plain text with CRLF even under the .rtf name, since the view itself stays
    // plain.
    ASSERT_TRUE(file.view->Save());
    EXPECT_EQ(ReadFileBytes(file.folder.File("notes.rtf")), "a{b}\r\nmore");
}

TEST(TLogView, RefusedOverwriteKeepsTheViewOnItsFile)
{
    ViewedFile file;
    const std::string other = file.folder.File("other.txt");
    WriteFileBytes(other, "keep me");
    Type(*file.view, "edit");
    DialogScript script;
    // No (7) to the view's own overwrite question makes SaveAs return false without writing.
    script.File(other).Box(7, other + "\n\nOverwrite existing file?");
    EXPECT_FALSE(file.view->SaveAs());
    EXPECT_EQ(script.Asked().at(1).boxKind, 1);
    EXPECT_EQ(script.Asked().at(1).buttons, 4);
    EXPECT_EQ(ReadFileBytes(other), "keep me");
    // The refused name is not adopted: the view keeps its path and its edits stay marked.
    EXPECT_EQ(file.view->FileName(), file.path);
    EXPECT_TRUE(file.view->MainLog->document()->isModified());

    // A later save goes to the view's own file, never to the refused one.
    ASSERT_TRUE(file.view->Save());
    EXPECT_EQ(ReadFileBytes(other), "keep me");
    EXPECT_EQ(ReadFileBytes(file.path), "line one\r\nline two\r\nthird LINE\r\nedit");

    // Yes (6) this time lets Save As overwrite other with the view's text.
    script.File(other).Box(6);
    ASSERT_TRUE(file.view->SaveAs());
    EXPECT_EQ(ReadFileBytes(other), "line one\r\nline two\r\nthird LINE\r\nedit");
}

TEST(TLogView, AFailedWriteKeepsTheModifiedMark)
{
    ViewedFile file;
    Type(*file.view, "edit");
    // The subfolder does not exist, so the write cannot succeed.
    const std::string nowhere = file.folder.File("missing/out.txt");
    DialogScript script;
    script.File(nowhere).Box(1);
    EXPECT_FALSE(file.view->SaveAs());
    // Only the start of the error text is fixed; the box goes on after the path.
    EXPECT_EQ(script.BoxTexts().at(0).rfind("Unable to save file:\n\n    " + nowhere + "\n\n", 0), 0u);
    EXPECT_TRUE(file.view->MainLog->document()->isModified());
    EXPECT_EQ(file.view->FileName(), file.path);

    // Save falls back to Save As when its write fails; cancelling it keeps the edits and the window.
    std::filesystem::remove(file.path);
    std::filesystem::create_directory(file.path); // the file's place is taken by a folder
    // Queue order: the first cancelled file dialog answers Save's fallback; then close asks, Yes
    // starts a save that fails again, and its Save As dialog is cancelled too.
    script.CancelFile();
    script.Box(6, "Save changes?").CancelFile();
    EXPECT_FALSE(file.view->Save());
    // close returns false because the save it started did not succeed, so the window and its edits
    // stay.
    EXPECT_FALSE(file.view->close());
    EXPECT_TRUE(file.view->MainLog->document()->isModified());
}

TEST(TLogView, OpenLoadsAnotherFileAndSavingThenGoesThere)
{
    ViewedFile file;
    const std::string b = file.folder.File("b.txt");
    WriteFileBytes(b, "bee\r\n");
    DialogScript script;
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open File");
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), file.folder.Path());
        return DialogScript::Accepted({b});
    });
    // The open dialog starts in the current file's folder; the chosen file replaces the text, the
    // caption and the save target, and the document starts unmodified.
    file.view->PopupMenuOpenClick();
    EXPECT_EQ(Text(*file.view), "bee\n");
    EXPECT_EQ(file.view->windowTitle().toStdString(), b);
    EXPECT_FALSE(file.view->MainLog->document()->isModified());

    Type(*file.view, "hive");
    script.Box(6, "Save changes?");
    EXPECT_TRUE(file.view->close());
    // The save on close goes to b; the first file keeps its content.
    EXPECT_EQ(ReadFileBytes(b), "bee\r\nhive");
    EXPECT_EQ(ReadFileBytes(file.path), "line one\r\nline two\r\nthird LINE\r\n");
}

TEST(TLogView, OpenAsksBeforeDroppingEditsAndReportsUnreadableFiles)
{
    ViewedFile file;
    Type(*file.view, "edit");
    DialogScript script;
    script.Box(2, "Save changes?");
    file.view->PopupMenuOpenClick(); // Cancel: no dialog, nothing changes
    EXPECT_TRUE(Text(*file.view).endsWith("edit"));

    const std::string gone = file.folder.File("gone.txt");
    // Queue: No (7) to dropping the edits, then the missing file is chosen, then its error box;
    // text and file name stay.
    script.Box(7, "Save changes?").File(gone).Box(1, "Unable to open file:\n\n" + gone);
    file.view->PopupMenuOpenClick();
    EXPECT_TRUE(Text(*file.view).endsWith("edit"));
    EXPECT_EQ(file.view->FileName(), file.path);
}

TEST(TLogView, FilterKeepsMatchingLinesAndCancelBringsTheTextBack)
{
    ViewedFile file;
    const QString original = Text(*file.view);
    DialogScript script;
    // Prompt answers the phrase with OK; matching ignores case by default, so all three lines
    // match.
    script.Prompt("line");
    file.view->PopupMenuFilterClick();
    // The empty piece after the final newline is not kept, so the filtered text has no trailing
    // newline.
    EXPECT_EQ(Text(*file.view), "line one\nline two\nthird LINE");
    EXPECT_TRUE(file.view->Filtered());
    // The unfiltered text waits in this backup file while the filter is on; filtering does not
    // mark the document modified and the text is shown again afterwards.
    const QString backup = file.view->FilterBackupPath();
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_FALSE(file.view->MainLog->document()->isModified());
    EXPECT_FALSE(file.view->MainLog->isHidden());

    // A second filter works on the already filtered text, here with case matching on, leaving only
    // "third LINE".
    script.Prompt([](TDialog& dialog) {
        dialog.Edit1->setText("LINE");
        dialog.CheckBox->setChecked(true); // case sensitive
        dialog.OkButton->click();
        return dialog.result();
    });
    file.view->PopupMenuFilterClick();
    EXPECT_EQ(Text(*file.view), "third LINE");

    // Cancel reloads the text from the backup, deletes the backup and puts the cursor at the
    // start.
    script.Prompt("", false); // Cancel removes the filter
    file.view->PopupMenuFilterClick();
    EXPECT_EQ(Text(*file.view), original);
    EXPECT_FALSE(file.view->Filtered());
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(file.view->MainLog->textCursor().position(), 0);

    // An empty phrase keeps no line; filtering alone never makes closing ask.
    script.Prompt("   ");
    file.view->PopupMenuFilterClick();
    EXPECT_TRUE(Text(*file.view).isEmpty());
    EXPECT_TRUE(file.view->close());
}

TEST(TLogView, AFilterEndsWhenAnotherFileIsOpened)
{
    ViewedFile file;
    const std::string b = file.folder.File("b.txt");
    WriteFileBytes(b, "bee\r\n");
    DialogScript script;
    script.Prompt("two").File(b);
    file.view->PopupMenuFilterClick();
    const QString backup = file.view->FilterBackupPath();
    file.view->PopupMenuOpenClick();
    // Opening another file ends the filter and deletes its backup.
    EXPECT_FALSE(file.view->Filtered());
    EXPECT_FALSE(QFile::exists(backup));
    // Removing the filter now cannot bring the first file's text into the second one.
    script.Prompt("", false);
    file.view->PopupMenuFilterClick();
    EXPECT_EQ(Text(*file.view), "bee\n");
}

TEST(TLogView, EscapeStopsARunningFilter)
{
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << "keep " + QString::number(i);
    ViewedFile file(lines.join("\r\n").toStdString());
    DialogScript script;
    script.Prompt([&](TDialog& dialog) {
        dialog.Edit1->setText("keep");
        // The Escape release is posted, not sent, so it waits in the queue and reaches the view
        // only once the running filter processes events, before the first of the 500 lines is
        // kept.
        QCoreApplication::postEvent(file.view, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        dialog.OkButton->click();
        return dialog.result();
    });
    file.view->PopupMenuFilterClick();
    EXPECT_TRUE(Text(*file.view).isEmpty()); // stopped before the first line
    // A stopped filter still counts as on, so cancelling it brings back all 500 lines from the
    // backup.
    EXPECT_TRUE(file.view->Filtered());
    script.Prompt("", false);
    file.view->PopupMenuFilterClick();
    // The source had no final CRLF, so the restored text is the lines joined by single newlines.
    EXPECT_EQ(Text(*file.view), lines.join("\n"));
}

// "Please wait" lies under the text: it shows only while a filter has the text hidden.
TEST(TLogView, PleaseWaitShowsOnlyWhileTheTextIsHidden)
{
    ViewedFile file;
    file.view->show();
    // The label is the panel's only QLabel; childAt its centre tells which widget covers it.
    const QList<QLabel*> labels = file.view->MainPanel->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    const QLabel* wait = labels.front();
    EXPECT_EQ(wait->text(), "Please wait");
    const auto shownAtItsPlace = [&] { return file.view->MainPanel->childAt(wait->geometry().center()); };
    EXPECT_TRUE(file.view->MainLog->isAncestorOf(shownAtItsPlace()));

    DialogScript script;
    const QWidget* duringFilter = nullptr;
    script.Prompt([&](TDialog& dialog) {
        dialog.Edit1->setText("line");
        // The zero timer fires only while the filter runs the event loop, recording what covers
        // the label at that moment.
        QTimer::singleShot(0, file.view, [&] { duringFilter = shownAtItsPlace(); });
        dialog.OkButton->click();
        return dialog.result();
    });
    file.view->PopupMenuFilterClick();
    EXPECT_EQ(duringFilter, wait);
    // After filtering, the text covers the label again.
    EXPECT_TRUE(file.view->MainLog->isAncestorOf(shownAtItsPlace()));
}

TEST(TLogView, FindsDownAndUpWithoutWrapping)
{
    ViewedFile file("alpha beta\r\nBeta alpha\r\n", false);
    TLogView& view = *file.view;
    view.FindDialog->FindEdit->setText("beta");
    view.FindDialogFind(view.FindDialog);
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 6);
    EXPECT_EQ(view.StatusText->text(), "Line: 1  Col: 7");
    view.FindDialogFind(view.FindDialog); // case-insensitive: "Beta" on line 2
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 11);
    EXPECT_EQ(view.StatusText->text(), "Line: 2  Col: 1");
    view.FindDialog->MatchCaseBox->setChecked(true);
    // A search that finds nothing moves nothing and does not wrap to the top.
    view.FindDialogFind(view.FindDialog); // nothing further down: unchanged
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 11);

    // Searching up from the selection at 11 finds "alpha" at 0, passing over the one at 16 below
    // it.
    view.FindDialog->UpButton->setChecked(true);
    view.FindDialog->FindEdit->setText("alpha");
    view.FindDialogFind(view.FindDialog);
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 0);
    view.FindDialogFind(view.FindDialog); // from the very start: nothing
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 0);
    EXPECT_EQ(view.MainLog->textCursor().selectedText(), "alpha");
}

TEST(TLogView, ReplaceNeedsTheExactSelectionAndReplaceAllCounts)
{
    ViewedFile file("Cat cat cat\r\n", false);
    TLogView& view = *file.view;
    view.ReplaceDialog->FindEdit->setText("cat");
    view.ReplaceDialog->ReplaceEdit->setText("dog");
    Select(view, 0, 3); // "Cat"
    // "Cat" is selected but does not equal "cat" exactly, so Replace does nothing although case
    // matching is off.
    view.ReplaceDialogReplace(false);
    EXPECT_EQ(Text(view), "Cat cat cat\n");
    Select(view, 4, 7);
    view.ReplaceDialogReplace(false);
    EXPECT_EQ(Text(view), "Cat dog cat\n");

    DialogScript script;
    // Without a selection Replace All covers the whole document, even with the cursor at the end:
    // "Cat" and "cat" both match, so 2.
    script.Box(1, "2 replacements made throughout document");
    view.MainLog->moveCursor(QTextCursor::End);
    view.ReplaceDialogReplace(true);
    EXPECT_EQ(Text(view), "dog dog dog\n");
    // All the replacements form one undo step.
    view.MainLog->undo(); // one undo step
    EXPECT_EQ(Text(view), "Cat dog cat\n");

    script.Box(1, "1 replacement made throughout selection");
    // Selecting 0 to 6, "Cat do", limits Replace All to the selection; with case matching only
    // "Cat" counts.
    Select(view, 0, 6);
    view.ReplaceDialog->MatchCaseBox->setChecked(true);
    view.ReplaceDialog->FindEdit->setText("Cat");
    view.ReplaceDialogReplace(true);
    EXPECT_EQ(Text(view), "dog dog cat\n");

    // The count box shows even when nothing matched.
    script.Box(1, "0 replacements made throughout document");
    view.MainLog->moveCursor(QTextCursor::End);
    view.ReplaceDialog->FindEdit->setText("bird");
    view.ReplaceDialogReplace(true);
}

TEST(TLogView, KeysInTheText)
{
    ViewedFile file("one two one\r\n", false);
    TLogView& view = *file.view;
    view.show();
    // Ctrl+F and F3 act on key release and Escape on key press, so the events are built with those
    // types.
    QKeyEvent ctrlF(QEvent::KeyRelease, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(view.MainLog, &ctrlF);
    EXPECT_TRUE(view.FindDialog->isVisible());
    view.FindDialog->FindEdit->setText("one");
    QKeyEvent f3(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(view.MainLog, &f3);
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 0);
    QApplication::sendEvent(view.MainLog, &f3);
    // F3 repeats the search down from the selection: the second "one" starts at 8.
    EXPECT_EQ(view.MainLog->textCursor().selectionStart(), 8);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.MainLog, &escape);
    EXPECT_FALSE(view.FindDialog->isVisible());
}

TEST(TLogView, FindReplaceButtonsWaitForAPhrase)
{
    // The second argument builds the replace variant: its buttons wait for a phrase and its
    // direction is fixed down, with the choice hidden.
    Gui::FindReplaceDialog dialog(nullptr, true);
    EXPECT_EQ(dialog.windowTitle(), "Replace");
    EXPECT_FALSE(dialog.ReplaceAllButton->isEnabled());
    EXPECT_FALSE(dialog.FindNextButton->isEnabled());
    dialog.FindEdit->setText("x");
    EXPECT_TRUE(dialog.ReplaceAllButton->isEnabled());
    EXPECT_TRUE(dialog.Down());
    EXPECT_FALSE(dialog.DirectionBox->isVisibleTo(&dialog));
}

TEST(TLogView, PrintsToPdfWhereNoPrinterIsInstalled)
{
    // With a printer installed, printing would go to it and no PDF dialog would appear.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed";
    ViewedFile file;
    const std::string pdf = file.folder.File("out.pdf");
    DialogScript script;
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print to PDF");
        return DialogScript::Accepted({pdf});
    });
    // The layout is kept to check that printing leaves the page layout as it found it.
    const QPageLayout before = Gui::ApplicationPrinter().pageLayout();
    file.view->PopupMenuPrintClick();
    EXPECT_EQ(ReadFileBytes(pdf).rfind("%PDF", 0), 0u);
    // The print job is named after the viewed file.
    EXPECT_EQ(Gui::ApplicationPrinter().docName().toStdString(), file.path);
    EXPECT_TRUE(Gui::ApplicationPrinter().pageLayout().isEquivalentTo(before));

    script.CancelFile(); // cancelling the PDF file prints nothing
    file.view->PopupMenuPrintClick();
}

TEST(TLogView, PrintAreaIsTheMiddleOfThePage)
{
    // A tenth of each side is left as margin and the corner points are inclusive: 1000 by 2000
    // gives columns 100 to 899 and rows 200 to 1799; 99 gives 9 to 88, one short of a symmetric
    // 89, which fixes the rounding.
    EXPECT_EQ(Gui::InnerPrintArea(QSize(1000, 2000)), QRect(QPoint(100, 200), QPoint(899, 1799)));
    EXPECT_EQ(Gui::InnerPrintArea(QSize(99, 99)), QRect(QPoint(9, 9), QPoint(88, 88)));
}

} // namespace
