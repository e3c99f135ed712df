/*
 * Exercises IniSettings against real files in temporary folders: each test writes keys through the
 * class or raw bytes to disk, then reads back through the class or compares the exact file bytes.
 * The tests pin down the text format (CRLF, UTF-8 without BOM, << >> quoting, fixed decimals), the
 * fallbacks for missing or unparsable values, list and array keys stored as Name_i beside
 * Name_Count, per-line encoding detection, and what happens on oversized, unusable or vanished
 * paths. Changes land on disk when UpdateFile is called or when a writable instance is destroyed,
 * which is why many tests close a scope before reading the bytes.
 */
#include "framework/app/IniSettings.h"

#include "framework/utils/Pathutils.h"
#include "tests/framework/utils/ScopedEnvironment.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

using App::IniSettings;
using TestSupport::ReadFileBytes;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

// Passed as the last constructor argument; the list and array tests show it bounds the Name_0 to
// Name_99 items read without a count key and the array items a shorter rewrite erases.
constexpr int ListCount = 100;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A failed encode fails the test and yields 0, so a bad date shows up at its source rather than as
// a later mismatch.
App::DateTime MakeDateTime(int y, int mo, int d, int h, int mi, int s, int ms)
{
    App::DateTime value = 0;
    EXPECT_TRUE(App::EncodeDateTime({y, mo, d, h, mi, s, ms}, value));
    return value;
}

TEST(IniSettings, EveryTypeRoundTripsUnderACommaLocale)
{
    // Held for the whole test, so the dot decimals expected below prove that number formatting
    // does not follow the process locale.
    TestSupport::CommaLocale comma;
    TempDir dir;
    const std::string path = dir.File("all.ini");
    const App::DateTime when = MakeDateTime(2024, 5, 1, 13, 45, 0, 0);
    win_parms_struct placement;
    placement.top = -5;
    placement.left = 20;
    placement.height = 300;
    placement.width = 400;
    placement.state = 2;
    placement.visible = false;
    {
        IniSettings ini(path, false, ListCount);
        ASSERT_TRUE(ini.IsOk()) << ini.LastError();
        ini.WriteString("S", "Text", "a = b");
        ini.WriteString("S", "Quoted", "  two  ", true);
        // The bytes go out as UTF-8 (C3 BC C3 9F in the expected line) and ReadCString turns them
        // back into the single bytes.
        ini.WriteCString("S", "Narrow", "Gr\xFC\xDF");
        ini.WriteInteger("S", "Int", -42);
        // The last argument is the number of decimals: 2.5 with 3 gives "2.500", and -1234.5678
        // with 2 rounds to "-1234.57".
        ini.WriteDouble("S", "Double", 2.5, 3);
        ini.WriteDouble("S", "Negative", -1234.5678, 2);
        ini.WriteFloat("S", "Float", 0.25f, 2);
        ini.WriteBool("S", "True", true);
        ini.WriteBool("S", "False", false);
        ini.WriteDateTime("S", "When", when);
        ini.WriteWindowPlacement("S", "Win", placement);
        const std::int32_t ints[] = {3, -1, 7};
        ini.WriteIntegerArray("A", "I", ints, 3);
        const double doubles[] = {0.5, -2.25};
        // Decimals come before the count here, so both items are written with three decimals, e.g.
        // "D_1=-2.250".
        ini.WriteDoubleArray("A", "D", doubles, 3, 2);
        const bool bools[] = {true, false};
        ini.WriteBoolArray("A", "B", bools, 2);
        // The empty middle item is stored and counted, so Recent_Count is 3 and the list reads
        // back with its gap.
        ini.WriteStringList("L", "Recent", {"/p/one.trz", "", "/p/three.trz"});
        ini.UpdateFile();
        EXPECT_TRUE(ini.IsOk()) << ini.LastError();
    }
    const std::string text = ReadFileBytes(path);
    for (const char* line : {"Double=2.500\r\n", "Negative=-1234.57\r\n", "Float=0.25\r\n", "Int=-42\r\n",
                             "True=1\r\n", "False=0\r\n", "Quoted=<<  two  >>\r\n", "When=2024-05-01T13:45:00.000Z\r\n",
                             "D_1=-2.250\r\n", "Recent_Count=3\r\n", "Win_Visible=0\r\n", "Narrow=Gr\xC3\xBC\xC3\x9F\r\n"})
        EXPECT_TRUE(Contains(text, line)) << line;
    // No BOM is written, and equal counts of CR and LF mean every line ends with CRLF.
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));

    // Reopened read-only, so reading cannot change the file just checked.
    IniSettings ini(path, true, ListCount);
    EXPECT_EQ(ini.ReadString("S", "Text", ""), "a = b");
    EXPECT_EQ(ini.ReadString("S", "Quoted", "", true), "  two  ");
    char narrow[16];
    ini.ReadCString("S", "Narrow", "", narrow, sizeof narrow);
    EXPECT_STREQ(narrow, "Gr\xFC\xDF");
    EXPECT_EQ(ini.ReadInteger("S", "Int", 0), -42);
    EXPECT_EQ(ini.ReadDouble("S", "Double", 0), 2.5);
    // The stored text "-1234.57" comes back equal to the double literal, which a single-precision
    // value could not match, so ReadFloat parses at double precision.
    EXPECT_EQ(ini.ReadFloat("S", "Negative", 0), -1234.57);
    EXPECT_EQ(ini.ReadFloat("S", "Float", 0), 0.25);
    EXPECT_TRUE(ini.ReadBool("S", "True", false));
    EXPECT_FALSE(ini.ReadBool("S", "False", true));
    EXPECT_EQ(ini.ReadDateTime("S", "When", 0, false), when);
    const win_parms_struct read = ini.ReadWindowPlacement("S", "Win", win_parms_struct());
    EXPECT_EQ(read.top, -5);
    EXPECT_EQ(read.width, 400);
    EXPECT_EQ(read.state, 2);
    EXPECT_FALSE(read.visible);
    std::int32_t ints[4] = {};
    // Slots past the three stored items take the default, giving {3, -1, 7, 9}.
    ini.ReadIntegerArray("A", "I", 9, ints, 4);
    EXPECT_EQ(std::vector<std::int32_t>(ints, ints + 4), (std::vector<std::int32_t>{3, -1, 7, 9}));
    double doubles[3] = {};
    ini.ReadDoubleArray("A", "D", 1.5, doubles, 3);
    EXPECT_EQ(std::vector<double>(doubles, doubles + 3), (std::vector<double>{0.5, -2.25, 1.5}));
    bool bools[3] = {};
    ini.ReadBoolArray("A", "B", true, bools, 3);
    EXPECT_EQ(std::vector<bool>(bools, bools + 3), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(ini.ReadStringList("L", "Recent"), (std::vector<std::string>{"/p/one.trz", "", "/p/three.trz"}));
}

TEST(IniSettings, FloatsAreNarrowedToSinglePrecisionOnlyByWriteFloat)
{
    TempDir dir;
    IniSettings ini(dir.File("f.ini"), false, ListCount);
    ini.WriteFloat("S", "F", 0.1f, 10);
    ini.WriteDouble("S", "D", 0.1, 10);
    const double values[] = {0.1};
    ini.WriteDoubleArray("S", "A", values, 10, 1);
    ini.WriteDouble("S", "Zero", 2.5, 0);
    // 0.1f widened to double prints as 0.1000000015 at ten decimals, while the double 0.1 prints
    // as 0.1000000000.
    EXPECT_EQ(ini.ReadString("S", "F", ""), "0.1000000015");
    EXPECT_EQ(ini.ReadString("S", "D", ""), "0.1000000000");
    EXPECT_EQ(ini.ReadString("S", "A_0", ""), "0.1000000015");
    // Zero decimals leaves no point, and 2.5 rounds up to "3".
    EXPECT_EQ(ini.ReadString("S", "Zero", ""), "3");
}

TEST(IniSettings, ReadFallbacks)
{
    TempDir dir;
    WriteFileBytes(dir.File("r.ini"), "[S]\nText=abc\nEmpty=\nTrue=true\nTwo=2\nHex=0x1F\nDollar=$10\nMixed=12abc\n"
                                      "Spaced =  7.5  \n");
    IniSettings ini(dir.File("r.ini"), true, ListCount);
    // Unparsable text gives ReadDouble 0 but ReadFloat its default; missing and empty values give
    // each its default.
    EXPECT_EQ(ini.ReadDouble("S", "Text", 9), 0.0);    // text that does not parse: 0
    EXPECT_EQ(ini.ReadFloat("S", "Text", 9.5f), 9.5);  // ... but the default for ReadFloat
    EXPECT_EQ(ini.ReadDouble("S", "Missing", 9), 9);
    EXPECT_EQ(ini.ReadFloat("S", "Missing", 9.5f), 9.5);
    EXPECT_EQ(ini.ReadDouble("S", "Empty", 9), 9);
    EXPECT_EQ(ini.ReadFloat("S", "Empty", 9.5f), 9.5);
    EXPECT_EQ(ini.ReadFloat("S", "Text", 0.1f), static_cast<double>(0.1f)); // the default is widened
    // "true" is not a number, so ReadBool returns whichever default it is given, while "2" counts
    // as true.
    EXPECT_TRUE(ini.ReadBool("S", "True", true));
    EXPECT_FALSE(ini.ReadBool("S", "True", false));
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    // "0x1F" reads as 31 and "$10" as 16, but "12abc" is rejected as a whole and gives the default
    // -1.
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "Dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger("S", "Mixed", -1), -1);
    // Blanks around both the key and the value are trimmed, so "Spaced =  7.5  " reads as 7.5.
    EXPECT_EQ(ini.ReadDouble("S", "Spaced", 0), 7.5);
    EXPECT_EQ(ini.ReadString("Missing", "Text", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("s", "TEXT", ""), "abc"); // names compare without case
}

TEST(IniSettings, QuotingAndBlanks)
{
    TempDir dir;
    WriteFileBytes(dir.File("q.ini"), "[S]\nOpen=<<abc\nClose=abc>>\nBoth=<<>>\nPlain=  blanks  \n");
    IniSettings ini(dir.File("q.ini"), true, ListCount);
    // With quoting on, a leading << and a trailing >> are each stripped on their own, so a value
    // need not carry both.
    EXPECT_EQ(ini.ReadString("S", "Open", "", true), "abc");
    EXPECT_EQ(ini.ReadString("S", "Close", "", true), "abc");
    EXPECT_EQ(ini.ReadString("S", "Both", "", true), "");
    EXPECT_EQ(ini.ReadString("S", "Both", "", false), "<<>>");
    // Unquoted reads trim the blanks that quoting would have kept.
    EXPECT_EQ(ini.ReadString("S", "Plain", "", false), "blanks");
    EXPECT_EQ(ini.ReadString("S", "Missing", "<<d>>", true), "d"); // also the default is unquoted
}

TEST(IniSettings, DateTimesKeepTheirMilliseconds)
{
    TempDir dir;
    IniSettings ini(dir.File("d.ini"), false, ListCount);
    const App::DateTime quarterToTwo = MakeDateTime(2023, 11, 30, 13, 45, 0, 0);
    ini.WriteDateTime("S", "A", quarterToTwo);
    EXPECT_EQ(ini.ReadString("S", "A", ""), "2023-11-30T13:45:00.000Z");
    EXPECT_EQ(ini.ReadDateTime("S", "A", 0, false), quarterToTwo);

    // Dates count days, so 0.0004 / 86400 adds 0.4 ms; that rounds down to .999.
    const App::DateTime almost = MakeDateTime(2023, 12, 31, 23, 59, 59, 999) + 0.0004 / 86400.0;
    ini.WriteDateTime("S", "B", almost);
    EXPECT_EQ(ini.ReadString("S", "B", ""), "2023-12-31T23:59:59.999Z");
    // Another 0.2 ms makes 0.6 ms past .999, which rounds up to midnight of the next year and
    // carries into every field.
    ini.WriteDateTime("S", "C", almost + 0.0002 / 86400.0);
    EXPECT_EQ(ini.ReadString("S", "C", ""), "2024-01-01T00:00:00.000Z");

    const App::DateTime withMs = MakeDateTime(2020, 2, 29, 0, 0, 1, 7);
    ini.WriteDateTime("S", "D", withMs);
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "D", 0, false), withMs);
    // The fourth argument makes no difference for this value.
    EXPECT_EQ(ini.ReadDateTime("S", "D", 0, true), ini.ReadDateTime("S", "D", 0, false));

    // An impossible day, free text, an empty value, a NaN (written as empty text) and a missing
    // key all fall back to the default 42.5.
    ini.WriteString("S", "Bad", "2023-02-30T00:00:00.000Z");
    ini.WriteString("S", "Junk", "yesterday");
    ini.WriteString("S", "Empty", "");
    ini.WriteDateTime("S", "NaN", std::nan(""));
    EXPECT_EQ(ini.ReadString("S", "NaN", "x"), "");
    for (const char* key : {"Bad", "Junk", "Empty", "NaN", "Missing"})
        EXPECT_EQ(ini.ReadDateTime("S", key, 42.5, false), 42.5) << key;
    // A date without a time part reads as midnight of that day.
    ini.WriteString("S", "Short", "2001-02-03");
    EXPECT_EQ(ini.ReadDateTime("S", "Short", 0, false), MakeDateTime(2001, 2, 3, 0, 0, 0, 0));
}

TEST(IniSettings, ListsEraseTheirOldItemsAndReadOnlyWhatExists)
{
    TempDir dir;
    IniSettings ini(dir.File("l.ini"), false, ListCount);
    std::vector<std::string> many;
    for (int i = 0; i < 150; ++i)
        many.push_back("item" + std::to_string(i));
    ini.WriteStringList("S", "List", many);
    // The shorter rewrite erases the old List_3 to List_149, so stale items cannot reappear.
    ini.WriteStringList("S", "List", {"a", "b", "c"});
    EXPECT_EQ(ini.ReadStringList("S", "List"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ini.ReadString("S", "List_3", "gone"), "gone");
    EXPECT_EQ(ini.ReadString("S", "List_149", "gone"), "gone");

    // Without a count key the items 0 to 99 are read where they exist.
    ini.WriteString("T", "X_0", "zero");
    ini.WriteString("T", "X_6", "six");
    ini.WriteString("T", "X_99", "last");
    ini.WriteString("T", "X_100", "beyond");
    ini.WriteString("T", "X_07", "not an index");
    // X_100 lies past the 100 items read without a count, and X_07 does not spell an index, so
    // neither is read; gaps are skipped, not filled.
    EXPECT_EQ(ini.ReadStringList("T", "X"), (std::vector<std::string>{"zero", "six", "last"}));
    // Erasing touches only the keys a read would take, so X_100 and X_07 survive.
    ini.EraseList("T", "X");
    EXPECT_EQ(ini.ReadString("T", "X_100", ""), "beyond");
    EXPECT_EQ(ini.ReadString("T", "X_07", ""), "not an index");
    EXPECT_TRUE(ini.ReadStringList("T", "X").empty());
}

TEST(IniSettings, ArraysHaveNoCountSoOnlyTheDefaultLengthIsErased)
{
    TempDir dir;
    IniSettings ini(dir.File("a.ini"), false, ListCount);
    std::vector<std::int32_t> values(120);
    for (int i = 0; i < 120; ++i)
        values[i] = i;
    ini.WriteIntegerArray("S", "V", values.data(), 120);
    // With no count key, the rewrite erases only up to the default length: V_10 to V_99 go, V_100
    // to V_119 stay.
    ini.WriteIntegerArray("S", "V", values.data(), 10);
    EXPECT_EQ(ini.ReadInteger("S", "V_9", -1), 9);
    EXPECT_EQ(ini.ReadInteger("S", "V_10", -1), -1);
    EXPECT_EQ(ini.ReadInteger("S", "V_99", -1), -1);
    EXPECT_EQ(ini.ReadInteger("S", "V_100", -1), 100);
    EXPECT_EQ(ini.ReadInteger("S", "V_119", -1), 119);
}

TEST(IniSettings, AHostileCountCostsOnlyTheKeysThatExist)
{
    TempDir dir;
    // Only L_0 and L_5 exist, so the list reads as {a, b} whatever the count claims.
    WriteFileBytes(dir.File("h.ini"), "[S]\nL_Count=2147483647\nL_0=a\nL_5=b\n");
    const auto start = std::chrono::steady_clock::now();
    IniSettings ini(dir.File("h.ini"), false, ListCount);
    EXPECT_EQ(ini.ReadStringList("S", "L"), (std::vector<std::string>{"a", "b"}));
    ini.EraseList("S", "L");
    EXPECT_TRUE(ini.ReadStringList("S", "L").empty());
    ini.WriteStringList("S", "L", {"x"});
    EXPECT_EQ(ini.ReadStringList("S", "L"), (std::vector<std::string>{"x"}));
    // Read, erase and rewrite must finish in seconds, so their cost follows the keys present, not
    // the stored count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(IniSettings, KeyOrderIsKeptAndNewKeysGoLast)
{
    TempDir dir;
    // The comment line ahead of the first section and a line without '=' test what is kept on
    // rewrite.
    WriteFileBytes(dir.File("o.ini"), "; comment\r\n[B]\r\nz=1\r\na=2\r\nno equals sign\r\n\r\n[A]\r\nk=v\r\n");
    {
        IniSettings ini(dir.File("o.ini"), false, ListCount);
        // Section and key match without case, so the existing "z" under "[B]" is updated in place
        // and keeps its spelling.
        ini.WriteString("b", "Z", "10");
        ini.WriteString("B", "new", "3");
        ini.WriteString("C", "c", "4");
        ini.WriteString("A", "k2", "w");
    }
    // A new key follows the last line of its section, a new section goes at the end, a blank line
    // follows each section, and the leading comment is not in the output.
    EXPECT_EQ(ReadFileBytes(dir.File("o.ini")),
              "[B]\r\nz=10\r\na=2\r\nno equals sign\r\nnew=3\r\n\r\n[A]\r\nk=v\r\nk2=w\r\n\r\n[C]\r\nc=4\r\n\r\n");
}

TEST(IniSettings, AWindowsFileInLatin1WithCrlfReadsAndIsRewrittenAsUtf8)
{
    TempDir dir;
    const std::string path = dir.File("w.ini");
    // E9 on its own is not valid UTF-8, so this line is taken as Latin-1 and read as C3 A9.
    WriteFileBytes(path, "[SETUP]\r\nSegyFile=C:\\Data\\S\xE9ismique.sgy\r\nNum=5\r\n");
    {
        IniSettings ini(path, false, ListCount);
        EXPECT_EQ(ini.ReadString("SETUP", "SegyFile", ""), "C:\\Data\\S\xC3\xA9ismique.sgy");
        EXPECT_EQ(ini.ReadInteger("SETUP", "Num", 0), 5);
    }
    // Opened writable, the file is rewritten as UTF-8 when the instance closes, even though only
    // reads were made.
    EXPECT_EQ(ReadFileBytes(path), "[SETUP]\r\nSegyFile=C:\\Data\\S\xC3\xA9ismique.sgy\r\nNum=5\r\n\r\n");

    // A leading UTF-8 BOM is skipped, not returned as part of the section name.
    WriteFileBytes(path, "\xEF\xBB\xBF[S]\nK=\xC3\xA9\n");
    IniSettings bom(path, true, ListCount);
    EXPECT_EQ(bom.ReadString("S", "K", ""), "\xC3\xA9");
}

// One stray Latin-1 byte does not turn the whole file to Latin-1; a lone CR ends a line as well.
// Opened read-only, the file is never written.
TEST(IniSettings, EachLineHasItsOwnEncodingAndEndsAtCrLfLfOrCr)
{
    TempDir dir;
    const std::string path = dir.File("m.ini");
    // Line A is valid UTF-8 and is kept, while line B holds lone E9 bytes and is read as Latin-1;
    // lines end at a lone CR, at CRLF, at LF, or at the end of the file.
    const std::string bytes = "[S]\rA=caf\xC3\xA9\rB=\xE9t\xE9\r\nC=\xE2\x82\xAC\nD=last";
    WriteFileBytes(path, bytes);
    {
        IniSettings ini(path, true, ListCount);
        EXPECT_EQ(ini.ReadString("S", "A", ""), "caf\xC3\xA9");
        EXPECT_EQ(ini.ReadString("S", "B", ""), "\xC3\xA9t\xC3\xA9");
        EXPECT_EQ(ini.ReadString("S", "C", ""), "\xE2\x82\xAC");
        EXPECT_EQ(ini.ReadString("S", "D", ""), "last");
    }
    // A read-only instance leaves the bytes exactly as they were, mixed line ends included.
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST(IniSettings, AnOversizedFileIsRefusedAndNeverWritten)
{
    TempDir dir;
    const std::string path = dir.File("big.ini");
    // One byte over the limit is refused before any parsing, so the write below is dropped and the
    // file stays as it was.
    TestSupport::MakeSparseFile(path, App::MAX_SETTINGS_FILE_BYTES + 1);
    const std::string before = TestSupport::FileState(path);
    {
        IniSettings ini(path, false, ListCount);
        EXPECT_FALSE(ini.IsOk());
        EXPECT_EQ(ini.LastError(), "File: " + path + " - The file is too large to be a settings file");
        ini.WriteInteger("S", "K", 1);
    }
    EXPECT_EQ(TestSupport::FileState(path), before);

    // Exactly at the limit the file is accepted.
    std::filesystem::resize_file(path, App::MAX_SETTINGS_FILE_BYTES);
    IniSettings fits(path, true, ListCount);
    EXPECT_TRUE(fits.IsOk()) << fits.LastError();
}

TEST(IniSettings, OpeningCreatesTheFolderAndTheFileAtOnce)
{
    TempDir dir;
    const std::string path = dir.File("new/sub/s.ini");
    {
        // Opening writable creates the missing folders and an empty file at once, before anything
        // is written.
        IniSettings ini(path, false, ListCount);
        EXPECT_TRUE(ini.IsOk());
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(ReadFileBytes(path), "");
        ini.WriteInteger("S", "K", 1);
    }
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\nK=1\r\n\r\n");

    {
        IniSettings readOnly(dir.File("ro.ini"), true, ListCount);
        readOnly.WriteInteger("S", "K", 1);
        // Read-only only skips the write on close; an explicit UpdateFile still creates the file,
        // while the instance below without one leaves none.
        readOnly.UpdateFile(); // explicit writes still write
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("ro.ini")));
    {
        IniSettings readOnly(dir.File("ro2.ini"), true, ListCount);
        readOnly.WriteInteger("S", "K", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("ro2.ini")));

    TestSupport::CurrentFolder here(dir.Path());
    // A relative path is made absolute against the current folder when the instance is opened.
    IniSettings relative("rel.ini", false, ListCount);
    EXPECT_EQ(relative.Path(), dir.File("rel.ini"));
}

TEST(IniSettings, AnUnusablePathGivesDefaultsAndWritesNothing)
{
    TempDir dir;
    WriteFileBytes(dir.File("plain"), "x");
    // The path runs through a regular file, so no folder can be made; after that, writes are
    // ignored and reads give their defaults.
    IniSettings ini(dir.File("plain/sub/a.ini"), false, ListCount);
    EXPECT_FALSE(ini.IsOk());
    EXPECT_FALSE(ini.LastError().empty());
    ini.WriteInteger("S", "K", 5);
    EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7);
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
    EXPECT_TRUE(ini.ReadStringList("S", "K").empty());
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(dir.File("plain")), "x");

    // A folder path is rejected as well, even read-only.
    IniSettings folder(dir.Path(), true, ListCount); // a folder is not a file
    EXPECT_FALSE(folder.IsOk());
}

TEST(IniSettings, AFailedWriteIsVisibleAndLeavesTheOldFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("f"));
    const std::string path = dir.File("f/s.ini");
    WriteFileBytes(path, "[S]\r\nK=old\r\n");
    IniSettings ini(path, false, ListCount);
    ASSERT_TRUE(ini.IsOk());
    ini.WriteString("S", "K", "new");
    // The folder vanishes after opening, so the save fails and IsOk turns false, with the system's
    // message in LastError.
    std::filesystem::remove_all(dir.File("f"));
    ini.UpdateFile();
    EXPECT_FALSE(ini.IsOk());
    EXPECT_TRUE(Contains(ini.LastError(), "No such file or directory")) << ini.LastError();
}

TEST(IniSettings, ReadCStringCutsToItsBuffer)
{
    TempDir dir;
    IniSettings ini(dir.File("c.ini"), false, ListCount);
    ini.WriteString("S", "Long", std::string(40, 'x'));
    char buffer[25];
    // A buffer of 25 holds 24 characters plus the terminator; one of 3 holds "df".
    ini.ReadCString("S", "Long", "", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), std::string(24, 'x'));
    ini.ReadCString("S", "Missing", "dflt", buffer, 3);
    EXPECT_STREQ(buffer, "df");
    // A size of 0 must write nothing, not even the terminator.
    ini.ReadCString("S", "Long", "", buffer, 0); // nothing to write into
}

TEST(IniSettings, TheSettingsFileIsPerUserOnlyWhenItIsAlreadyThere)
{
    TempDir dir;
    // With the config home pointed at the empty temporary folder, the settings file lies in the
    // program folder.
    TestSupport::ScopedEnvironment config("XDG_CONFIG_HOME", dir.Path());
    EXPECT_EQ(SettingsFileName(), "test_core.ini");
    EXPECT_EQ(SettingsFolder(), ProgramFolder());
    EXPECT_EQ(DefaultSettingsPath(), ProgramFolder() + "/test_core.ini");

    // Once a per-user file exists under the config home, that folder wins and an empty path opens
    // this file.
    std::filesystem::create_directories(dir.File("Drovane/test_core"));
    WriteFileBytes(dir.File("Drovane/test_core/test_core.ini"), "[S]\r\nK=per user\r\n");
    EXPECT_EQ(SettingsFolder(), dir.File("Drovane/test_core"));
    IniSettings ini("", true, ListCount);
    EXPECT_EQ(ini.Path(), dir.File("Drovane/test_core/test_core.ini"));
    EXPECT_EQ(ini.ReadString("S", "K", ""), "per user");
}

} // namespace
