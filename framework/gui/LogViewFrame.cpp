/*
 * Builds an embeddable text viewer: a QTextEdit over a status bar that fills its panel, with a
 * context menu, find and replace dialogs, a line filter, file open and save, and printing. Menu
 * actions and dialog signals end in Find, ReplaceSelection, ReplaceAll and the filter, which hand
 * the work to the Gui editing helpers. fileName_, richText_ and encoding_ are shared by Open, Save
 * and SaveAs, so what Open sets is what a later save writes back. The constructor must build the
 * menu before SetEditable touches its actions, and SetRichText fills the filter string that
 * RunFileDialog reads.
 */
#include "framework/gui/LogViewFrame.h"

#include "framework/app/Appdefinitions.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/FindReplaceDialog.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Logviewediting.h"
#include "framework/gui/Printing.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Reuses the panel's vertical layout or makes a margin-free one, so frames added to the same panel
// stack in one column.
QVBoxLayout* FillingLayout(QWidget* panel)
{
    if (auto* layout = qobject_cast<QVBoxLayout*>(panel->layout()))
        return layout;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The owner form owns the frame through the panel; the frame needs nothing else from it.
TLogViewFrame::TLogViewFrame(QWidget* /*ownerForm*/, QWidget* parentPanel, const std::string& fileName,
                             const std::string& title)
    : QWidget(parentPanel),
      Log(new QTextEdit(this)),
      StatusBar(new QStatusBar(this)),
      StatusText(new QLabel(StatusBar)),
      PopupMenu(new QMenu(this)),
      FindDialog(new Gui::FindReplaceDialog(this, false)),
      ReplaceDialog(new Gui::FindReplaceDialog(this, true)),
      fileName_(fileName),
      title_(title),
      filter_(new Gui::LineFilter(
          Log, Log->document(), Gui::FrameFilterKeeps,
          [this](const QString& text, bool html) {
              // The filter puts text back through this callback: HTML for a formatted backup,
              // plain text otherwise. Log exists here because members are initialised in
              // declaration order and Log comes before filter_. The second lambda reads richText_
              // on each call, so a later SetRichText decides whether a new filter keeps
              // formatting.
              if (html)
                  Log->setHtml(text);
              else
                  Log->setPlainText(text);
          },
          [this] { return richText_; }))
{
    // With no margins and no spacing, the editor and status bar reach the frame's edges. The
    // editor's stretch of 1 gives it all the height the status bar does not take.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Log, 1);
    layout->addWidget(StatusBar);
    StatusBar->addWidget(StatusText, 1);
    FillingLayout(parentPanel)->addWidget(this);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    Log->setFont(font);
    ScaleControlToDpi(this);
    ScaleFontToDpi(Log);
    Log->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is in viewport coordinates, so it is mapped from the
    // viewport, not from Log, to place the menu at the mouse.
    connect(Log, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(Log->viewport()->mapToGlobal(at)); });
    connect(Log, &QTextEdit::cursorPositionChanged, this, &TLogViewFrame::UpdateLineCol);
    // The filter sits on both the editor and its viewport, but eventFilter acts only on key
    // releases sent to Log itself.
    Log->installEventFilter(this);
    Log->viewport()->installEventFilter(this);

    // SetEditable hides actions, so the menu must exist first. SetRichText builds the dialog
    // filter that RunFileDialog needs. The frame starts plain, unwrapped and read-only, with its
    // status bar hidden.
    BuildPopupMenu();
    ConnectDialogs();
    SetRichText(false);
    SetWordWrap(false);
    SetEditable(false);
    StatusBar->hide();
}

void TLogViewFrame::BuildPopupMenu()
{
    PopupMenuFind = PopupMenu->addAction("Find", this, [this] { FindDialog->OpenInsteadOf(*ReplaceDialog); });
    PopupMenuReplace = PopupMenu->addAction("Replace", this, [this] { ReplaceDialog->OpenInsteadOf(*FindDialog); });
    PopupMenuFilter = PopupMenu->addAction("Filter", this, &TLogViewFrame::FilterMenuClick);
    PopupMenu->addSeparator();
    PopupMenuSelectAll = PopupMenu->addAction("Select All", Log, &QTextEdit::selectAll);
    PopupMenuCopy = PopupMenu->addAction("Copy", Log, &QTextEdit::copy);
    PopupMenuPaste = PopupMenu->addAction("Paste", Log, &QTextEdit::paste);
    PopupMenu->addSeparator();
    PopupMenuOpen = PopupMenu->addAction("Open", this, &TLogViewFrame::Open);
    PopupMenuSave = PopupMenu->addAction("Save", this, &TLogViewFrame::Save);
    PopupMenuSaveAs = PopupMenu->addAction("Save As", this, &TLogViewFrame::SaveAs);
    PopupMenu->addSeparator();
    PopupMenuPrint = PopupMenu->addAction("Print", this, &TLogViewFrame::Print);
}

void TLogViewFrame::ConnectDialogs()
{
    // The Find dialog searches in the direction it shows, while the Replace dialog's Find Next
    // always searches down. Replace passes no case or word options; Replace All passes both.
    connect(FindDialog, &Gui::FindReplaceDialog::findNext, this, [this] {
        Find(FindDialog->FindText(), FindDialog->MatchCase(), FindDialog->WholeWord(), FindDialog->Down());
    });
    connect(ReplaceDialog, &Gui::FindReplaceDialog::findNext, this, [this] {
        Find(ReplaceDialog->FindText(), ReplaceDialog->MatchCase(), ReplaceDialog->WholeWord(), true);
    });
    connect(ReplaceDialog, &Gui::FindReplaceDialog::replace, this,
            [this] { ReplaceSelection(ReplaceDialog->FindText(), ReplaceDialog->ReplaceText()); });
    connect(ReplaceDialog, &Gui::FindReplaceDialog::replaceAll, this, [this] {
        ReplaceAll(ReplaceDialog->FindText(), ReplaceDialog->ReplaceText(), ReplaceDialog->MatchCase(),
                   ReplaceDialog->WholeWord());
    });
}

void TLogViewFrame::SetEditable(bool editable)
{
    Log->setReadOnly(!editable);
    // Find, Filter, Select All, Copy and Print stay visible either way, so a read-only frame can
    // still search, filter, copy and print.
    for (QAction* item : {PopupMenuReplace, PopupMenuPaste, PopupMenuOpen, PopupMenuSave, PopupMenuSaveAs})
        item->setVisible(editable);
}

void TLogViewFrame::SetRichText(bool richText)
{
    richText_ = richText;
    Log->setAcceptRichText(richText);
    // The string is rebuilt on each call, so switching modes back and forth never stacks entries.
    // The index preselects the third filter for rich text and the first for plain text.
    dialogFilter_ = std::string(FILTER_TEXT) + FILTER_LOG + (richText ? FILTER_RTF : "") + FILTER_ALL;
    dialogFilterIndex_ = richText ? 2 : 0;
}

void TLogViewFrame::SetWordWrap(bool wordWrap)
{
    // Without wrap, long lines need a horizontal bar. With wrap it is turned off, since no line is
    // wider than the widget.
    Log->setLineWrapMode(wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    Log->setHorizontalScrollBarPolicy(wordWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    Log->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TLogViewFrame::AppendLine(const QString& text)
{
    // A cursor of its own at the end, so the append itself does not move the user's caret or
    // selection.
    QTextCursor cursor(Log->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is added only when there is text already, so the first line does not start with
    // a blank one. Appending "a" and then "b" gives "a\nb". A document holding only an appended
    // empty line still counts as empty.
    if (!Log->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The empty format keeps the new text from taking on the bold, italic or underline of the text
    // before it.
    cursor.insertText(text, QTextCharFormat());
    if (autoScroll)
        ScrollToEnd();
    UpdateLineCol();
}

void TLogViewFrame::ScrollToTop()
{
    Log->moveCursor(QTextCursor::Start);
    Log->ensureCursorVisible();
    UpdateLineCol();
}

void TLogViewFrame::ScrollToEnd()
{
    Log->moveCursor(QTextCursor::End);
    Log->ensureCursorVisible();
    // ensureCursorVisible only brings the last line into view; setting the scroll bar to its
    // maximum also pins the view to the bottom.
    Log->verticalScrollBar()->setValue(Log->verticalScrollBar()->maximum());
    Log->viewport()->update();
    UpdateLineCol();
}

void TLogViewFrame::Clear()
{
    Log->clear();
    UpdateLineCol();
}

void TLogViewFrame::Print()
{
    // Nothing prints when ReadyPrinter returns false.
    if (Gui::ReadyPrinter(this, Gui::FramePrintJobName(title_)))
        Log->print(&Gui::ApplicationPrinter());
}

void TLogViewFrame::UpdateLineCol()
{
    StatusText->setText(Gui::LineColText(Log->textCursor()));
}

void TLogViewFrame::Find(const QString& text, bool matchCase, bool wholeWord, bool down)
{
    // The status line changes only when a match was found and selected.
    if (Gui::FindInEditor(*Log, text, matchCase, wholeWord, down))
        UpdateLineCol();
}

void TLogViewFrame::ReplaceSelection(const QString& findText, const QString& replaceText)
{
    Gui::ReplaceSelectionInEditor(*Log, findText, replaceText);
}

void TLogViewFrame::ReplaceAll(const QString& findText, const QString& replaceText, bool matchCase, bool wholeWord)
{
    Gui::ReplaceAllInEditor(*Log, findText, replaceText, matchCase, wholeWord);
}

void TLogViewFrame::FilterMenuClick()
{
    filter_->MenuClick();
}

void TLogViewFrame::ApplyFilter(const QString& phrase, bool caseSensitive)
{
    filter_->Apply(phrase, caseSensitive);
}

void TLogViewFrame::RemoveFilter()
{
    filter_->Remove();
}

bool TLogViewFrame::Filtered() const
{
    return filter_->Filtered();
}

QString TLogViewFrame::FilterBackupPath() const
{
    return filter_->BackupPath();
}

QString TLogViewFrame::RunFileDialog(bool save)
{
    QFileDialog dialog(this, save ? "Save File" : "Open File");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The filter string is converted to Qt's form and split at ";;" so that dialogFilterIndex_ can
    // pick an entry. An index past the end gives an empty name.
    const QStringList filters = Gui::ToQtNameFilters(dialogFilter_).split(";;");
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(dialogFilterIndex_));
    if (save)
        PrepareSaveDialog(dialog, fileName_, "");
    else
        PrepareOpenDialog(dialog, fileName_, "");
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    // Only the first chosen path is returned; "" when the dialog is cancelled or nothing is
    // selected.
    return answer.accepted && !answer.files.isEmpty() ? answer.files.front() : QString();
}

void TLogViewFrame::Open()
{
    // Asked only when the text is modified. Answer 6 saves first and stops if saving fails, 7 goes
    // on without saving, and any other answer leaves the current text as it is.
    if (Log->document()->isModified()) {
        switch (ShowInformation("Save changes?", 3)) {
        case 6:
            if (!Save())
                return;
            break;
        case 7:
            break;
        default:
            return;
        }
    }
    CloseDialogs();
    const QString path = RunFileDialog(false);
    if (path.isEmpty())
        return;
    // ReadViewerFile shows every error itself and uses this text only for read failures, so a
    // false return needs nothing more here.
    const auto failure = [&path](const std::string& error) {
        return "Unable to open file:\n\n    " + path.toStdString() + "\n\n" + error;
    };
    Gui::ViewerFile file;
    if (!Gui::ReadViewerFile(path, richText_, file, failure))
        return;
    filter_->Forget();
    Log->clear();
    QTextCursor cursor(Log->document());
    // Runs are inserted with only bold, italic and underline; a file decoded as plain text arrives
    // as a single run.
    for (const Gui::RtfRun& run : file.runs) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        cursor.insertText(run.text, format);
    }
    Log->moveCursor(QTextCursor::Start);
    // Inserting the runs marks the document modified, so the flag is cleared so that a freshly
    // opened file is not asked about on the next Open.
    Log->document()->setModified(false);
    // The encoding that was read is kept so that Save writes the file back in it. fileName_
    // changes only after a successful load.
    encoding_ = file.encoding;
    fileName_ = path.toStdString();
}

bool TLogViewFrame::WriteTo(const QString& path, std::string& error)
{
    if (!Gui::WriteViewerFile(path, *Log->document(), richText_, encoding_, Log->font().family(), error))
        return false;
    Log->document()->setModified(false);
    return true;
}

bool TLogViewFrame::Save()
{
    std::string error;
    // An empty file name or a failed write goes to Save As instead of an error box; the write's
    // error text is not shown.
    if (fileName_.empty() || !WriteTo(QString::fromStdString(fileName_), error))
        return SaveAs();
    return true;
}

bool TLogViewFrame::SaveAs()
{
    const QString path = RunFileDialog(true);
    // A cancelled dialog, or a path CheckFileKind rejects, returns false without writing.
    // fileName_ moves to the new path only after the write succeeds, so a failed Save As leaves
    // Save writing to the old file.
    if (path.isEmpty() || !CheckFileKind(path.toStdString()))
        return false;
    std::string error;
    if (!WriteTo(path, error)) {
        ShowError("Unable to save file:\n\n    " + path.toStdString() + "\n\n" + error, 0);
        return false;
    }
    fileName_ = path.toStdString();
    return true;
}

void TLogViewFrame::CloseDialogs()
{
    FindDialog->close();
    ReplaceDialog->close();
}

void TLogViewFrame::ToggleStyle(int key)
{
    QTextCursor cursor = Log->textCursor();
    const QTextCharFormat current = cursor.charFormat();
    QTextCharFormat change;
    if (key == Qt::Key_B)
        change.setFontWeight(current.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    else if (key == Qt::Key_I)
        change.setFontItalic(!current.fontItalic());
    else
        change.setFontUnderline(!current.fontUnderline());
    Log->mergeCurrentCharFormat(change);
}

void TLogViewFrame::KeyReleased(int key, Qt::KeyboardModifiers modifiers)
{
    // This is an equality test, not a bit test, so Ctrl held with Shift or Alt matches none of the
    // Ctrl shortcuts.
    const bool control = modifiers == Qt::ControlModifier;
    if (key == Qt::Key_Escape) {
        CloseDialogs();
        // Escape also asks a running line filter to stop.
        filter_->RequestStop();
    } else if (key == Qt::Key_F3) {
        Find(FindDialog->FindText(), FindDialog->MatchCase(), FindDialog->WholeWord(), FindDialog->Down());
    } else if (control && key == Qt::Key_F) {
        FindDialog->Open();
    } else if (control && (key == Qt::Key_B || key == Qt::Key_I || key == Qt::Key_U)) {
        ToggleStyle(key);
    }
    UpdateLineCol();
}

bool TLogViewFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && watched == Log) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so holding F3 searches once. The event always goes on
        // to the base class, so the editor still gets the key.
        if (!key->isAutoRepeat())
            KeyReleased(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}
