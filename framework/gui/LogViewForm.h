// The text viewer window: one text file in a window of its own, to search, replace, filter by
// lines, print, save under another name (plain text or RTF) and open another file in. Modeless;
// it belongs to the window that made it and frees itself when it is closed.
#pragma once

#include "framework/gui/Logviewtext.h"

#include <QMainWindow>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QSize;

namespace Gui {
class FindReplaceDialog;
class LineFilter;
} // namespace Gui

// Hears when a view closes, or hides because it may not close.
class TLogViewObserver {
public:
    virtual ~TLogViewObserver() = default;
    virtual void OnLogViewClosed() = 0;
};

class TLogView : public QMainWindow {
    Q_OBJECT
public:
    // An empty view, "LogView", in the centre of the screen.
    explicit TLogView(QWidget* owner);
    // A view of fileName, loaded at once when loadNow; closing it modified asks "Save changes?"
    // when askToSave.
    TLogView(QWidget* owner, bool plainText, bool askToSave, bool loadNow, const std::string& fileName);

    // When the file exists: it becomes the view's file and its text the view's text, and the
    // caption's first occurrence of the old file name is replaced by the new one.
    void ShowFile(const std::string& fileName);
    // Loads the view's file; the caption becomes its name. False, the user told why, when it was
    // not loaded.
    bool LoadFile();
    // Writes the text to the view's file; Save As when that fails.
    bool Save();
    bool SaveAs();
    // "Line: 3  Col: 7" for the start of the selection.
    void UpdateStatusLine();

    void AddObserver(TLogViewObserver* observer);
    void RemoveObserver(TLogViewObserver* observer);
    // Asks "Save changes?" when the view asks to save and its text is modified; true when it may
    // close (saved, or the changes dropped).
    bool QuerySaveChanges();
    // A view that is not closable hides instead of closing.
    void SetClosable(bool closable) { closable_ = closable; }

    const std::string& FileName() const { return fileName_; }
    const std::string& FileFolder() const { return fileFolder_; }
    bool Filtered() const;
    QString FilterBackupPath() const;

    // The menu's commands.
    void PopupMenuFilterClick();
    void PopupMenuPreviousClick();
    void PopupMenuNextClick();
    void PopupMenuOpenClick();
    void PopupMenuPrintClick();
    void PopupMenuSaveAsClick();
    void FindDialogFind(Gui::FindReplaceDialog* dialog);
    void ReplaceDialogReplace(bool all);
    void ClearLogButtonClick();

    QLabel* StatusText;
    QWidget* MainPanel;
    QPlainTextEdit* MainLog;
    QWidget* HeaderPanel;
    QLineEdit* HeaderLog;
    QWidget* FooterPanel;
    QPushButton* ClearLogButton;
    QMenu* PopupMenu;
    QAction* PopupMenuPrevious;
    QAction* PopupMenuNext;
    QAction* PopupMenuFind;
    QAction* PopupMenuReplace;
    QAction* PopupMenuFilter;
    QAction* PopupMenuSelectAll;
    QAction* PopupMenuCopy;
    QAction* PopupMenuPaste;
    QAction* PopupMenuPrint;
    QAction* PopupMenuSaveAs;
    QAction* PopupMenuOpen;
    QAction* PopupMenuClose;
    Gui::FindReplaceDialog* FindDialog;
    Gui::FindReplaceDialog* ReplaceDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanels();
    void BuildPopupMenu();
    void ConnectDialogs();
    void CloseDialogs();
    // The window closes: observers told, dialogs closed, a running filter stopped, the window freed
    // once its pending events are handled.
    void FormClose();
    void NotifyClosed();
    void SetFile(const std::string& fileName);
    // Reads the file into the view under the hourglass; false after an error box when it cannot.
    bool ReadIntoView(const std::string& fileName);
    bool WriteTo(const std::string& fileName, bool richText, std::string& error);

    std::string fileName_;
    std::string fileFolder_;
    bool plainText_ = true;
    bool askToSave_ = false;
    bool closable_ = true;
    Gui::TextEncoding encoding_ = Gui::TextEncoding::Utf8;
    std::vector<TLogViewObserver*> observers_;
    Gui::LineFilter* filter_;
    // The save dialog's own state between runs: the folder it starts in, the file name it shows and
    // the 0-based file type chosen.
    std::string saveDialogFolder_;
    std::string saveDialogFileName_;
    int saveDialogType_ = 0;
};

namespace Gui {

// The filter of the viewer window's open and save dialogs.
inline constexpr const char* LOG_VIEW_FILTER =
    "Text Files (*.txt)|*.txt|Log Files (*.log)|*.LOG|Rich Text Files (*.rtf)|*.rtf|All Files (*.*)|*.*";

// Asks each modified view that owner owns and that asks to save its "Save changes?"; false when
// one of them is to stay open.
bool QueryOwnedLogViews(QWidget* owner);

// The part of a printer page, size wide and high, between 10 % and 90 % of its width and height.
QRect InnerPrintArea(const QSize& size);

} // namespace Gui
