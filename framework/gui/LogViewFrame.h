// A text viewer to embed in a form: plain or rich text with a right-click menu for find, replace,
// a line filter, select all, copy and paste, open, save, save as and print. Built read-only and
// plain; SetEditable and SetRichText open it up.
#pragma once

#include "framework/gui/Logviewtext.h"

#include <QString>
#include <QWidget>

#include <string>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTextEdit;

namespace Gui {
class FindReplaceDialog;
class LineFilter;
} // namespace Gui

class TLogViewFrame : public QWidget {
    Q_OBJECT
public:
    // The frame fills parentPanel; fileName is the file that Save writes and the dialogs start
    // from, title is added to the print job's name.
    TLogViewFrame(QWidget* ownerForm, QWidget* parentPanel, const std::string& fileName, const std::string& title);

    // Read-only when false; Replace, Paste, Open, Save and Save As are shown only when true.
    void SetEditable(bool editable);
    // Rich text (RTF) or plain text; the file dialogs offer RTF files only for rich text.
    void SetRichText(bool richText);
    // Word wrap with a vertical scroll bar, or no wrap with both.
    void SetWordWrap(bool wordWrap);
    // Adds the text, as it stands, as a new last line; with autoScroll the frame shows the end.
    void AppendLine(const QString& text);
    void ScrollToTop();
    void ScrollToEnd();
    void Clear();
    void Print();
    // "Line: 3  Col: 7" for the start of the selection, in the status bar.
    void UpdateLineCol();

    void Find(const QString& text, bool matchCase, bool wholeWord, bool down);
    void ReplaceSelection(const QString& findText, const QString& replaceText);
    void ReplaceAll(const QString& findText, const QString& replaceText, bool matchCase, bool wholeWord);
    void FilterMenuClick();
    void ApplyFilter(const QString& phrase, bool caseSensitive);
    void RemoveFilter();
    void Open();
    bool Save();
    bool SaveAs();

    const std::string& FileName() const { return fileName_; }
    bool Filtered() const;
    QString FilterBackupPath() const;
    // The file dialogs' filter and the 0-based type preselected in them.
    const std::string& DialogFilter() const { return dialogFilter_; }
    int DialogFilterIndex() const { return dialogFilterIndex_; }

    // Appending a line scrolls to the end.
    bool autoScroll = true;

    QTextEdit* Log;
    QStatusBar* StatusBar;
    QLabel* StatusText;
    QMenu* PopupMenu;
    QAction* PopupMenuFind;
    QAction* PopupMenuReplace;
    QAction* PopupMenuFilter;
    QAction* PopupMenuSelectAll;
    QAction* PopupMenuCopy;
    QAction* PopupMenuPaste;
    QAction* PopupMenuOpen;
    QAction* PopupMenuSave;
    QAction* PopupMenuSaveAs;
    QAction* PopupMenuPrint;
    Gui::FindReplaceDialog* FindDialog;
    Gui::FindReplaceDialog* ReplaceDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPopupMenu();
    void ConnectDialogs();
    // Ctrl+B, Ctrl+I, Ctrl+U: the selection's bold, italic or underline switched.
    void ToggleStyle(int key);
    void KeyReleased(int key, Qt::KeyboardModifiers modifiers);
    void CloseDialogs();
    // Runs the open or save dialog set up with the filters; the path chosen, or "" on cancel.
    QString RunFileDialog(bool save);
    bool WriteTo(const QString& path, std::string& error);

    std::string fileName_;
    std::string title_;
    bool richText_ = false;
    Gui::TextEncoding encoding_ = Gui::TextEncoding::Utf8;
    std::string dialogFilter_;
    int dialogFilterIndex_ = 0;
    Gui::LineFilter* filter_;
};
