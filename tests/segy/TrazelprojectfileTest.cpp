/*
 * Saves and loads project records with SaveProjectFile and LoadProjectFile, checking both the text
 * the saver writes and the record the loader rebuilds. The saver writes sections in a fixed order,
 * with CRLF line ends, a fixed count of decimals that does not follow the locale, and UTF-8 text.
 * The loader accepts bare LF and lower-case names, turns missing or unreadable values into zero,
 * clamps counts, and packs the SPS constants together. Layout and Expected turn a saved file and a
 * compact spec into comparable lists of key names. A failed save must return false and leave the
 * earlier file as it was.
 */
#include "segy/Trazelprojectfile.h"

#include "tests/support/CommaLocale.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

namespace {

using TestSupport::ReadFileBytes;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The "[section]" and key lines of a file, in order, without values.
std::vector<std::string> Layout(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Files are saved with CRLF and getline leaves the '\r' in place, so it is dropped here;
        // files with bare LF pass through unchanged.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are skipped. A section header has no '=', so find returns npos and substr
        // keeps the whole line.
        if (!line.empty())
            names.push_back(line.substr(0, line.find('=')));
    }
    return names;
}

// Expands "Key*N" into Key_0 .. Key_N-1.
std::vector<std::string> Expected(std::initializer_list<std::string> spec)
{
    std::vector<std::string> names;
    for (const std::string& item : spec) {
        // For "AnnotationNdx*6" the key is "AnnotationNdx" and stoi reads 6, which gives
        // AnnotationNdx_0 through AnnotationNdx_5.
        const std::size_t star = item.find('*');
        if (star == std::string::npos) {
            names.push_back(item);
            continue;
        }
        const std::string key = item.substr(0, star);
        for (int i = 0; i < std::stoi(item.substr(star + 1)); ++i)
            names.push_back(key + "_" + std::to_string(i));
    }
    return names;
}

// Runs under CommaLocale, so a saver that formatted numbers through the locale would write "5,000"
// and fail the text checks. The target record is given non-default values first, so the loader has
// to overwrite them.
TEST(Trazelprojectfile, AFreshRecordSurvivesSaveAndLoad)
{
    TestSupport::CommaLocale comma;
    TempDir dir;
    const std::string path = dir.File("Project/Survey1.trz");
    std::filesystem::create_directory(dir.File("Project"));
    const trazel_parm_struct fresh;
    ASSERT_TRUE(SaveProjectFile(path, fresh));
    trazel_parm_struct loaded;
    loaded.SegyFile = "something else";
    loaded.PickScale = 7;
    ASSERT_TRUE(LoadProjectFile(path, loaded));
    EXPECT_TRUE(loaded == fresh);

    const std::string text = ReadFileBytes(path);
    // Each key has its own count of decimals: two for Version, three for TracesPerCm and
    // PickScale, five for Gain. Colours are written as decimal integers, so 0x00FFFF appears as
    // 65535, and booleans are written as 0 or 1. An empty SPS constant still gets its key.
    for (const char* line : {"Version=0.00\r\n", "TracesPerCm=5.000\r\n", "PickScale=1.000\r\n", "Gain=0.00000\r\n",
                             "FillColour=65535\r\n", "BigEndian=1\r\n", "SpsXConstant_Count=14\r\n", "SpsXConstant_13=\r\n"})
        EXPECT_TRUE(Contains(text, line)) << line;
}

// The layout is compared as one list, so adding, dropping or moving any key or section fails this
// test. Arrays are written in full, for example all 100 OutputField entries whatever
// NumOutputFields holds, and SpsXConstant_Count comes before the SPS list.
TEST(Trazelprojectfile, SectionsAndKeysComeInTheirOrder)
{
    TempDir dir;
    ASSERT_TRUE(SaveProjectFile(dir.File("order.trz"), trazel_parm_struct()));
    const std::vector<std::string> expected = Expected({
        "[GENERAL]", "Version",
        "[SETUP]", "SegyFile", "NumTraceHeader", "BigEndian", "Cggv", "SampleFormat", "RecLenUsed", "AnnotationNdx*6",
        "SortNdx*10", "FillColour", "TraceColour", "InternalPickColour", "ExternalPickColour", "TraceSorting",
        "[PLOT]", "PanelVisible*20", "WiggleFill", "Polarity", "TimeLines",
        "[PLOT_DISPLAY]", "Gain", "TracesPerCm", "TracesPerPage", "RecLenPlot", "InterTrace",
        "[PLOT_AGC]", "Agc", "AgcGate", "AgcLevel", "AgcFactor",
        "[PLOT_FILTER]", "FilterOn", "FilterNumFilters", "FilterLength", "FilterMP", "FilterType*3", "Filter*18",
        "[PLOT_FB_PICK]", "OutputFbPicks", "NoiseWinFixed", "FbNoiseWin", "FbSignalWin", "FbMinSnRatio", "FbMinTime",
        "FbMaxTime", "FbConstrainVelocity", "FbMinVelocity", "FbMaxVelocity",
        "[PLOT_LMO]", "NmoVelocity", "NmoOffset",
        "[EXPORT]", "ExportFile", "ExportFormat", "ExportHeaderRow", "ExportAppend", "ExportFromTrace", "ExportToTrace",
        "NumOutputFields", "OutputField*100", "ExportSpsSource", "ExportSpsReceiver", "ExportSpsRelation",
        "TraceHeaderSourceField*14", "TraceHeaderReceiverField*14", "TraceHeaderRelationField*14", "SpsXConstant_Count",
        "SpsXConstant*14",
        "[IMPORT]", "ImportFile", "PickScale", "NumInputFields", "InputField*100",
        "[SEARCH]", "SrchNdx*10",
    });
    EXPECT_EQ(Layout(ReadFileBytes(dir.File("order.trz"))), expected);
}

TEST(Trazelprojectfile, ValuesLoseTheirFinerDigits)
{
    TempDir dir;
    const std::string path = dir.File("v.trz");
    trazel_parm_struct p;
    p.Version = 2.04;
    p.Gain = 0.000004;
    p.TracesPerCm = 2.34567;
    p.NmoVelocity = 1500.0006;
    p.FilterParms.Filter[0] = 0.1;
    p.FilterParms.Filter[1] = 16777217.0; // above single precision's integers
    p.FilterParms.Filter[17] = -2.0005;
    // SegyFile already holds UTF-8 and is written byte for byte. The SPS constant holds the single
    // byte 0xE9, is written as its two-byte UTF-8 form, and is turned back into one byte on load.
    p.SegyFile = "/data/S\xC3\xA9ismique 1.sgy";
    p.SpsXConstant[2].Assign("R\xE9" "f");
    ASSERT_TRUE(SaveProjectFile(path, p));
    const std::string text = ReadFileBytes(path);
    // Filter_1 shows that filter values pass through single precision: 16777217 cannot be held
    // there, so it is written as 16777216.000.
    for (const char* line : {"Version=2.04\r\n", "Gain=0.00000\r\n", "TracesPerCm=2.346\r\n", "NmoVelocity=1500.001\r\n",
                             "Filter_0=0.100\r\n", "Filter_1=16777216.000\r\n", "Filter_17=-2.000\r\n",
                             "SegyFile=/data/S\xC3\xA9ismique 1.sgy\r\n", "SpsXConstant_2=R\xC3\xA9" "f\r\n"})
        EXPECT_TRUE(Contains(text, line)) << line;

    trazel_parm_struct loaded;
    ASSERT_TRUE(LoadProjectFile(path, loaded));
    EXPECT_EQ(loaded.Version, 2.04);
    EXPECT_EQ(loaded.Gain, 0.0); // automatic gain
    // The value read back is the written text 2.346, not the original 2.34567.
    EXPECT_EQ(loaded.TracesPerCm, 2.346);
    // 0.1 survives because its written text "0.100" parses to the same double as the literal 0.1.
    EXPECT_EQ(loaded.FilterParms.Filter[0], 0.1);
    EXPECT_EQ(loaded.SegyFile, p.SegyFile);
    EXPECT_EQ(loaded.SpsXConstant[2].View(), "R\xE9" "f");
}

// Loading starts from zero rather than from the defaults. Every key absent from the file reads as
// 0 or false, so BigEndian, WiggleFill and PanelVisible[0], which are true by default, come back
// false.
TEST(Trazelprojectfile, MissingKeysReadAsZeroNotAsDefaults)
{
    TempDir dir;
    WriteFileBytes(dir.File("empty.trz"), "");
    trazel_parm_struct p;
    p.SpsXConstant[5].Assign("kept");
    ASSERT_TRUE(LoadProjectFile(dir.File("empty.trz"), p));
    EXPECT_EQ(p.Version, 0.0);
    EXPECT_FALSE(p.BigEndian);
    EXPECT_EQ(p.PickScale, 0.0);
    EXPECT_EQ(p.TracesPerCm, 0.0);
    EXPECT_EQ(p.SampleFormat, 0);
    EXPECT_EQ(p.AgcGate, 0);
    EXPECT_FALSE(p.WiggleFill);
    EXPECT_FALSE(p.PanelVisible[0]);
    EXPECT_EQ(p.FillColour, 0u);
    EXPECT_EQ(p.SpsXConstant[5].View(), "kept"); // beyond the stored list: left as it was

    // Text that is not a number also reads as zero, and the load still reports success.
    WriteFileBytes(dir.File("bad.trz"), "[PLOT_DISPLAY]\r\nGain=abc\r\n[IMPORT]\r\nPickScale=abc\r\n");
    ASSERT_TRUE(LoadProjectFile(dir.File("bad.trz"), p));
    EXPECT_EQ(p.Gain, 0.0);
    EXPECT_EQ(p.PickScale, 0.0);
}

// Counts from the file are clamped into range, and negatives become 0. NumTraceHeader=500 becomes
// 100, FilterNumFilters=7 becomes 3 and NumOutputFields=1000 becomes 100. These lines end in bare
// LF.
TEST(Trazelprojectfile, CountsAreClampedToTheirArrays)
{
    TempDir dir;
    const std::string path = dir.File("c.trz");
    WriteFileBytes(path, "[SETUP]\nNumTraceHeader=500\nRecLenUsed=-20\n[PLOT_FILTER]\nFilterNumFilters=7\n"
                         "[EXPORT]\nNumOutputFields=1000\n[IMPORT]\nNumInputFields=-1\n");
    trazel_parm_struct p;
    ASSERT_TRUE(LoadProjectFile(path, p));
    EXPECT_EQ(p.NumTraceHeader, 100);
    EXPECT_EQ(p.RecLenUsed, 0);
    EXPECT_EQ(p.FilterParms.FilterNumFilters, 3);
    EXPECT_EQ(p.NumOutputFields, 100);
    EXPECT_EQ(p.NumInputFields, 0);

    // Loading again into the same record shows that clamping works from below as well, and that an
    // in-range value such as 37 passes through.
    WriteFileBytes(path, "[SETUP]\nNumTraceHeader=-4\n[PLOT_FILTER]\nFilterNumFilters=-1\n[EXPORT]\nNumOutputFields=37\n");
    ASSERT_TRUE(LoadProjectFile(path, p));
    EXPECT_EQ(p.NumTraceHeader, 0);
    EXPECT_EQ(p.FilterParms.FilterNumFilters, 0);
    EXPECT_EQ(p.NumOutputFields, 37);
}

TEST(Trazelprojectfile, SpsConstantsCloseUpAndAreCut)
{
    TempDir dir;
    const std::string path = dir.File("s.trz");
    // SPS constants are taken in index order and packed from slot 0, so _3 and _4 land in slots 0
    // and 1 and slot 2 stays empty. The 40-character entry is cut to 31 characters.
    WriteFileBytes(path, "[EXPORT]\nSpsXConstant_3=third\nSpsXConstant_4=" + std::string(40, 'z') + "\n");
    trazel_parm_struct p;
    ASSERT_TRUE(LoadProjectFile(path, p));
    EXPECT_EQ(p.SpsXConstant[0].View(), "third");
    EXPECT_EQ(p.SpsXConstant[1].View(), std::string(31, 'z'));
    EXPECT_EQ(p.SpsXConstant[2].View(), "");
}

TEST(Trazelprojectfile, AWindowsMadeProjectSurvivesALoad)
{
    TempDir dir;
    const std::string path = dir.File("w.trz");
    // The file uses CRLF, Latin-1 bytes, a lower-case section and key, and leaves most fields out.
    // The 0xE9 in SegyFile becomes UTF-8 on load, while the SPS constant keeps its single byte
    // 0xB5.
    WriteFileBytes(path, "[GENERAL]\r\nVersion=2.03\r\n[SETUP]\r\nSegyFile=D:\\Donn\xE9" "es\\Ligne 7.sgy\r\n"
                         "NumTraceHeader=86\r\nBigEndian=1\r\n[plot_display]\r\ntracespercm=7.500\r\n"
                         "[EXPORT]\r\nSpsXConstant_Count=14\r\nSpsXConstant_0=\xB5s\r\n");
    trazel_parm_struct first;
    ASSERT_TRUE(LoadProjectFile(path, first));
    EXPECT_EQ(first.Version, 2.03);
    EXPECT_EQ(first.SegyFile, "D:\\Donn\xC3\xA9" "es\\Ligne 7.sgy");
    EXPECT_EQ(first.NumTraceHeader, 86);
    EXPECT_TRUE(first.BigEndian);
    EXPECT_EQ(first.TracesPerCm, 7.5);
    EXPECT_EQ(first.SpsXConstant[0].View(), "\xB5s");

    // A second save and load must reproduce the first load exactly, so the text conversion happens
    // only once.
    ASSERT_TRUE(SaveProjectFile(path, first));
    EXPECT_TRUE(Contains(ReadFileBytes(path), "SegyFile=D:\\Donn\xC3\xA9" "es\\Ligne 7.sgy\r\n"));
    trazel_parm_struct second;
    ASSERT_TRUE(LoadProjectFile(path, second));
    EXPECT_TRUE(second == first);
}

TEST(Trazelprojectfile, LoadNeedsAFileAndAcceptsAReadOnlyOne)
{
    TempDir dir;
    trazel_parm_struct p;
    // A missing path fails without creating the file, and a folder passed as the path fails too.
    EXPECT_FALSE(LoadProjectFile(dir.File("missing.trz"), p));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.trz")));
    EXPECT_FALSE(LoadProjectFile(dir.Path(), p));

    const std::string path = dir.File("ro.trz");
    WriteFileBytes(path, "[SETUP]\r\nNumTraceHeader=12\r\n");
    ::chmod(path.c_str(), 0444);
    // A file with mode 0444 loads, and its mode is unchanged afterwards, so loading neither needs
    // nor sets write permission.
    ASSERT_TRUE(LoadProjectFile(path, p));
    EXPECT_EQ(p.NumTraceHeader, 12);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(Trazelprojectfile, AFailedSaveIsReportedAndKeepsThePreviousFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("plain"), "x");
    // Saving fails when the parent in the path is a plain file.
    EXPECT_FALSE(SaveProjectFile(dir.File("plain/p.trz"), trazel_parm_struct()));

    const std::string path = dir.File("full.trz");
    const std::string before = "[SETUP]\r\nNumTraceHeader=12\r\n\r\n";
    WriteFileBytes(path, before);
    {
        TestSupport::FileSizeLimit limit(200); // the project does not fit
        // With the size limit at 200 bytes, the write stops partway. The old bytes must remain,
        // and the folder must hold only "plain" and "full.trz", so no temporary file may be left
        // behind.
        EXPECT_FALSE(SaveProjectFile(path, trazel_parm_struct()));
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

} // namespace
