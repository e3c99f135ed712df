/*
 * Implements the window-free text rules behind the viewers: searching a text down or up with case
 * and whole-word options, working out where Replace All's hits land, filtering lines with a stop
 * that is polled, naming a saved file after the chosen type, and turning file bytes into text and
 * back in the encoding they came in. FindDown and FindUp both test each candidate with PhraseAt,
 * which combines Matches and StandsAlone; ReplaceAllPositions calls StandsAlone itself because a
 * hit's left neighbour can differ from the original text. FilterBackup holds at most one temporary
 * file path; a successful Save replaces any earlier file, and a successful Restore or Discard
 * clears the path that Active reads.
 */
#include "framework/gui/Logviewtext.h"

#include "framework/utils/Applicationutils.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Stringutils.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

namespace Gui {
namespace {

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the hit at position, length long, has no word character on either side; before is the
// character in front of it (a null character at the start of the text).
bool StandsAlone(QStringView text, qsizetype position, qsizetype length, QChar before)
{
    const qsizetype after = position + length;
    // A hit that reaches the end of the text has no right neighbour, which counts as a boundary
    // just as the null character does at the start.
    return !IsWordCharacter(before) && (after >= text.size() || !IsWordCharacter(text[after]));
}

bool Matches(QStringView text, qsizetype position, QStringView phrase, bool matchCase)
{
    // An empty phrase or an out-of-range position answers false instead of comparing a clipped
    // slice, so FindUp can probe any position without checking bounds itself.
    if (phrase.isEmpty() || position < 0 || position + phrase.size() > text.size())
        return false;
    return text.mid(position, phrase.size()).compare(phrase, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QChar CharacterBefore(QStringView text, qsizetype position)
{
    // A null QChar is neither a letter nor a digit, so the start of the text counts as a word
    // boundary.
    return position > 0 ? text[position - 1] : QChar();
}

constexpr qsizetype LinesPerPoll = 64;

} // namespace

bool PhraseAt(QStringView text, qsizetype position, QStringView phrase, bool matchCase, bool wholeWord)
{
    return Matches(text, position, phrase, matchCase) &&
           (!wholeWord || StandsAlone(text, position, phrase.size(), CharacterBefore(text, position)));
}

qsizetype FindDown(QStringView text, QStringView phrase, qsizetype from, bool matchCase, bool wholeWord)
{
    if (phrase.isEmpty())
        return -1;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // indexOf already applies the case rule; a candidate that fails the whole-word test moves on
    // by only one place, so an overlapping later start such as the second "aa" in "aaa" is still
    // tried. A negative from is clamped to 0.
    for (qsizetype position = text.indexOf(phrase, std::max<qsizetype>(from, 0), sensitivity); position >= 0;
         position = text.indexOf(phrase, position + 1, sensitivity))
        if (PhraseAt(text, position, phrase, matchCase, wholeWord))
            return position;
    return -1;
}

qsizetype FindUp(QStringView text, QStringView phrase, qsizetype selectionStart, bool matchCase, bool wholeWord)
{
    if (phrase.isEmpty())
        return -1;
    // Starting at selectionStart minus the phrase length means a hit must end at or before the
    // selection's start: with the selection at 10 and a 3-character phrase, positions 7, 6, and so
    // on down to 0 are tried in turn.
    for (qsizetype position = selectionStart - phrase.size(); position >= 0; --position)
        if (PhraseAt(text, position, phrase, matchCase, wholeWord))
            return position;
    return -1;
}

std::vector<qsizetype> ReplaceAllPositions(QStringView text, qsizetype start, qsizetype end, QStringView phrase,
                                           QStringView replacement, bool matchCase, bool wholeWord)
{
    // The search runs over the original text: everything behind the search position is as it was,
    // only the character in front of a hit that follows the previous one directly has changed.
    std::vector<qsizetype> positions;
    if (phrase.isEmpty())
        return positions;
    // Each earlier replacement moves every later hit by this many characters.
    const qsizetype shift = replacement.size() - phrase.size();
    end = std::min(end, text.size());
    qsizetype position = std::max<qsizetype>(start, 0);
    qsizetype lastEnd = -1;     // where the previous hit ended in the original text
    QChar beforeLast;           // the character in front of the previous hit as the text now stands
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The limit is checked in original-text terms, and a hit that runs past end stops the loop.
    while ((position = text.indexOf(phrase, position, sensitivity)) >= 0 && position + phrase.size() <= end) {
        QChar before = CharacterBefore(text, position);
        // A hit directly after the previous one now follows the replacement's last character, or,
        // for an empty replacement, whatever stood in front of the previous hit. With text "--",
        // phrase "-", replacement "x" and whole word on, the hit at 0 is kept, but the one at 1
        // now follows "x", a word character, and is skipped.
        if (position == lastEnd)
            before = replacement.isEmpty() ? beforeLast : replacement.back();
        if (wholeWord && !StandsAlone(text, position, phrase.size(), before)) {
            ++position;
            continue;
        }
        // Each hit already recorded moved this one by shift: text "aaa", phrase "a", replacement
        // "bb" (shift 1) gives 0, 2 and 4.
        positions.push_back(position + static_cast<qsizetype>(positions.size()) * shift);
        beforeLast = before;
        lastEnd = position + phrase.size();
        // Searching resumes after the hit, so recorded hits never overlap and replaced text is
        // never searched again.
        position = lastEnd;
    }
    return positions;
}

QString ReplacementMessage(int count, bool inSelection)
{
    return QString::fromStdString(CountText(count, "replacement")) + " made " +
           (inSelection ? "throughout selection" : "throughout document");
}

QString LineColText(int line, int column)
{
    return QString("Line: %1  Col: %2").arg(line + 1).arg(column + 1);
}

QString FramePrintJobName(const std::string& title)
{
    return QString::fromStdString(ApplicationTitle("") + (title.empty() ? "" : " - " + title));
}

bool WindowFilterKeeps(const QString& line, const QString& phrase, bool caseSensitive)
{
    // Here an empty phrase keeps no line; in FrameFilterKeeps contains("") is true, so every line
    // is kept.
    if (phrase.isEmpty())
        return false;
    return caseSensitive ? line.contains(phrase) : line.toUpper().contains(phrase.toUpper());
}

bool FrameFilterKeeps(const QString& line, const QString& phrase, bool caseSensitive)
{
    if (caseSensitive)
        return line.contains(phrase);
    // Lower case follows the system locale, so the result can differ from toUpper's
    // locale-independent mapping used by the window's filter.
    const QLocale locale = QLocale::system();
    return locale.toLower(line).contains(locale.toLower(phrase));
}

QStringList FilterLines(const QStringList& lines, const std::function<bool(const QString&)>& keeps,
                        const std::function<bool()>& stop)
{
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % LinesPerPoll == 0 && stop())
            break;
        if (keeps(lines[i]))
            kept << lines[i];
    }
    return kept;
}

QStringList DefaultExtensions(const std::string& filter)
{
    QStringList extensions;
    const QStringList fields = QString::fromStdString(filter).split('|');
    // Fields alternate between description and pattern list, so only the odd indexes hold
    // patterns: "Text|*.txt;*.log|All|*.*" gives "txt" and "log".
    for (qsizetype i = 1; i < fields.size(); i += 2)
        for (const QString& pattern : fields[i].split(';', Qt::SkipEmptyParts)) {
            // section('.', 1) keeps everything after the first dot: "*.tar.gz" gives "tar.gz",
            // while "*.*" gives "*", which is left out like a pattern with no dot.
            const QString extension = pattern.trimmed().section('.', 1);
            if (!extension.isEmpty() && extension != "*")
                extensions << extension;
        }
    return extensions;
}

int ExtensionTypeIndex(const std::string& ext, const QStringList& extensions)
{
    // The comparison is exact and case-sensitive; indexOf's -1 for no entry passes straight
    // through.
    return static_cast<int>(extensions.indexOf(QString::fromStdString(ext)));
}

std::string SaveAsFinalName(const std::string& chosen, int typeIndex, const QStringList& extensions)
{
    // An out-of-range index, including ExtensionTypeIndex's -1, leaves the chosen name as it is.
    if (typeIndex < 0 || typeIndex >= extensions.size())
        return chosen;
    std::string name = ChangeExtension(chosen, extensions[typeIndex].toStdString());
    // A pattern such as "*.log*" yields the entry "log*", whose star must not stay in the file
    // name.
    if (!name.empty() && name.back() == '*')
        name.pop_back();
    return name;
}

DecodedText DecodeText(const QByteArray& bytes)
{
    DecodedText decoded;
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Validity alone decides the encoding; bytes that fail are read as Latin-1, which maps every
    // byte to a character and so cannot fail.
    if (IsValidUtf8(view)) {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        decoded.encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
        // Only the one mark is dropped: a second one is text of the file.
        QStringDecoder toText(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        decoded.text = toText(bom ? bytes.mid(3) : bytes);
    } else {
        decoded.encoding = TextEncoding::Latin1;
        decoded.text = QString::fromLatin1(bytes);
    }
    // Only "\r\n" pairs are folded; a lone "\r" stays in the text.
    decoded.text.replace("\r\n", "\n");
    return decoded;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding)
{
    QString lines = text;
    lines.replace('\n', "\r\n");
    // The check runs after the line endings are expanded, so it covers exactly the characters that
    // get written.
    const bool fitsLatin1 =
        std::all_of(lines.cbegin(), lines.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (encoding == TextEncoding::Latin1 && fitsLatin1)
        return lines.toLatin1();
    // Utf8, Utf8Bom, and a Latin-1 text that does not fit all end here; only Utf8Bom gets the
    // mark.
    return (encoding == TextEncoding::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + lines.toUtf8();
}

FilterBackup::~FilterBackup()
{
    // An active backup's file is deleted with the object, so it never outlives the filter that
    // owns it.
    Discard();
}

bool FilterBackup::Save(const QString& text, std::string& error)
{
    QTemporaryFile file(QDir::tempPath() + "/trazel-filter-XXXXXX.txt");
    // Auto-removal is off so the file survives this QTemporaryFile going out of scope; on the
    // failure path it is removed explicitly instead.
    file.setAutoRemove(false);
    const QByteArray bytes = text.toUtf8();
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        error = "Unable to write the filter's backup file: " + file.errorString().toStdString();
        file.remove();
        return false;
    }
    // The earlier backup is discarded only after the new file is fully written, so a failed Save
    // leaves the old file and Active unchanged.
    Discard();
    path_ = file.fileName();
    return true;
}

bool FilterBackup::Restore(QString& text, std::string& error)
{
    std::string bytes;
    if (!Utils::ReadWholeFile(path_.toStdString(), bytes, error))
        return false;
    // The bytes are read as UTF-8, matching Save's toUtf8.
    text = QString::fromStdString(bytes);
    // The file is deleted only after a successful read, so a failed Restore keeps both the file
    // and the active filter.
    Discard();
    return true;
}

void FilterBackup::Discard()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
    // The path is cleared even if the removal fails, so Active always turns false.
    path_.clear();
}

} // namespace Gui
