// The rules of the text viewers that need no window: finding and replacing in a text, the line
// filter, the read-outs and messages, the save dialog's naming, text-file encodings and the
// filter's backup file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace Gui {

// Whether phrase stands at position in text; with wholeWord neither neighbour of the hit is a word
// character (letter, digit or '_').
bool PhraseAt(QStringView text, qsizetype position, QStringView phrase, bool matchCase, bool wholeWord);
// The first hit at or after from that ends by the end of the text; -1 when there is none.
qsizetype FindDown(QStringView text, QStringView phrase, qsizetype from, bool matchCase, bool wholeWord);
// The first hit trying selectionStart - length of phrase, then one position earlier each time down
// to 0; -1 when there is none. No wrap-around.
qsizetype FindUp(QStringView text, QStringView phrase, qsizetype selectionStart, bool matchCase, bool wholeWord);

// The hits that Replace All replaces in [start, end) of text, in order, each where it starts in the
// text as it stands after the replacements before it. The search goes on after each inserted text
// and the end of the range moves by the difference in length. An empty phrase has no hits.
std::vector<qsizetype> ReplaceAllPositions(QStringView text, qsizetype start, qsizetype end, QStringView phrase,
                                           QStringView replacement, bool matchCase, bool wholeWord);
// "3 replacements made throughout document", "1 replacement made throughout selection".
QString ReplacementMessage(int count, bool inSelection);

// "Line: 3  Col: 7" for the 0-based line and column.
QString LineColText(int line, int column);

// The print job's name of a frame with the title: "Drovane - Trazel - 2.04 - title", without the
// last part for an empty title.
QString FramePrintJobName(const std::string& title);

// The viewer window's filter: an empty phrase keeps no line; without case sensitivity the line and
// the phrase are compared in upper case.
bool WindowFilterKeeps(const QString& line, const QString& phrase, bool caseSensitive);
// The frame's filter: an empty phrase keeps every line; without case sensitivity the line and the
// phrase are compared in lower case under the user's locale.
bool FrameFilterKeeps(const QString& line, const QString& phrase, bool caseSensitive);
// The lines that keeps accepts, in order. stop is asked before the first line and then every few
// lines (it may process pending window events); when it answers true the lines kept so far are
// the result.
QStringList FilterLines(const QStringList& lines, const std::function<bool(const QString&)>& keeps,
                        const std::function<bool()>& stop);

// The extensions of a "description|pattern|..." filter's patterns, without their dots, in filter
// order, leaving out the all-files pattern.
QStringList DefaultExtensions(const std::string& filter);
// The 0-based entry of extensions that equals ext exactly; -1 for none.
int ExtensionTypeIndex(const std::string& ext, const QStringList& extensions);
// The name chosen in a save dialog with its extension replaced by the chosen type's entry (a
// trailing '*' dropped); unchanged when the type has no entry.
std::string SaveAsFinalName(const std::string& chosen, int typeIndex, const QStringList& extensions);

// How a text file was encoded, so that saving writes it back the same way.
enum class TextEncoding { Utf8, Utf8Bom, Latin1 };

struct DecodedText {
    QString text; // lines end in "\n"
    TextEncoding encoding = TextEncoding::Utf8;
};

// UTF-8 (a byte-order mark dropped) when the bytes are valid UTF-8, else Latin-1; "\r\n" becomes "\n".
DecodedText DecodeText(const QByteArray& bytes);
// The text in the encoding with every line ending "\r\n"; a Latin-1 text holding a character that
// Latin-1 cannot hold is written as UTF-8 instead, so that nothing is lost.
QByteArray EncodeText(const QString& text, TextEncoding encoding);

// The text that a filter replaced, kept in a private temporary file (created exclusively, readable
// by the user alone) while the filter is active; the file goes when the filter is removed or the
// backup destroyed.
class FilterBackup {
public:
    FilterBackup() = default;
    ~FilterBackup();
    FilterBackup(const FilterBackup&) = delete;
    FilterBackup& operator=(const FilterBackup&) = delete;

    // Whether a filter is active.
    bool Active() const { return !path_.isEmpty(); }
    const QString& Path() const { return path_; }
    // Writes the text to a new temporary file; false with a message when it cannot.
    bool Save(const QString& text, std::string& error);
    // Reads the text back and deletes the file; the filter is no longer active. False with a
    // message when the file cannot be read (it is then kept, and the filter stays active).
    bool Restore(QString& text, std::string& error);
    // Deletes the file; the filter is no longer active.
    void Discard();

private:
    QString path_;
};

} // namespace Gui
