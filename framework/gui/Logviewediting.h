// What the text viewer window and frame do alike to their text: finding, replacing, the line
// filter and the line and column read-out.
#pragma once

#include "framework/gui/Logviewtext.h"
#include "framework/gui/Rtftext.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <QTextCursor>

class QTextDocument;
class QWidget;

namespace Gui {

// The document's text with "\n" between its lines.
QString DocumentText(const QTextDocument& document);
// "Line: 3  Col: 7" for the start of the cursor's selection.
QString LineColText(const QTextCursor& cursor);

// A file as a viewer loads it: RTF (read only in rich-text mode) in formatted runs, any other
// file as one plain run in the encoding it was found in.
struct ViewerFile {
    RtfRuns runs;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Reads the file; false, the user told why, when it is not read. A file that no viewer shows is
// refused in the file-error box, which names the file and why: what is there and is no regular
// file, a file of more bytes than a viewer's text holds (the largest int), and one there is no
// memory for. Any other failure shows an error box of failureText(the file-error text).
bool ReadViewerFile(const QString& path, bool richText, ViewerFile& file,
                    const std::function<std::string(const std::string& error)>& failureText);
// The document's text in runs of bold, italic and underlined characters.
RtfRuns DocumentRuns(const QTextDocument& document);
// Writes the document as RTF in fontFamily, or as plain text in the encoding; false with a message
// in error when it cannot.
bool WriteViewerFile(const QString& path, const QTextDocument& document, bool richText, TextEncoding encoding,
                     const QString& fontFamily, std::string& error);

// Searches down from the end of the cursor's selection or up from its start; a hit becomes the
// cursor's selection. False, with the cursor unchanged, when there is none.
bool FindInDocument(QTextCursor& cursor, const QString& phrase, bool matchCase, bool wholeWord, bool down);
// Replaces the selection when it is not empty and equals findText exactly (letter case included).
bool ReplaceSelection(QTextCursor& cursor, const QString& findText, const QString& replaceText);
// Replaces every hit within the selection, or within the whole text (the caret first going to the
// start) when nothing is selected, as one undo step; the last hit replaced stays the cursor's
// position. Returns the count; inSelection tells which range it was.
int ReplaceAll(QTextCursor& cursor, const QString& findText, const QString& replaceText, bool matchCase,
               bool wholeWord, bool& inSelection);

// Shows "3 replacements made throughout document" (or "... selection").
void ReportReplacements(int count, bool inSelection);

// The same on a text editor (QPlainTextEdit or QTextEdit): a hit found is selected and the editor
// takes the focus; Replace All reports its count.
template <class Editor>
bool FindInEditor(Editor& editor, const QString& phrase, bool matchCase, bool wholeWord, bool down)
{
    QTextCursor cursor = editor.textCursor();
    if (!FindInDocument(cursor, phrase, matchCase, wholeWord, down))
        return false;
    editor.setTextCursor(cursor);
    editor.setFocus();
    return true;
}

template <class Editor>
void ReplaceSelectionInEditor(Editor& editor, const QString& findText, const QString& replaceText)
{
    QTextCursor cursor = editor.textCursor();
    if (ReplaceSelection(cursor, findText, replaceText))
        editor.setTextCursor(cursor);
}

template <class Editor>
void ReplaceAllInEditor(Editor& editor, const QString& findText, const QString& replaceText, bool matchCase,
                        bool wholeWord)
{
    QTextCursor cursor = editor.textCursor();
    bool inSelection = false;
    const int count = ReplaceAll(cursor, findText, replaceText, matchCase, wholeWord, inSelection);
    editor.setTextCursor(cursor);
    ReportReplacements(count, inSelection);
}

// The line filter of a viewer. Filtering keeps the lines of the editor's text that the rule
// accepts; a second filter works on the lines the first one left, and removing the filter brings
// back the text from before the first one, which waits meanwhile in a private temporary file.
// While a filter runs, window events are processed, and Escape released in the editor's window
// stops it, keeping the lines accepted so far. Filtering leaves the text's modified mark as it was.
class LineFilter : public QObject {
public:
    using Rule = bool (*)(const QString& line, const QString& phrase, bool caseSensitive);
    // Puts a text (HTML when html, else plain) into the editor with the caret at its start.
    using SetText = std::function<void(const QString& text, bool html)>;
    // With keepsFormatting answering true, the text from before the first filter is kept with its
    // formatting.
    LineFilter(QWidget* editor, QTextDocument* document, Rule rule, SetText setText,
               std::function<bool()> keepsFormatting = {});

    // Asks for the phrase ("Filter"): OK filters, Cancel removes the filter.
    void MenuClick();
    void Apply(const QString& phrase, bool caseSensitive);
    void Remove();
    // Stops a running filter.
    void RequestStop() { stopRequested_ = true; }
    bool Filtered() const { return backup_.Active(); }
    const QString& BackupPath() const { return backup_.Path(); }
    // The editor was given another text: the filter's backup no longer belongs to it.
    void Forget() { backup_.Discard(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> editor_;
    QTextDocument* document_;
    Rule rule_;
    SetText setText_;
    std::function<bool()> keepsFormatting_;
    FilterBackup backup_;
    bool backupIsHtml_ = false;
    bool stopRequested_ = false;
};

} // namespace Gui
