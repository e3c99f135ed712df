// The text viewers' rules that need no window.
#include "framework/gui/Logviewtext.h"
#include "framework/gui/Rtftext.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Gui;

// With matchCase from offset 1, "Cat" at 4 is passed over and the hit is the "cat" inside "concat"
// at 11. With wholeWord, 11 fails because "n" precedes it and 15 fails because "_" counts as a
// word character, which leaves 21. From 22 nothing follows, and the search does not wrap to 0.
TEST(LogViewText, FindDownStartsAtTheSelectionEndAndHonoursTheOptions)
{
    const QString text = "cat Cat concat cat_x cat";
    EXPECT_EQ(FindDown(text, u"cat", 0, true, false), 0);
    EXPECT_EQ(FindDown(text, u"cat", 1, true, false), 11);  // inside "concat"
    EXPECT_EQ(FindDown(text, u"cat", 1, false, false), 4);  // "Cat"
    EXPECT_EQ(FindDown(text, u"cat", 1, true, true), 21);   // "cat_x" is one word
    EXPECT_EQ(FindDown(text, u"cat", 22, true, true), -1);  // no wrap-around
    EXPECT_EQ(FindDown(text, u"", 0, true, false), -1);
}

// A hit counts only if it ends at or before the offset. From 5, the hit at 3 would end at 6, so 0
// is found; from 3, the hit at 0 ends exactly at 3.
TEST(LogViewText, FindUpStepsBackFromBeforeTheSelectionStart)
{
    const QString text = "abcabc";
    EXPECT_EQ(FindUp(text, u"abc", 6, true, false), 3);
    EXPECT_EQ(FindUp(text, u"abc", 5, true, false), 0); // the hit at 3 would overlap the selection start
    EXPECT_EQ(FindUp(text, u"abc", 3, true, false), 0);
    EXPECT_EQ(FindUp(text, u"abc", 0, true, false), -1); // from the very start: nothing
    EXPECT_EQ(FindUp(text, u"ABC", 6, false, false), 3);
    EXPECT_EQ(FindUp(text, u"ABC", 6, true, false), -1);
}

TEST(LogViewText, ReplaceAllGoesOnAfterTheInsertedTextAndMovesTheRangeEnd)
{
    struct Case {
        const char* text;
        qsizetype start, end;
        const char* phrase;
        const char* replacement;
        bool matchCase, wholeWord;
        std::vector<qsizetype> positions;
    };
    // First case traced: replacing at 0 gives "aa a a" and the search resumes after the insert, at
    // 2, finding 3; resuming at 5 then finds 6. In the second case, the first "bbb" moves the
    // range end from 3 to 5, so the hit at 4 is inside. After that the end is 7, and the next hit,
    // at 8, lies past it.
    const Case cases[] = {
        {"a a a", 0, 5, "a", "aa", true, false, {0, 3, 6}},   // the replacement holds the phrase: no loop
        {"a a a", 0, 3, "a", "bbb", true, false, {0, 4}},     // only hits inside the range
        {"xx", 0, 2, "x", "", true, false, {0, 0}},
        {"Ab ab AB", 0, 8, "ab", "c", false, false, {0, 2, 4}},
        {"Ab ab AB", 0, 8, "ab", "c", true, false, {3}},
        {"cat concat cat", 0, 14, "cat", "dog", true, true, {0, 11}},
        {"abc", 0, 3, "", "x", true, false, {}},
        {"abc", 0, 3, "z", "x", true, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAllPositions(QString(c.text), c.start, c.end, QString(c.phrase), QString(c.replacement),
                                      c.matchCase, c.wholeWord),
                  c.positions)
            << c.text << " / " << c.phrase;
}

TEST(LogViewText, ReplaceAllJudgesWholeWordsOnTheTextAsItStands)
{
    // Once the first "-" has become "a", the second one follows a letter: no longer a word of its own.
    EXPECT_EQ(ReplaceAllPositions(u"--", 0, 2, u"-", u"a", true, true), std::vector<qsizetype>{0});
    // The space keeps the second "-" apart from the first replacement, so both are replaced.
    EXPECT_EQ(ReplaceAllPositions(u"- -", 0, 3, u"-", u"a", true, true), (std::vector<qsizetype>{0, 2}));
}

TEST(LogViewText, MessagesAndReadOuts)
{
    // Only a count of exactly 1 is singular; the flag picks "selection" over "document".
    EXPECT_EQ(ReplacementMessage(0, false), "0 replacements made throughout document");
    EXPECT_EQ(ReplacementMessage(1, false), "1 replacement made throughout document");
    EXPECT_EQ(ReplacementMessage(3, true), "3 replacements made throughout selection");
    // Line and column come in zero-based and are shown one-based.
    EXPECT_EQ(LineColText(0, 0), "Line: 1  Col: 1");
    EXPECT_EQ(LineColText(4, 11), "Line: 5  Col: 12");
    EXPECT_EQ(FramePrintJobName("_"), "Drovane - Trazel - 2.04 - _");
    EXPECT_EQ(FramePrintJobName(""), "Drovane - Trazel - 2.04");
}

TEST(LogViewText, TheWindowAndTheFrameFilterDifferently)
{
    // The window: an empty phrase keeps nothing, case-insensitive compares upper case.
    EXPECT_FALSE(WindowFilterKeeps("anything", "", false));
    EXPECT_TRUE(WindowFilterKeeps("Shot 12", "shot", false));
    EXPECT_FALSE(WindowFilterKeeps("Shot 12", "shot", true));
    // Upper-casing "straße" gives "STRASSE", so the window keeps this line.
    EXPECT_TRUE(WindowFilterKeeps(QString::fromUtf8("STRASSE"), QString::fromUtf8("straße"), false));
    // The frame: an empty phrase keeps everything, case-insensitive compares lower case.
    EXPECT_TRUE(FrameFilterKeeps("anything", "", false));
    EXPECT_TRUE(FrameFilterKeeps("", "", true));
    EXPECT_TRUE(FrameFilterKeeps("Shot 12", "SHOT", false));
    EXPECT_FALSE(FrameFilterKeeps("Shot 12", "SHOT", true));
    // Lower-casing "STRASSE" gives "strasse", not "straße", so the frame drops it.
    EXPECT_FALSE(FrameFilterKeeps(QString::fromUtf8("STRASSE"), QString::fromUtf8("straße"), false));
}

TEST(LogViewText, FilterLinesStopsWhenAsked)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    const auto keepsEven = [](const QString& line) { return line.toInt() % 2 == 0; };
    int polls = 0;
    // The check turns true only on its 101st call, yet all 100 even lines come back, so
    // FilterLines polls fewer than 101 times over 200 lines.
    EXPECT_EQ(FilterLines(lines, keepsEven, [&] { return ++polls > 100; }).size(), 100);
    EXPECT_GE(polls, 1);
    EXPECT_TRUE(FilterLines(lines, keepsEven, [] { return true; }).isEmpty());
    int second = 0;
    // Stopping on the second poll returns what was kept before it: a non-empty part that starts at
    // "0".
    const QStringList part = FilterLines(lines, keepsEven, [&] { return ++second == 2; });
    EXPECT_FALSE(part.isEmpty());
    EXPECT_LT(part.size(), 100);
    EXPECT_EQ(part.front(), "0");
}

TEST(LogViewText, SaveAsNaming)
{
    // Extensions are taken from the patterns after each "|" label, without "*." and in their own
    // letter case; "*.*" adds none.
    const QStringList extensions = DefaultExtensions(
        "Text Files (*.txt)|*.txt|Log Files (*.log)|*.LOG|Rich Text Files (*.rtf)|*.rtf|All Files (*.*)|*.*");
    EXPECT_EQ(extensions, (QStringList{"txt", "LOG", "rtf"}));
    EXPECT_EQ(ExtensionTypeIndex("rtf", extensions), 2);
    EXPECT_EQ(ExtensionTypeIndex("log", extensions), -1); // exact letter case only
    EXPECT_EQ(ExtensionTypeIndex("csv", extensions), -1);
    // An index inside the list puts that type's extension on the name, replacing any other. Index
    // 3 is past the list, so the name stays as typed.
    EXPECT_EQ(SaveAsFinalName("/d/export.csv", 0, extensions), "/d/export.txt");
    EXPECT_EQ(SaveAsFinalName("/d/export", 2, extensions), "/d/export.rtf");
    EXPECT_EQ(SaveAsFinalName("/d/export.csv", 3, extensions), "/d/export.csv"); // All Files
    EXPECT_EQ(SaveAsFinalName("/d/export.csv", 0, QStringList{"*"}), "/d/export.");
}

TEST(LogViewText, TextFilesKeepTheirEncodingAndGetCrLf)
{
    // The 0xE9 byte is not UTF-8, so the file reads as Latin-1, with "\r\n" read as "\n". Saving
    // writes every "\n", the bare one too, as "\r\n".
    const DecodedText latin = DecodeText(QByteArray("caf\xE9\r\nline 2\n"));
    EXPECT_EQ(latin.encoding, TextEncoding::Latin1);
    EXPECT_EQ(latin.text, QString::fromUtf8("café\nline 2\n"));
    EXPECT_EQ(EncodeText(latin.text, latin.encoding), QByteArray("caf\xE9\r\nline 2\r\n"));
    // A character Latin-1 cannot hold makes the file UTF-8 rather than lose it.
    EXPECT_EQ(EncodeText(QString::fromUtf8("€"), TextEncoding::Latin1), QByteArray("\xE2\x82\xAC"));

    // A leading UTF-8 byte-order mark is stripped from the text, remembered as Utf8Bom and written
    // back on saving.
    const DecodedText bom = DecodeText(QByteArray("\xEF\xBB\xBFz\xC3\xA9"));
    EXPECT_EQ(bom.encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(bom.text, QString::fromUtf8("zé"));
    EXPECT_EQ(EncodeText(bom.text, bom.encoding), QByteArray("\xEF\xBB\xBFz\xC3\xA9"));
    EXPECT_EQ(DecodeText("a\nb").encoding, TextEncoding::Utf8);
    // Only the first mark is the file's: a second one is its text and is saved again.
    const DecodedText twice = DecodeText(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFz"));
    EXPECT_EQ(twice.text, QString(QChar(0xFEFF)) + "z");
    EXPECT_EQ(EncodeText(twice.text, twice.encoding), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFz"));
}

TEST(LogViewText, FilterBackupIsPrivateAndGoesAway)
{
    QString path;
    {
        FilterBackup backup;
        std::string error;
        ASSERT_TRUE(backup.Save(QString::fromUtf8("one\ntwo ü"), error)) << error;
        path = backup.Path();
        EXPECT_TRUE(backup.Active());
        // The file must not be readable by group or others, nor writable by others.
        EXPECT_EQ((QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)).toInt(), 0);
        QString text;
        ASSERT_TRUE(backup.Restore(text, error));
        EXPECT_EQ(text, QString::fromUtf8("one\ntwo ü"));
        EXPECT_FALSE(backup.Active());
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(backup.Save("again", error));
        // The second Save's file is the one the destructor must remove.
        path = backup.Path();
    }
    EXPECT_FALSE(QFile::exists(path)); // destroyed with the backup
}

TEST(Rtf, RoundTripKeepsTextAndStyles)
{
    const QString control = QString(" control ") + QChar(3) + QChar(0);
    // Each run is its text and three style flags. The texts cover braces, backslash, tab, newline,
    // control characters, and characters beyond Latin-1 and beyond the BMP.
    const RtfRuns runs = {{"plain {braces} \\ tab\there\n" + control, false, false, false},
                          {"bold", true, false, false},
                          {QString::fromUtf8(" café € 😀\n"), false, true, true},
                          {"last", false, false, false}};
    const QByteArray rtf = WriteRtf(runs, "Mono");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil Mono;}}"));
    EXPECT_TRUE(rtf.contains("\\u233?"));
    EXPECT_TRUE(rtf.contains("\\par\r\n"));
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    const RtfRuns back = ParseRtf(rtf);
    ASSERT_EQ(back.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(back[i].text, runs[i].text) << i;
        EXPECT_TRUE(back[i].SameFormat(runs[i])) << i;
    }
}

TEST(Rtf, ReadsWhatOtherProgramsWrite)
{
    // Besides text, this input has a font table, a colour table, a generator group, paragraph
    // settings and a picture group, none of which may add text.
    const QByteArray wordpad =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 It\\rquote s \\b bold\\b0  and \\'92q\\'e9\\par\r\n"
        "{\\pict\\wmetafile8 0123abcd}\\uc2\\u8364\\'80\\'80!\\line x\\~y\\par\r\n}";
    const RtfRuns runs = ParseRtf(wordpad);
    EXPECT_EQ(RunsText(runs), QString::fromUtf8("It\u2019s bold and \u2019q\u00E9\n€!\nx\u00A0y\n"));
    ASSERT_GE(runs.size(), 3u);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "bold");
    EXPECT_TRUE(IsRtf(wordpad));
    EXPECT_FALSE(IsRtf("plain {\\rtf"));
}

TEST(Rtf, MalformedInputGivesWhatCouldBeRead)
{
    EXPECT_EQ(RunsText(ParseRtf("{\\rtf1 abc")), "abc");
    // Surplus closing braces and a trailing lone backslash are dropped, and bad or cut-off hex
    // escapes give no text.
    EXPECT_EQ(RunsText(ParseRtf("{\\rtf1 a}}}}b\\")), "ab");
    EXPECT_EQ(RunsText(ParseRtf("{\\rtf1 \\'zz\\'4")), "");
    // 100000 unclosed nested groups still give their "x".
    EXPECT_EQ(RunsText(ParseRtf(QByteArray(100000, '{') + "x")), "x");
    EXPECT_TRUE(ParseRtf("").empty());
}

} // namespace
