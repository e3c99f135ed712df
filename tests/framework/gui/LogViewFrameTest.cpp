// The embeddable text viewer frame.
#include "framework/gui/DialogForm.h"
#include "framework/gui/FindReplaceDialog.h"
#include "framework/gui/LogViewFrame.h"
#include "framework/gui/Printing.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TestSupport::DialogScript;
using TestSupport::ReadFileBytes;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

// A form with a panel that holds a frame, as the update window holds its release notes.
struct FramedForm {
    // form is declared first, so it exists when panel and frame are built under it; Qt deletes
    // both with form, so the struct frees nothing itself. The default title "_" ends the print job
    // name.
    explicit FramedForm(const std::string& fileName = "", const std::string& title = "_")
        : panel(new QWidget(&form)), frame(new TLogViewFrame(&form, panel, fileName, title))
    {
    }

    QString Text() const { return frame->Log->toPlainText(); }

    // Sets the anchor at start, then moves to end with KeepAnchor, selecting [start, end).
    void Select(int start, int end)
    {
        QTextCursor cursor = frame->Log->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        frame->Log->setTextCursor(cursor);
    }

    // Lists only what a user sees, skipping separators and hidden actions, so tests can check
    // which commands a mode turns on.
    QStringList VisibleItems() const
    {
        QStringList items;
        for (const QAction* action : frame->PopupMenu->actions())
            if (!action->isSeparator() && action->isVisible())
                items << action->text();
        return items;
    }

    QWidget form;
    QWidget* panel;
    TLogViewFrame* frame;
};

TEST(TLogViewFrame, IsBuiltReadOnlyAndPlainInItsPanel)
{
    FramedForm form;
    EXPECT_EQ(form.frame->parentWidget(), form.panel);
    EXPECT_TRUE(form.frame->objectName().isEmpty());
    EXPECT_EQ(form.panel->layout()->indexOf(form.frame), 0);
    EXPECT_TRUE(form.frame->Log->isReadOnly());
    EXPECT_FALSE(form.frame->StatusBar->isVisibleTo(form.frame));
    // Read-only mode shows five commands; the editing ones stay hidden.
    EXPECT_EQ(form.VisibleItems(), (QStringList{"Find", "Filter", "Select All", "Copy", "Print"}));
    // The filter string is label and pattern pairs separated by bars; index 0 picks Text files.
    EXPECT_EQ(form.frame->DialogFilter(), "Text files|*.txt|Log files|*.log|All files|*.*|");
    EXPECT_EQ(form.frame->DialogFilterIndex(), 0);
    EXPECT_TRUE(form.frame->autoScroll);

    form.frame->SetEditable(true);
    EXPECT_FALSE(form.frame->Log->isReadOnly());
    EXPECT_EQ(form.VisibleItems(), (QStringList{"Find", "Replace", "Filter", "Select All", "Copy", "Paste", "Open",
                                                "Save", "Save As", "Print"}));
    // Rich text adds an RTF pair before All files and selects it: index 2 is the third pair.
    form.frame->SetRichText(true);
    EXPECT_EQ(form.frame->DialogFilter(),
              "Text files|*.txt|Log files|*.log|Rich Text Files|*.rtf|All files|*.*|");
    EXPECT_EQ(form.frame->DialogFilterIndex(), 2);

    // Word wrap follows the widget width and turns the horizontal scroll bar off.
    form.frame->SetWordWrap(true);
    EXPECT_EQ(form.frame->Log->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(form.frame->Log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(TLogViewFrame, AppendLineAddsPlainTextAndFollowsTheEnd)
{
    FramedForm form;
    // Markup is added as literal text, not read as HTML.
    form.frame->AppendLine("<b>release</b> notes");
    form.frame->AppendLine("second & last");
    EXPECT_EQ(form.Text(), "<b>release</b> notes\nsecond & last");
    EXPECT_EQ(form.frame->Log->textCursor().position(), form.Text().size());
    EXPECT_EQ(form.frame->StatusText->text(), "Line: 2  Col: 14");
    form.frame->ScrollToTop();
    EXPECT_EQ(form.frame->Log->textCursor().position(), 0);
    EXPECT_EQ(form.frame->StatusText->text(), "Line: 1  Col: 1");

    // With autoScroll off, appending leaves the cursor where ScrollToTop put it.
    form.frame->autoScroll = false;
    form.frame->AppendLine("third");
    EXPECT_EQ(form.frame->Log->textCursor().position(), 0);
    form.frame->Clear();
    EXPECT_TRUE(form.Text().isEmpty());
}

TEST(TLogViewFrame, FiltersStackAndOneCancelBringsTheTextBack)
{
    FramedForm form;
    for (const char* line : {"Version 2.06", "fixed import", "Version 2.05", "faster plot"})
        form.frame->AppendLine(line);
    const QString original = form.Text();
    DialogScript script;
    // Unlike the window's filter, an empty phrase keeps every line here, yet still counts as a
    // filter with a backup.
    script.Prompt("");
    form.frame->FilterMenuClick(); // an empty phrase keeps every line
    EXPECT_EQ(form.Text(), original);
    EXPECT_TRUE(form.frame->Filtered());
    const QString backup = form.frame->FilterBackupPath();
    EXPECT_TRUE(QFile::exists(backup));

    // Prompt phrases ignore case, so VERSION keeps both version lines.
    script.Prompt("VERSION");
    form.frame->FilterMenuClick();
    EXPECT_EQ(form.Text(), "Version 2.06\nVersion 2.05");
    // ApplyFilter works on the already filtered text, so filters stack.
    form.frame->ApplyFilter("2.05", true);
    EXPECT_EQ(form.Text(), "Version 2.05");

    // One Cancel restores the text from before the first filter, not from before the last.
    script.Prompt("", false);
    form.frame->FilterMenuClick();
    EXPECT_EQ(form.Text(), original);
    EXPECT_FALSE(form.frame->Filtered());
    EXPECT_FALSE(QFile::exists(backup));
}

TEST(TLogViewFrame, ReplaceAllStaysInsideTheSelectionAsItWas)
{
    FramedForm form;
    form.frame->SetEditable(true);
    form.frame->AppendLine("cat cat cat cat");
    // Positions 4 to 11 cover the middle two words.
    form.Select(4, 11); // "cat cat"
    DialogScript script;
    script.Box(1, "2 replacements made throughout selection");
    // The range stays on the words first selected even as "tiger" lengthens the text, so the last
    // "cat" is untouched.
    form.frame->ReplaceAll("cat", "tiger", true, false);
    EXPECT_EQ(form.Text(), "cat tiger tiger cat");

    script.Box(1, "0 replacements made throughout document");
    // With no selection the count covers the whole document, and the cursor ends at 0 even when
    // nothing matched.
    form.frame->Log->moveCursor(QTextCursor::End);
    form.frame->ReplaceAll("lion", "x", false, false);
    EXPECT_EQ(form.frame->Log->textCursor().position(), 0);

    form.Select(0, 3);
    // ReplaceSelection compares the selection with the phrase by exact case.
    form.frame->ReplaceSelection("CAT", "dog"); // letter case differs: nothing
    EXPECT_EQ(form.Text(), "cat tiger tiger cat");
    form.frame->ReplaceSelection("cat", "dog");
    EXPECT_EQ(form.Text(), "dog tiger tiger cat");
}

TEST(TLogViewFrame, FindUsesTheDialogsAsTheyAsk)
{
    FramedForm form;
    form.frame->AppendLine("one two");
    form.frame->AppendLine("two one");
    form.frame->ScrollToTop();
    form.frame->ReplaceDialog->FindEdit->setText("one");
    emit form.frame->ReplaceDialog->findNext(); // the replace dialog always searches down
    EXPECT_EQ(form.frame->Log->textCursor().selectionStart(), 0);
    emit form.frame->ReplaceDialog->findNext();
    EXPECT_EQ(form.frame->Log->textCursor().selectionStart(), 12);
    form.frame->FindDialog->FindEdit->setText("two");
    form.frame->FindDialog->UpButton->setChecked(true);
    // Searching up from 12 finds the "two" at 8.
    emit form.frame->FindDialog->findNext();
    EXPECT_EQ(form.frame->Log->textCursor().selectionStart(), 8);
    // This call searches up, as the result shows: from 8 it finds "one" at 0, and a second call
    // finds nothing and keeps the selection.
    form.frame->Find("one", true, true, false);
    EXPECT_EQ(form.frame->Log->textCursor().selectionStart(), 0);
    form.frame->Find("one", true, true, false); // from the start upwards: nothing
    EXPECT_EQ(form.frame->Log->textCursor().selectionStart(), 0);
    EXPECT_EQ(form.frame->Log->textCursor().selectedText(), "one");
}

TEST(TLogViewFrame, ControlKeysSwitchStylesEvenWhenReadOnly)
{
    FramedForm form;
    form.frame->AppendLine("plain");
    form.Select(0, 5);
    // Ctrl+B toggles bold on the selection on key release even though the log is read-only; the
    // text itself is unchanged.
    QKeyEvent bold(QEvent::KeyRelease, Qt::Key_B, Qt::ControlModifier);
    QApplication::sendEvent(form.frame->Log, &bold);
    EXPECT_EQ(form.frame->Log->textCursor().charFormat().fontWeight(), QFont::Bold);
    QApplication::sendEvent(form.frame->Log, &bold);
    EXPECT_EQ(form.frame->Log->textCursor().charFormat().fontWeight(), QFont::Normal);
    QKeyEvent underline(QEvent::KeyRelease, Qt::Key_U, Qt::ControlModifier);
    QApplication::sendEvent(form.frame->Log, &underline);
    EXPECT_TRUE(form.frame->Log->textCursor().charFormat().fontUnderline());
    EXPECT_EQ(form.Text(), "plain");
}

TEST(TLogViewFrame, SaveAsCancelledIsNoSuccessAndOpenKeepsTheEdits)
{
    TempDir folder;
    const std::string a = folder.File("a.txt");
    WriteFileBytes(a, "first\r\n");
    // Building with a's name does not put a's text in the log: the last check finds only "typed".
    FramedForm form(a);
    form.frame->SetEditable(true);
    form.frame->AppendLine("typed");
    // Marking the document modified makes Open ask before replacing the text.
    form.frame->Log->document()->setModified(true);

    DialogScript script;
    script.CancelFile();
    // A cancelled Save As dialog counts as no success.
    EXPECT_FALSE(form.frame->SaveAs());
    // "Save changes?" Yes, then a Save As that is cancelled: Open stops and the text stays.
    std::filesystem::remove(a);
    // With a folder in a's place, the save after Yes fails and falls back to Save As, whose cancel
    // stops Open.
    std::filesystem::create_directory(a);
    script.Box(6, "Save changes?").CancelFile();
    form.frame->Open();
    EXPECT_EQ(script.Asked().at(1).boxKind, 0);
    EXPECT_EQ(form.Text(), "typed");
}

TEST(TLogViewFrame, OpenAndSaveAsMoveTheFrameToTheirFile)
{
    TempDir folder;
    const std::string a = folder.File("a.txt");
    const std::string b = folder.File("b.txt");
    WriteFileBytes(a, "alpha\r\n");
    WriteFileBytes(b, "beta\r\n");
    FramedForm form(a);
    form.frame->SetEditable(true);
    DialogScript script;
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open File");
        // The open dialog starts on the Text files filter, in the folder of the frame's file.
        EXPECT_EQ(dialog.selectedNameFilter(), "Text files (*.txt)");
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.Path());
        return DialogScript::Accepted({b});
    });
    form.frame->Open();
    EXPECT_EQ(form.Text(), "beta\n");
    EXPECT_EQ(form.frame->FileName(), b);
    form.frame->Log->moveCursor(QTextCursor::End);
    form.frame->Log->insertPlainText("more");
    // Save goes to the opened file, b; a stays as it was.
    ASSERT_TRUE(form.frame->Save());
    EXPECT_EQ(ReadFileBytes(b), "beta\r\nmore");
    EXPECT_EQ(ReadFileBytes(a), "alpha\r\n");

    const std::string c = folder.File("c.txt");
    script.File(c);
    ASSERT_TRUE(form.frame->SaveAs());
    EXPECT_EQ(form.frame->FileName(), c);

    const std::string nowhere = folder.File("missing/d.txt");
    script.File(nowhere).Box(1);
    EXPECT_FALSE(form.frame->SaveAs());
    // The path in the error text is indented by four spaces, and only the start of the text is
    // fixed.
    EXPECT_EQ(script.BoxTexts().back().rfind("Unable to save file:\n\n    " + nowhere + "\n\n", 0), 0u);

    const std::string gone = folder.File("gone.txt");
    script.File(gone).Box(1);
    form.frame->Open();
    // Unlike the window, the frame's open error indents the path and continues after it.
    EXPECT_EQ(script.BoxTexts().back().rfind("Unable to open file:\n\n    " + gone + "\n\n", 0), 0u);
}

TEST(TLogViewFrame, RichTextSavesAndOpensRtfWithItsStyles)
{
    TempDir folder;
    const std::string path = folder.File("notes.rtf");
    FramedForm form(path);
    form.frame->SetEditable(true);
    // Rich text mode makes Save write RTF, keeping the bold run on "bold".
    form.frame->SetRichText(true);
    form.frame->AppendLine("normal bold");
    form.Select(7, 11);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    form.frame->Log->mergeCurrentCharFormat(bold);
    ASSERT_TRUE(form.frame->Save());
    const std::string rtf = ReadFileBytes(path);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("normal \\b bold"), std::string::npos);

    // Clearing and unmarking the document keeps Open from asking to save first.
    form.frame->Clear();
    form.frame->Log->document()->setModified(false);
    DialogScript script;
    script.File(path);
    form.frame->Open();
    EXPECT_EQ(form.Text(), "normal bold");
    QTextCursor cursor(form.frame->Log->document());
    // Position 9 lies inside "bold", which reloads bold.
    cursor.setPosition(9);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST(TLogViewFrame, PrintsWithTheApplicationTitleAsJobName)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed";
    TempDir folder;
    FramedForm form;
    form.frame->AppendLine("What's new");
    DialogScript script;
    script.File(folder.File("notes.pdf"));
    form.frame->Print();
    // The job name ends with " - _", the frame's title.
    EXPECT_EQ(Gui::ApplicationPrinter().docName(), "Drovane - Trazel - 2.04 - _");
    EXPECT_EQ(ReadFileBytes(folder.File("notes.pdf")).rfind("%PDF", 0), 0u);
}

} // namespace
