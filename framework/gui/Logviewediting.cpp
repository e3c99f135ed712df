/*
 * Helpers behind the text viewers: turning a document into plain text or formatted runs, reading
 * and writing viewer files, find and replace on a text cursor, and a line filter. A read goes
 * through LookAtViewerFile, then ReadAndDecode and DecodeViewerFile. A refused step is shown
 * through ShowFileError, a failed one with the caller's message. LineFilter keeps the unfiltered
 * text in a backup taken on the first Apply and filters with the editor hidden while events still
 * run. Remove puts the backup back through the owner's callback.
 */
#include "framework/gui/Logviewediting.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/DialogForm.h"
#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <cerrno>
#include <limits>
#include <new>

#include <sys/stat.h>

namespace Gui {

QString DocumentText(const QTextDocument& document)
{
    // toRawText keeps U+2029 between blocks and U+2028 at line breaks inside a block. Both become
    // '\n', so "a", U+2029, "b" reads as "a\nb".
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

QString LineColText(const QTextCursor& cursor)
{
    // Line and column come from the selection start: the block's number and the offset into that
    // block.
    const int start = cursor.selectionStart();
    const QTextBlock block = cursor.document()->findBlock(start);
    return LineColText(block.blockNumber(), start - block.position());
}

namespace {

// A viewer's text holds at most the largest int count of characters, so no longer file is read.
constexpr off_t MAX_VIEWER_FILE_BYTES = std::numeric_limits<int>::max();

// How a step of reading a file into a viewer went.
enum class ViewerRead { Ok, Refused, Failed };

// What is at the path, before it is read: anything but a regular file is refused, and so is a
// file longer than a viewer holds, before room is asked for it. The open SEG-Y file is read like
// any other; only writers keep away from it.
ViewerRead LookAtViewerFile(const std::string& path, std::string& error)
{
    struct stat status {};
    bool exists = false;
    // A path that exists but cannot be used is refused. One that cannot be looked at is a failure,
    // reported with the caller's text.
    if (!Utils::LookAtInput(path, status, exists, error))
        return exists ? ViewerRead::Refused : ViewerRead::Failed;
    // Checked before reading, so no memory is asked for a file too long for a viewer.
    if (status.st_size > MAX_VIEWER_FILE_BYTES) {
        error = FileErrorText(path, EFBIG);
        return ViewerRead::Refused;
    }
    return ViewerRead::Ok;
}

ViewerFile DecodeViewerFile(const QByteArray& content, bool richText)
{
    ViewerFile file;
    // RTF is parsed only when the viewer shows rich text and the bytes are RTF. Anything else is
    // decoded as text into a single run, and only then is the encoding recorded.
    if (richText && IsRtf(content)) {
        file.runs = ParseRtf(content);
        return file;
    }
    DecodedText decoded = DecodeText(content);
    file.encoding = decoded.encoding;
    file.runs.push_back(RtfRun{std::move(decoded.text)});
    return file;
}

// Reads and decodes the file; one there is no memory for is refused. A file that grew since it
// was looked at is read no further than a viewer holds.
ViewerRead ReadAndDecode(const std::string& path, bool richText, ViewerFile& file, std::string& error)
{
    try {
        std::string bytes;
        if (!Utils::ReadFileStart(path, static_cast<std::size_t>(MAX_VIEWER_FILE_BYTES), bytes, error))
            return ViewerRead::Failed;
        file = DecodeViewerFile(QByteArray::fromStdString(bytes), richText);
        return ViewerRead::Ok;
    } catch (const std::bad_alloc&) {
        error = FileErrorText(path, ENOMEM);
        return ViewerRead::Refused;
    }
}

} // namespace

bool ReadViewerFile(const QString& path, bool richText, ViewerFile& file,
                    const std::function<std::string(const std::string& error)>& failureText)
{
    const std::string name = path.toStdString();
    std::string error;
    // Reading is tried only after the look passed. The result is true only when both steps went
    // well, and any error has been shown by the time this returns.
    ViewerRead read = LookAtViewerFile(name, error);
    if (read == ViewerRead::Ok)
        read = ReadAndDecode(name, richText, file, error);
    if (read == ViewerRead::Refused)
        ShowFileError(error);
    else if (read == ViewerRead::Failed)
        ShowError(failureText(error), 0);
    return read == ViewerRead::Ok;
}

RtfRuns DocumentRuns(const QTextDocument& document)
{
    RtfRuns runs;
    // Adjacent runs with the same format merge, so text in one style stays one run across
    // fragments and block breaks.
    const auto append = [&runs](RtfRun run) {
        if (!runs.empty() && runs.back().SameFormat(run))
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A "\n" run goes before each block but the first, so three blocks give two breaks and no
        // trailing newline.
        if (block != document.begin())
            append(RtfRun{"\n"});
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            QString text = fragment.fragment().text();
            text.replace(QChar::LineSeparator, u'\n');
            append(RtfRun{text, format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline()});
        }
    }
    return runs;
}

bool WriteViewerFile(const QString& path, const QTextDocument& document, bool richText, TextEncoding encoding,
                     const QString& fontFamily, std::string& error)
{
    // Rich text is written as RTF naming the editor's font family; plain text is encoded in the
    // given encoding. Either way the bytes go out in one atomic write.
    const QByteArray bytes =
        richText ? WriteRtf(DocumentRuns(document), fontFamily) : EncodeText(DocumentText(document), encoding);
    return Utils::WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(), bytes.size()), error);
}

bool FindInDocument(QTextCursor& cursor, const QString& phrase, bool matchCase, bool wholeWord, bool down)
{
    // Raw text has one character per document position, block breaks included, so a hit index is a
    // cursor position.
    const QString text = cursor.document()->toRawText();
    // Down starts at the selection end and up at its start, so a repeated search moves past the
    // current hit instead of finding it again.
    const qsizetype hit = down ? FindDown(text, phrase, cursor.selectionEnd(), matchCase, wholeWord)
                               : FindUp(text, phrase, cursor.selectionStart(), matchCase, wholeWord);
    if (hit < 0)
        return false;
    cursor.setPosition(static_cast<int>(hit));
    // Anchor at the hit's start and position at its end, so the match is left selected.
    cursor.setPosition(static_cast<int>(hit + phrase.size()), QTextCursor::KeepAnchor);
    return true;
}

bool ReplaceSelection(QTextCursor& cursor, const QString& findText, const QString& replaceText)
{
    // The selection must equal findText exactly, whatever the match-case setting. Otherwise
    // nothing changes and false is returned.
    if (!cursor.hasSelection() || cursor.selectedText() != findText)
        return false;
    cursor.insertText(replaceText);
    return true;
}

int ReplaceAll(QTextCursor& cursor, const QString& findText, const QString& replaceText, bool matchCase,
               bool wholeWord, bool& inSelection)
{
    // With a selection only its range is searched. Without one the whole text is searched, and the
    // cursor moves to the start.
    inSelection = cursor.hasSelection();
    const QString text = cursor.document()->toRawText();
    const qsizetype start = inSelection ? cursor.selectionStart() : 0;
    const qsizetype end = inSelection ? cursor.selectionEnd() : text.size();
    if (!inSelection)
        cursor.setPosition(0);
    // The hits are worked out once, on the text as it was before any replacement.
    const std::vector<qsizetype> hits =
        ReplaceAllPositions(text, start, end, findText, replaceText, matchCase, wholeWord);
    // One edit block makes the whole replacement a single undo step.
    cursor.beginEditBlock();
    for (const qsizetype hit : hits) {
        cursor.setPosition(static_cast<int>(hit));
        cursor.setPosition(static_cast<int>(hit + findText.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replaceText);
    }
    cursor.endEditBlock();
    return static_cast<int>(hits.size());
}

void ReportReplacements(int count, bool inSelection)
{
    ShowInformation(ReplacementMessage(count, inSelection).toStdString(), 0);
}

// Parented to the editor, so Qt frees it along with the editor.
LineFilter::LineFilter(QWidget* editor, QTextDocument* document, Rule rule, SetText setText,
                       std::function<bool()> keepsFormatting)
    : QObject(editor),
      editor_(editor),
      document_(document),
      rule_(rule),
      setText_(std::move(setText)),
      keepsFormatting_(std::move(keepsFormatting))
{
}

void LineFilter::MenuClick()
{
    const DialogResult answer = PromptForTextWithCheckBox(editor_->window(), "Filter",
                                                          "Type filter phrase (cancel to remove filter):", "",
                                                          "Case sensitive", false);
    // Cancelling the prompt removes the filter.
    if (answer.ok)
        Apply(QString::fromStdString(answer.text1), answer.checked);
    else
        Remove();
}

void LineFilter::Apply(const QString& phrase, bool caseSensitive)
{
    TWaitCursor waitCursor;
    const QString text = DocumentText(*document_);
    // The backup is taken only on the first Apply, so a second phrase filters the already filtered
    // text while the backup still holds the original. It is stored as HTML when the owner keeps
    // formatting. A failed backup stops before anything changes.
    if (!backup_.Active()) {
        backupIsHtml_ = keepsFormatting_ && keepsFormatting_();
        std::string error;
        if (!backup_.Save(backupIsHtml_ ? document_->toHtml() : text, error)) {
            ShowError(error, 0);
            return;
        }
    }
    const bool modified = document_->isModified();
    // The editor is hidden while the lines are checked. processEvents keeps the application
    // responsive and lets the app-wide event filter see Escape.
    editor_->hide();
    stopRequested_ = false;
    // The QPointer becomes null if the editor is deleted during processEvents, which also ends the
    // loop.
    const QPointer<QWidget> editor = editor_;
    qApp->installEventFilter(this);
    const QStringList kept = FilterLines(
        text.split('\n'), [&](const QString& line) { return rule_(line, phrase, caseSensitive); },
        [&] {
            QCoreApplication::processEvents();
            return !editor || stopRequested_;
        });
    if (!editor)
        return; // the viewer went while the filter ran
    qApp->removeEventFilter(this);
    // The filtered lines are set as plain text, so formatting returns only after Remove. The
    // modified flag is restored, so filtering alone never triggers a save prompt.
    setText_(kept.join('\n'), false);
    document_->setModified(modified);
    editor_->show();
}

void LineFilter::Remove()
{
    // Without a backup there is nothing to put back. A failed restore leaves the filtered text in
    // place.
    if (!backup_.Active())
        return;
    QString text;
    std::string error;
    if (!backup_.Restore(text, error)) {
        ShowError(error, 0);
        return;
    }
    const bool modified = document_->isModified();
    // The backup goes back as HTML or plain text, whichever it was saved as, with the modified
    // flag kept.
    setText_(text, backupIsHtml_);
    document_->setModified(modified);
}

bool LineFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Only an Escape released in the editor's own window stops the filter. Returning false lets
    // every event go on as usual.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && editor_ && widget->window() == editor_->window())
            stopRequested_ = true;
    }
    return false;
}

} // namespace Gui
