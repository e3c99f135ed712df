/*
 * Reads RTF into formatted runs and writes runs back as RTF. RtfParser walks the bytes once,
 * keeping bold, italic, underline and skip flags in a GroupState that is pushed on '{' and
 * restored on '}'. Control words change that state or add characters, and Text appends each kept
 * character to a run. WriteRtf emits a font table, then for each run the format words that differ
 * from the previous run, followed by its escaped text.
 */
#include "framework/gui/Rtftext.h"

#include <QHash>
#include <QSet>

#include <cctype>

namespace Gui {
namespace {

// The characters of code page 1252 at 0x80 to 0x9F (0 where it has none); the rest is Latin-1.
constexpr char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QChar FromCp1252(unsigned char byte)
{
    // Bytes with no entry in the table fall through to the Latin-1 character of the same value.
    if (byte >= 0x80 && byte < 0xA0 && Cp1252High[byte - 0x80] != 0)
        return QChar(Cp1252High[byte - 0x80]);
    return QChar(byte);
}

// Groups whose text is not part of the document.
bool IsSkippedDestination(const QByteArray& word)
{
    static const QSet<QByteArray> destinations = {
        "fonttbl", "colortbl", "stylesheet", "info",     "pict",      "object",     "header",   "footer",
        "headerl", "headerr",  "footerl",    "footerr",  "listtable", "listoverridetable", "rsidtbl",
        "generator", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "xmlnstbl"};
    return destinations.contains(word);
}

// The characters that RTF writers put as control words.
QChar NamedSymbol(const QByteArray& word)
{
    static const QHash<QByteArray, char16_t> symbols = {{"lquote", 0x2018},    {"rquote", 0x2019},
                                                        {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
                                                        {"endash", 0x2013},    {"emdash", 0x2014},
                                                        {"bullet", 0x2022}};
    return QChar(symbols.value(word, 0));
}

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool skip = false;
    int fallbackLength = 1; // \uc: characters that stand in for each \u character
};

class RtfParser {
public:
    explicit RtfParser(const QByteArray& bytes) : bytes_(bytes) {}

    RtfRuns Parse()
    {
        while (at_ < bytes_.size()) {
            const char c = bytes_[at_++];
            if (c == '{' || c == '}')
                pendingFallback_ = 0;
            // Each '{' saves a copy of the state, so a format or skip set inside the group ends at
            // its '}'.
            if (c == '{')
                stack_.push_back(state_);
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                Escape();
            else if (c != '\r' && c != '\n')
                Text(QChar(static_cast<unsigned char>(c)));
        }
        return runs_;
    }

private:
    void CloseGroup()
    {
        if (stack_.empty())
            return;
        state_ = stack_.back();
        stack_.pop_back();
    }

    void Escape()
    {
        if (at_ >= bytes_.size())
            return;
        const char c = bytes_[at_];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            ControlWord();
            return;
        }
        ++at_;
        switch (c) {
        case '\'':
            HexCharacter();
            break;
        case '*':
            // \* marks the enclosing group as one whose text is dropped; the state comes back at
            // that group's '}'.
            state_.skip = true;
            break;
        case '\\':
        case '{':
        case '}':
            Text(QChar(c));
            break;
        case '~':
            Text(QChar(0x00A0));
            break;
        case '_':
            Text(QChar('-'));
            break;
        case '\r':
        case '\n':
            Text(QChar('\n'));
            break;
        default:
            break;
        }
    }

    void HexCharacter()
    {
        // Takes up to two bytes; fewer at the end of the input give no character. The isxdigit
        // check on the first byte rejects a sign, which toInt would accept, as in \'-1.
        const QByteArray hex = bytes_.mid(at_, 2);
        at_ += hex.size();
        bool ok = false;
        const int value = hex.toInt(&ok, 16);
        if (ok && hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])))
            Text(FromCp1252(static_cast<unsigned char>(value)));
    }

    void ControlWord()
    {
        const qsizetype start = at_;
        while (at_ < bytes_.size() && std::isalpha(static_cast<unsigned char>(bytes_[at_])))
            ++at_;
        const QByteArray word = bytes_.mid(start, at_ - start);
        // The number is an optional '-' and digits. With neither, toInt fails on the empty slice
        // and hasNumber stays false. In "\b0 x" the word is "b", the number 0, and one space is
        // consumed as delimiter.
        const qsizetype numberStart = at_;
        if (at_ < bytes_.size() && bytes_[at_] == '-')
            ++at_;
        while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_])))
            ++at_;
        bool hasNumber = false;
        const int number = bytes_.mid(numberStart, at_ - numberStart).toInt(&hasNumber);
        if (at_ < bytes_.size() && bytes_[at_] == ' ')
            ++at_;
        Apply(word, hasNumber ? number : 1, hasNumber);
    }

    void Apply(const QByteArray& word, int number, bool hasNumber)
    {
        if (word == "par" || word == "line")
            Text(QChar('\n'));
        else if (word == "tab")
            Text(QChar('\t'));
        else if (word == "b")
            state_.bold = number != 0;
        else if (word == "i")
            state_.italic = number != 0;
        else if (word == "ul")
            state_.underline = number != 0;
        else if (word == "ulnone")
            state_.underline = false;
        else if (word == "plain")
            state_.bold = state_.italic = state_.underline = false;
        else if (word == "uc" && hasNumber)
            state_.fallbackLength = std::max(number, 0);
        else if (word == "u" && hasNumber)
            Unicode(number);
        else if (const QChar symbol = NamedSymbol(word); !symbol.isNull())
            Text(symbol);
        else if (IsSkippedDestination(word))
            state_.skip = true;
        else if (pendingFallback_ > 0)
            --pendingFallback_; // a control word standing in for the \u character counts as one
    }

    void Unicode(int number)
    {
        Text(QChar(static_cast<char16_t>(number < 0 ? number + 65536 : number)));
        pendingFallback_ = state_.fallbackLength;
    }

    void Text(QChar c)
    {
        if (pendingFallback_ > 0) {
            --pendingFallback_;
            return;
        }
        if (state_.skip)
            return;
        RtfRun format;
        format.bold = state_.bold;
        format.italic = state_.italic;
        format.underline = state_.underline;
        if (runs_.empty() || !runs_.back().SameFormat(format))
            runs_.push_back(format);
        runs_.back().text += c;
    }

    const QByteArray& bytes_;
    qsizetype at_ = 0;
    GroupState state_;
    std::vector<GroupState> stack_;
    int pendingFallback_ = 0; // fallback characters of the last \u still to drop
    RtfRuns runs_;
};

void AppendEscaped(QByteArray& out, QChar c)
{
    const char16_t code = c.unicode();
    if (code == '\\' || code == '{' || code == '}') {
        out += '\\';
        out += static_cast<char>(code);
    } else if (code == '\n') {
        out += "\\par\r\n";
    } else if (code == '\t') {
        out += "\\tab ";
    } else if (code >= 0x20 && code < 0x80) {
        out += static_cast<char>(code);
    } else {
        // Also the control characters, which would be lost as raw bytes.
        out += "\\u" + QByteArray::number(static_cast<qint16>(code)) + "?";
    }
}

void AppendFormat(QByteArray& out, const RtfRun& from, const RtfRun& to)
{
    // Only flags that differ from the previous run are written, and a space ends the last control
    // word only when one was written; plain to bold italic gives "\b\i ".
    const qsizetype before = out.size();
    if (from.bold != to.bold)
        out += to.bold ? "\\b" : "\\b0";
    if (from.italic != to.italic)
        out += to.italic ? "\\i" : "\\i0";
    if (from.underline != to.underline)
        out += to.underline ? "\\ul" : "\\ulnone";
    if (out.size() != before)
        out += ' ';
}

} // namespace

bool IsRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

RtfRuns ParseRtf(const QByteArray& bytes)
{
    return RtfParser(bytes).Parse();
}

QString RunsText(const RtfRuns& runs)
{
    QString text;
    for (const RtfRun& run : runs)
        text += run.text;
    return text;
}

QByteArray WriteRtf(const RtfRuns& runs, const QString& fontFamily)
{
    // Declares code page 1252 and font 0, which the text then selects with \f0. A ';' in the
    // family is dropped because it would end the font-table entry.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil ";
    for (QChar c : fontFamily)
        if (c != ';')
            AppendEscaped(out, c);
    out += ";}}\r\n\\f0 ";
    // Starts from a default run with every flag false, so the first run writes only the flags it
    // turns on.
    RtfRun current;
    for (const RtfRun& run : runs) {
        AppendFormat(out, current, run);
        current = run;
        for (QChar c : run.text)
            AppendEscaped(out, c);
    }
    out += "}\r\n";
    return out;
}

} // namespace Gui
