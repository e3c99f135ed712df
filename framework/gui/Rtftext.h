// Rich Text Format as far as the text viewers need it: text in runs of bold, italic and underlined
// characters, written in one font and read back from any RTF file. Pictures, tables,
// fonts, colours and other formatting are left out when reading.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Gui {

struct RtfRun {
    QString text; // paragraphs end in "\n"
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool SameFormat(const RtfRun& other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline;
    }
};

using RtfRuns = std::vector<RtfRun>;

// Whether the bytes begin as an RTF document does ("{\rtf").
bool IsRtf(const QByteArray& bytes);
// The runs of an RTF document; a malformed document gives what could be read.
RtfRuns ParseRtf(const QByteArray& bytes);
// The runs' text one after another.
QString RunsText(const RtfRuns& runs);
// An RTF document with the runs in fontFamily; non-ASCII characters as "\uN?", every line of the
// file ending "\r\n".
QByteArray WriteRtf(const RtfRuns& runs, const QString& fontFamily);

} // namespace Gui
