/*
 * Implements the log viewer window: a monospaced, non-wrapping text editor for one file, with
 * header and footer panels that start hidden, a status line showing the cursor position, and a
 * context menu for find, replace, filter, print, save and open. Reading and writing go through
 * ReadIntoView and WriteTo, which keep the document's modified flag and the file's encoding in
 * step, and SetFile keeps the name and folder together. Closing a non-closable view only hides it
 * and notifies observers. Otherwise, closing asks about unsaved changes, stops any running filter
 * and deletes the window later. The LineFilter's state is dropped whenever a new file is read.
 */
#include "framework/gui/LogViewForm.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/FindReplaceDialog.h"
#include "framework/gui/Logviewediting.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Winparms.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Pathutils.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// Whether anything is at the path; what is not a regular file is refused when it is read.
bool IsExistingFile(const std::string& path)
{
    // An empty path counts as absent without a filesystem call. The error_code form turns a
    // filesystem failure into false instead of an exception.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// Whether the name ends in "." + ext, in any letter case.
bool HasExtension(const std::string& name, const QString& ext)
{
    return QString::fromStdString(ExtensionOf(name)).compare(ext, Qt::CaseInsensitive) == 0;
}

QStringList ViewerNameFilters()
{
    // The filter string is split at ";;" into one entry per file type, and SaveAs pairs these
    // entries with DefaultExtensions by index.
    return Gui::ToQtNameFilters(Gui::LOG_VIEW_FILTER).split(";;");
}

} // namespace

namespace Gui {

QRect InnerPrintArea(const QSize& size)
{
    // Keeps the middle 80 percent of each dimension; for example, 1000 x 800 gives the rectangle
    // from (100, 80) to (899, 719).
    const int left = size.width() * 10 / 100;
    const int top = size.height() * 10 / 100;
    return QRect(QPoint(left, top), QPoint(size.width() * 90 / 100 - 1, size.height() * 90 / 100 - 1));
}

bool QueryOwnedLogViews(QWidget* owner)
{
    // Only direct children are asked. all_of stops at the first view whose save question returns
    // false, so the later views are not asked.
    const QList<TLogView*> views = owner->findChildren<TLogView*>(Qt::FindDirectChildrenOnly);
    return std::all_of(views.begin(), views.end(), [](TLogView* view) { return view->QuerySaveChanges(); });
}

} // namespace Gui

// The LineFilter works on MainLog's document and puts its output back with setPlainText, replacing
// the whole text. The two find dialogs are created once here and reused for the view's lifetime.
TLogView::TLogView(QWidget* owner)
    : QMainWindow(owner, Qt::Window),
      StatusText(new QLabel(this)),
      MainPanel(new QWidget(this)),
      MainLog(new QPlainTextEdit(MainPanel)),
      HeaderPanel(new QWidget(this)),
      HeaderLog(new QLineEdit(HeaderPanel)),
      FooterPanel(new QWidget(this)),
      ClearLogButton(new QPushButton("Clear", FooterPanel)),
      PopupMenu(new QMenu(this)),
      FindDialog(new Gui::FindReplaceDialog(this, false)),
      ReplaceDialog(new Gui::FindReplaceDialog(this, true)),
      filter_(new Gui::LineFilter(MainLog, MainLog->document(), Gui::WindowFilterKeeps,
                                  [this](const QString& text, bool) { MainLog->setPlainText(text); }))
{
    setWindowTitle("LogView");
    BuildPanels();
    BuildPopupMenu();
    ConnectDialogs();
    resize(752, 308);
    // Centres the window on the work area at its initial size.
    move(Gui::WorkArea().center() - rect().center());
}

TLogView::TLogView(QWidget* owner, bool plainText, bool askToSave, bool loadNow, const std::string& fileName)
    : TLogView(owner)
{
    SetFile(fileName);
    if (loadNow)
        LoadFile();
    askToSave_ = askToSave;
    plainText_ = plainText;
}

void TLogView::BuildPanels()
{
    // The fixed-pitch system font keeps the columns of a log aligned, and turning off wrapping
    // keeps each line on one row.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    MainLog->setFont(font);
    QPalette palette = MainLog->palette();
    palette.setColor(QPalette::Text, Qt::black);
    MainLog->setPalette(palette);
    MainLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab is typed into the text instead of moving the focus.
    MainLog->setTabChangesFocus(false);
    MainLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MainLog, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(MainLog->viewport()->mapToGlobal(at)); });
    connect(MainLog, &QPlainTextEdit::cursorPositionChanged, this, &TLogView::UpdateStatusLine);
    // Routes MainLog's key events through eventFilter, which handles Escape, F3 and Ctrl+F.
    MainLog->installEventFilter(this);

    // "Please wait" lies under the text, so it shows only while the text is hidden (during a
    // filter).
    MainPanel->setAutoFillBackground(true);
    QPalette white = MainPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    MainPanel->setPalette(white);
    auto* mainLayout = new QGridLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* wait = new QLabel("Please wait", MainPanel);
    mainLayout->addWidget(wait, 0, 0, Qt::AlignCenter);
    mainLayout->addWidget(MainLog, 0, 0);
    wait->lower();

    HeaderLog->setReadOnly(true);
    HeaderLog->setFrame(false);
    (new QHBoxLayout(HeaderPanel))->addWidget(HeaderLog);
    (new QHBoxLayout(FooterPanel))->addWidget(ClearLogButton);
    connect(ClearLogButton, &QPushButton::clicked, this, &TLogView::ClearLogButtonClick);
    // Both panels start hidden and take no space in the layout until they are shown.
    HeaderPanel->hide();
    FooterPanel->hide();

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderPanel);
    // Stretch 1 gives all spare height to the log panel.
    layout->addWidget(MainPanel, 1);
    layout->addWidget(FooterPanel);
    setCentralWidget(client);
    statusBar()->addWidget(StatusText, 1);
}

void TLogView::BuildPopupMenu()
{
    PopupMenuPrevious = PopupMenu->addAction("Previous", this, &TLogView::PopupMenuPreviousClick);
    PopupMenuNext = PopupMenu->addAction("Next", this, &TLogView::PopupMenuNextClick);
    // Previous and Next start hidden. When used, they step through numbered file names via
    // PreviousNumberedFileName and NextNumberedFileName.
    PopupMenuPrevious->setVisible(false);
    PopupMenuNext->setVisible(false);
    PopupMenu->addSeparator();
    PopupMenuFind = PopupMenu->addAction("Find", this, [this] { FindDialog->OpenInsteadOf(*ReplaceDialog); });
    PopupMenuReplace = PopupMenu->addAction("Replace", this, [this] { ReplaceDialog->OpenInsteadOf(*FindDialog); });
    PopupMenuFilter = PopupMenu->addAction("Filter", this, &TLogView::PopupMenuFilterClick);
    PopupMenu->addSeparator();
    PopupMenuSelectAll = PopupMenu->addAction("Select All", MainLog, &QPlainTextEdit::selectAll);
    PopupMenuCopy = PopupMenu->addAction("Copy", MainLog, &QPlainTextEdit::copy);
    PopupMenuPaste = PopupMenu->addAction("Paste", MainLog, &QPlainTextEdit::paste);
    PopupMenu->addSeparator();
    PopupMenuPrint = PopupMenu->addAction("Print", this, &TLogView::PopupMenuPrintClick);
    PopupMenuSaveAs = PopupMenu->addAction("Save As", this, &TLogView::PopupMenuSaveAsClick);
    PopupMenuOpen = PopupMenu->addAction("Open", this, &TLogView::PopupMenuOpenClick);
    PopupMenu->addSeparator();
    PopupMenuClose = PopupMenu->addAction("Close", this, &QWidget::close);
}

void TLogView::ConnectDialogs()
{
    // Both dialogs share FindDialogFind, which reads the options of the dialog that raised
    // findNext. Only ReplaceDialog is wired to replace and replaceAll.
    for (Gui::FindReplaceDialog* dialog : {FindDialog, ReplaceDialog})
        connect(dialog, &Gui::FindReplaceDialog::findNext, this, [this, dialog] { FindDialogFind(dialog); });
    connect(ReplaceDialog, &Gui::FindReplaceDialog::replace, this, [this] { ReplaceDialogReplace(false); });
    connect(ReplaceDialog, &Gui::FindReplaceDialog::replaceAll, this, [this] { ReplaceDialogReplace(true); });
}

void TLogView::SetFile(const std::string& fileName)
{
    fileName_ = fileName;
    // The folder is kept to seed the open and save dialogs.
    fileFolder_ = FolderOf(fileName);
}

bool TLogView::ReadIntoView(const std::string& fileName)
{
    TWaitCursor waitCursor;
    Gui::ViewerFile file;
    // !plainText_ asks the reader for rich text. On failure, false is returned before anything is
    // touched, so the view keeps its text, filter state and encoding.
    if (!Gui::ReadViewerFile(QString::fromStdString(fileName), !plainText_, file,
                             [&fileName](const std::string&) { return "Unable to open file:\n\n" + fileName; }))
        return false;
    // Any filter state belongs to the old text, so it is dropped before the new text goes in.
    filter_->Forget();
    MainLog->setPlainText(Gui::RunsText(file.runs));
    // Freshly loaded text counts as unmodified, so QuerySaveChanges does not ask about text that
    // came straight from the file.
    MainLog->document()->setModified(false);
    // The encoding is kept so that WriteTo saves in the same encoding the file was read with.
    encoding_ = file.encoding;
    return true;
}

void TLogView::ShowFile(const std::string& fileName)
{
    // A missing file or a failed read leaves the current file and title alone, and ShowFile shows
    // no message of its own.
    if (!IsExistingFile(fileName) || !ReadIntoView(fileName))
        return;
    // Only the old name inside the title is swapped. For example, the title "Log - a.1.txt" opened
    // with a.2.txt becomes "Log - a.2.txt", and a title that lacks the old name stays as it is.
    if (!fileName_.empty()) {
        QString caption = windowTitle();
        const qsizetype at = caption.indexOf(QString::fromStdString(fileName_));
        if (at >= 0)
            setWindowTitle(caption.replace(at, static_cast<qsizetype>(QString::fromStdString(fileName_).size()),
                                           QString::fromStdString(fileName)));
    }
    SetFile(fileName);
}

bool TLogView::LoadFile()
{
    TWaitCursor waitCursor;
    const bool exists = IsExistingFile(fileName_);
    // Unlike ShowFile, a missing file is reported here, and the title stays unchanged.
    if (!exists)
        ShowError("Unable to find file: " + fileName_, 0);
    const bool loaded = exists && ReadIntoView(fileName_);
    if (loaded)
        setWindowTitle(QString::fromStdString(fileName_));
    // The flag is cleared even when loading fails, so a failed load never leaves the view marked
    // as modified.
    MainLog->document()->setModified(false);
    return loaded;
}

bool TLogView::WriteTo(const std::string& fileName, bool richText, std::string& error)
{
    if (!Gui::WriteViewerFile(QString::fromStdString(fileName), *MainLog->document(), richText, encoding_,
                              MainLog->font().family(), error))
        return false;
    // The flag is cleared only after a successful write, so a failed save still counts as unsaved.
    MainLog->document()->setModified(false);
    return true;
}

bool TLogView::Save()
{
    std::string error;
    // An empty name or a failed write falls back to SaveAs, and the write's error text is not
    // shown here.
    if (fileName_.empty() || !WriteTo(fileName_, !plainText_, error))
        return SaveAs();
    return true;
}

bool TLogView::SaveAs()
{
    QFileDialog dialog(this, "Save File");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question comes below, about the name as the extension rule leaves it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ViewerNameFilters();
    const QStringList extensions = Gui::DefaultExtensions(Gui::LOG_VIEW_FILTER);
    dialog.setNameFilters(filters);
    // The dialog folder is seeded from the current file only while it is still empty. After that,
    // the remembered name and folder are used.
    if (!fileName_.empty() && saveDialogFolder_.empty()) {
        saveDialogFolder_ = fileFolder_;
        saveDialogFileName_ = FileNameOf(fileName_);
    }
    PrepareSaveDialog(dialog, saveDialogFileName_, saveDialogFolder_);
    // An extension in the remembered name selects its filter. Without one, the last used type
    // stays.
    const int typed = Gui::ExtensionTypeIndex(ExtensionOf(saveDialogFileName_), extensions);
    if (typed >= 0)
        saveDialogType_ = typed;
    dialog.selectNameFilter(filters.value(saveDialogType_));
    // The default suffix follows the selected filter, including when the user switches filters in
    // the dialog through the connection below.
    if (saveDialogType_ < extensions.size())
        dialog.setDefaultSuffix(extensions[saveDialogType_]);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const qsizetype type = filters.indexOf(filter);
        if (type >= 0 && type < extensions.size())
            dialog.setDefaultSuffix(extensions[type]);
    });

    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (!answer.accepted || answer.files.isEmpty())
        return false;
    // answer.nameFilter may be empty, and the dialog's own selected filter is used in that case.
    const qsizetype chosenType = filters.indexOf(answer.nameFilter.isEmpty() ? dialog.selectedNameFilter()
                                                                             : answer.nameFilter);
    if (chosenType >= 0)
        saveDialogType_ = static_cast<int>(chosenType);
    saveDialogFileName_ = answer.files.front().toStdString();
    // SaveAsFinalName applies the chosen type's extension rule, and the existence check and
    // overwrite question below concern this final name.
    const std::string finalName = Gui::SaveAsFinalName(saveDialogFileName_, saveDialogType_, extensions);

    // CheckFileKind may refuse the name. An existing file is overwritten only when the warning
    // returns 6.
    if (!CheckFileKind(finalName) ||
        (IsExistingFile(finalName) && ShowWarning(finalName + "\n\nOverwrite existing file?", 4) != 6))
        return false;
    // A name ending in .rtf is saved as rich text and one ending in .txt as plain text, in any
    // letter case; any other name follows plainText_. For example, "log.RTF" is written rich even
    // from a plain-text view.
    const bool richText = HasExtension(finalName, "rtf") || (!HasExtension(finalName, "txt") && !plainText_);
    std::string error;
    if (!WriteTo(finalName, richText, error)) {
        ShowError("Unable to save file:\n\n    " + finalName + "\n\n" + error, 0);
        return false;
    }
    SetFile(finalName);
    setWindowTitle(QString::fromStdString(finalName));
    return true;
}

void TLogView::UpdateStatusLine()
{
    StatusText->setText(Gui::LineColText(MainLog->textCursor()));
}

void TLogView::AddObserver(TLogViewObserver* observer)
{
    observers_.push_back(observer);
}

void TLogView::RemoveObserver(TLogViewObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TLogView::NotifyClosed()
{
    // Iterates over a copy, so an observer may call RemoveObserver from OnLogViewClosed without
    // disturbing the loop.
    const std::vector<TLogViewObserver*> observers = observers_;
    for (TLogViewObserver* observer : observers)
        observer->OnLogViewClosed();
}

bool TLogView::QuerySaveChanges()
{
    // Nothing is asked when saving is switched off or the text is unchanged.
    if (!askToSave_ || !MainLog->document()->isModified())
        return true;
    // The view is raised and activated so the user can see which window is asking.
    raise();
    activateWindow();
    // Answer 6 saves and allows the close only if the save succeeds, 7 allows the close without
    // saving, and any other answer keeps the view open.
    switch (ShowWarning("Save changes?", 3)) {
    case 6:
        return Save();
    case 7:
        return true;
    default:
        return false;
    }
}

bool TLogView::Filtered() const
{
    return filter_->Filtered();
}

QString TLogView::FilterBackupPath() const
{
    return filter_->BackupPath();
}

void TLogView::closeEvent(QCloseEvent* event)
{
    // A non-closable view is only hidden, but its observers still hear of the close. The text and
    // modified flag remain for the next showing.
    if (!closable_) {
        event->ignore();
        hide();
        NotifyClosed();
        return;
    }
    if (!QuerySaveChanges()) {
        event->ignore();
        return;
    }
    // The event is accepted before FormClose, whose deleteLater frees the window only after this
    // event has been handled.
    event->accept();
    FormClose();
}

void TLogView::FormClose()
{
    filter_->RequestStop();
    NotifyClosed();
    CloseDialogs();
    deleteLater();
}

void TLogView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The editor gets the focus, so keys go straight to it and through eventFilter.
    MainLog->setFocus();
    UpdateStatusLine();
}

void TLogView::CloseDialogs()
{
    FindDialog->close();
    ReplaceDialog->close();
}

void TLogView::PopupMenuFilterClick()
{
    filter_->MenuClick();
}

void TLogView::PopupMenuPreviousClick()
{
    ShowFile(PreviousNumberedFileName(fileName_));
}

void TLogView::PopupMenuNextClick()
{
    ShowFile(NextNumberedFileName(fileName_));
}

void TLogView::PopupMenuOpenClick()
{
    ReplaceDialog->close();
    // A cancelled save question aborts the open before the file dialog appears.
    if (!QuerySaveChanges())
        return;
    QFileDialog dialog(this, "Open File");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(ViewerNameFilters());
    PrepareOpenDialog(dialog, fileFolder_, "");
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (!answer.accepted || answer.files.isEmpty())
        return;
    const std::string chosen = answer.files.front().toStdString();
    // A failed read keeps the current file and title. The modified question was already answered
    // above.
    if (!ReadIntoView(chosen))
        return;
    setWindowTitle(QString::fromStdString(chosen));
    SetFile(chosen);
}

void TLogView::PopupMenuPrintClick()
{
    ReplaceDialog->close();
    if (!Gui::ReadyPrinter(this, QString::fromStdString(fileName_)))
        return;
    // The page margins are set so the text fills InnerPrintArea of the page. The area is computed
    // in device pixels, turned into margins against the paper rectangle and converted at 72 points
    // per inch, so at 600 dpi one pixel is 0.12 points. The saved layout is restored after
    // printing.
    QPrinter& printer = Gui::ApplicationPrinter();
    const QPageLayout layout = printer.pageLayout();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect area = Gui::InnerPrintArea(page.size()).translated(page.topLeft());
    const double pointsPerPixel = 72.0 / printer.resolution();
    printer.setPageMargins(QMarginsF(area.left(), area.top(), paper.right() - area.right(),
                                     paper.bottom() - area.bottom()) *
                               pointsPerPixel,
                           QPageLayout::Point);
    MainLog->print(&printer);
    printer.setPageLayout(layout);
}

void TLogView::PopupMenuSaveAsClick()
{
    ReplaceDialog->close();
    SaveAs();
}

void TLogView::FindDialogFind(Gui::FindReplaceDialog* dialog)
{
    TWaitCursor waitCursor;
    // The options come from whichever dialog raised findNext, while F3 always uses the Find
    // dialog's settings.
    Gui::FindInEditor(*MainLog, dialog->FindText(), dialog->MatchCase(), dialog->WholeWord(), dialog->Down());
    UpdateStatusLine();
}

void TLogView::ReplaceDialogReplace(bool all)
{
    // Replace all also honours match case and whole word, while a single replacement passes only
    // the two texts.
    if (all)
        Gui::ReplaceAllInEditor(*MainLog, ReplaceDialog->FindText(), ReplaceDialog->ReplaceText(),
                                ReplaceDialog->MatchCase(), ReplaceDialog->WholeWord());
    else
        Gui::ReplaceSelectionInEditor(*MainLog, ReplaceDialog->FindText(), ReplaceDialog->ReplaceText());
}

void TLogView::ClearLogButtonClick()
{
    MainLog->clear();
}

bool TLogView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MainLog && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool released = event->type() == QEvent::KeyRelease;
        // Escape closes the dialogs when pressed, and its release, if not auto-repeated, asks the
        // filter to stop. F3 and Ctrl+F act only on a non-repeated release, so holding the key
        // does not repeat them.
        if (key->key() == Qt::Key_Escape && !released) {
            CloseDialogs();
        } else if (released && !key->isAutoRepeat()) {
            if (key->key() == Qt::Key_Escape)
                filter_->RequestStop();
            else if (key->key() == Qt::Key_F3)
                FindDialogFind(FindDialog);
            else if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier)
                FindDialog->OpenInsteadOf(*ReplaceDialog);
        }
    }
    // Every event is passed on, including those handled above, so the editor still receives all of
    // its keys.
    return QMainWindow::eventFilter(watched, event);
}
