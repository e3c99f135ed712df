// The Setup, Text Header and Bin Header pages: opening SEG-Y files and showing their file headers.
#include "tests/workbench/FilePagesFixture.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Updown.h"
#include "tests/support/Hostilefiles.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace {

using TestSupport::FilePagesTest;
using TestSupport::SegyFixture;

// Adds nothing to FilePagesTest; the tests below use its helpers to write SEG-Y fixtures, start
// the main form on a file or project, script the boxes and dialogs, and read back what the pages
// show.
class SetupPage : public FilePagesTest {};

TEST_F(SetupPage, TypingOpensTheFileOnceItsNameIsComplete)
{
    const std::string path = WriteSegy("line.sgy", Gather(12, 10));
    TMain& window = StartWith("");
    QSignalSpy textShown(window.Header, &QPlainTextEdit::textChanged);
    // keyClicks types the path one character at a time, so the edit sees each prefix of the name
    // before the whole of it.
    QTest::keyClicks(window.SEGYFile, QString::fromStdString(path));

    // One change to the text header means no shorter prefix opened a file; only the complete name
    // did.
    EXPECT_EQ(textShown.count(), 1);
    EXPECT_EQ(window.Parameters().SegyFile, path);
    EXPECT_EQ(window.FileFormatLabel->text(), "SEG-Y rev. 1");
    EXPECT_EQ(window.NumTracesInFileLabel->text(), "12");
    EXPECT_EQ(window.NumExtHeadersInFileLabel->text(), "0");
    EXPECT_EQ(window.TraceNumber->text(), "1");
    EXPECT_EQ(HeaderValue(0), "1");
    // Sample k of trace n reads as n + k/1000 in the fixtures of these tests, so sample 3 of trace
    // 1 shows as 1.003.
    EXPECT_EQ(Raw(3), "1.003 000");
}

TEST_F(SetupPage, BrowseStartsAtTheFileShownAndOpensTheChoice)
{
    const std::string first = WriteSegy("first.sgy", Gather(3, 10));
    const std::string second = WriteSegy("second.sgy", Gather(7, 10));
    TMain& window = StartWith(first);
    // The scripted dialog checks how Browse set it up, then answers as if the user picked the
    // second file.
    script_.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open SEG-Y File");
        // The dialog starts in the folder of the file already shown, with that file selected.
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), Root());
        EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(first)});
        EXPECT_EQ(dialog.nameFilters().front(), "SEGY files (*.sgy *.segy)");
        return TestSupport::DialogScript::Accepted({second});
    });
    window.BrowseSEGYFileBtn->click();
    // Accepting the choice opens it straight away: the reader now holds the second file's 7
    // traces.
    EXPECT_EQ(window.Reader().traceCount, 7);
    EXPECT_EQ(window.SEGYFile->text().toStdString(), second);

    // Cancelling leaves the project's file as it was.
    script_.CancelFile();
    window.BrowseSEGYFileBtn->click();
    EXPECT_EQ(window.Parameters().SegyFile, second);
}

// The project's file is open at start and every page shows it.
TEST_F(SetupPage, ProjectOpensItsFileOnEveryPage)
{
    SegyFixture f = Gather(4, 1501);
    // The key is the byte offset of the revision field in the file: 3200 text bytes plus 301,
    // which the page shows as bytes 301-302.
    f.binaryInt16[3501] = 0x0100; // revision 1.00
    const std::string path = WriteSegy("line.sgy", f);
    // The project asks to export up to trace 100, more than the file's 4 traces.
    TMain& window = StartWith(path, [](trazel_parm_struct& p) { p.ExportToTrace = 100; });

    EXPECT_TRUE(window.Header->toPlainText().startsWith("C 1 CLIENT TRAZEL"));
    // Row 6 is the sample interval: 2000 microseconds, which is 2 ms per sample.
    EXPECT_EQ(window.BinHeader->Cell(1, 6), "017-018");
    EXPECT_EQ(window.BinHeader->Cell(2, 6), "2000");
    EXPECT_EQ(window.BinHeader->Cell(2, 8), "1501");
    EXPECT_EQ(window.BinHeader->Cell(2, 10), "4-byte IBM floating point");
    EXPECT_EQ(window.BinHeader->Cell(1, 28), "301-302");
    EXPECT_EQ(window.BinHeader->Cell(2, 28), "1.00");
    EXPECT_EQ(HeaderValue(2), "1000");
    EXPECT_EQ(HeaderValue(3), "1");
    // One title row plus 1501 samples; the last sample, index 1500, is at 1500 × 2 = 3000 ms.
    EXPECT_EQ(window.TraceData->RowCount(), 1502);
    EXPECT_EQ(window.TraceData->Cell(0, 0), "Time (ms)");
    EXPECT_EQ(window.TraceData->Cell(0, 1501), "3000");
    EXPECT_EQ(Raw(1500), "2.500 000");
    // The record length is 1501 samples × 2 ms = 3002 ms.
    EXPECT_EQ(window.RecordLengthEdit->text(), "3002");
    EXPECT_EQ(window.SampleIntervalEdit->text(), "2");
    EXPECT_EQ(window.ExportFromTrace->text(), "1");
    // The export range is cut to the file's 4 traces, although the project asked for 100.
    EXPECT_EQ(window.ExportToTrace->text(), "4");
    // The trace order holds one more entry than there are traces; with 3 traces it is {0, 1, 2,
    // 3}.
    EXPECT_EQ(window.TraceOrder().size(), 5u);
    EXPECT_EQ(window.ImageScrollBar->maximum(), 4);
}

TEST_F(SetupPage, TextHeadersInEbcdicAndAscii)
{
    // The same text lines are written once in each encoding, and both must read back as the same
    // Latin-1 text.
    for (const auto encoding : {TestSupport::TextEncoding::Ebcdic, TestSupport::TextEncoding::Ascii}) {
        SegyFixture f = Gather(2, 4);
        f.encoding = encoding;
        f.textLines = {"C 1 CLIENT \xC9TUDE", "C 2 LINE 7"};
        f.extendedHeaders = {{"EXTENDED ONE"}};
        const std::string path = WriteSegy(encoding == TestSupport::TextEncoding::Ascii ? "a.sgy" : "e.sgy", f);
        TMain& window = StartWith(path);
        const QStringList lines = window.Header->toPlainText().split('\n');
        // 40 card lines, a blank line, a title for the extended header, and then its text.
        ASSERT_GE(lines.size(), 44);
        EXPECT_EQ(lines[0].trimmed(), QString::fromLatin1("C 1 CLIENT \xC9TUDE"));
        EXPECT_EQ(lines[40], "");
        EXPECT_EQ(lines[41], "Extended header #1");
        EXPECT_EQ(lines[43].trimmed(), "EXTENDED ONE");
        EXPECT_EQ(window.BinHeader->Cell(2, 30), "1");
        // The cursor is left at the start, so the header is shown from its first line.
        EXPECT_EQ(window.Header->textCursor().position(), 0);
    }
}

TEST_F(SetupPage, SharedFilesWithExtendedHeadersAndTwoByteSamples)
{
    const std::string multi = TestSupport::SharedSegyFile("multi-text.sgy");
    const std::string f3 = TestSupport::SharedSegyFile("f3.sgy");
    // These files come from shared test data; without them the test is skipped and does not fail.
    if (multi.empty() || f3.empty())
        GTEST_SKIP() << "shared test data absent";
    TMain& window = StartWith(multi);
    EXPECT_EQ(window.NumExtHeadersInFileLabel->text(), "4");
    EXPECT_TRUE(window.Header->toPlainText().contains("Extended header #4"));

    // A format-3 file selects its format, whatever the project held.
    window.Parameters().SampleFormat = 1;
    window.SEGYFile->setText(QString::fromStdString(f3));
    // Format code 3 of the SEG-Y binary header is the 2-byte integer format.
    EXPECT_EQ(window.Parameters().SampleFormat, 3);
    EXPECT_EQ(window.SampleFormat->currentText(), "2-byte two's complement integer");
    EXPECT_EQ(window.BinHeader->Cell(2, 10), "2-byte two's complement integer");
    EXPECT_TRUE(window.Header->toPlainText().startsWith("C 1"));
}

// A file without a usable sample interval opens with no samples and says so.
TEST_F(SetupPage, NoUsableSamplesIsReported)
{
    SegyFixture zero = Gather(3, 10);
    zero.sampleInterval = 0;
    SegyFixture shortFile = Gather(3, 10);
    // The file ends inside its file headers, before any trace.
    shortFile.truncateAt = 1000; // shorter than its file headers
    std::vector<std::string> paths = {WriteSegy("zero.sgy", zero), WriteSegy("short.sgy", shortFile)};
    const std::string negative = TestSupport::SharedSegyFile("interval-neg-bin-neg-trace.sgy");
    // The third case is used only where the shared data has it.
    if (!negative.empty())
        paths.push_back(negative);
    TMain& window = StartWith("");
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        // Each path expects exactly one box; the size check below makes sure no path was passed
        // over in silence.
        script_.Box(1);
        window.SEGYFile->setText(QString::fromStdString(path));
        ASSERT_EQ(script_.BoxTexts().size(), i + 1) << path;
        // rfind with start 0 is a prefix test: the box must begin with the path and the phrase,
        // whatever reason follows.
        EXPECT_EQ(script_.BoxTexts().back().rfind(path + " has no usable samples", 0), 0u) << script_.BoxTexts().back();
        EXPECT_EQ(window.Reader().traceCount, 0) << path;
        EXPECT_EQ(window.TraceData->RowCount(), 1) << path;
        // Moving between traces and reading headers over a reader with no samples must return
        // without failing; nothing further is checked.
        Type(window.TraceNumber, "2");
        window.PrevNextTrace->Changing(1);
        window.ReadAllTraceHeaders(0, 5);
    }
}

// A record shorter than a millisecond has no sample in use: the same warning, with its length.
TEST_F(SetupPage, ARecordShorterThanAMillisecondIsReported)
{
    SegyFixture brief = Gather(3, 10);
    // 10 samples × 4 µs = 40 µs, which the box gives as 0.040 ms, below one millisecond.
    brief.sampleInterval = 4; // 10 samples of 4 microseconds
    const std::string path = WriteSegy("brief.sgy", brief);
    TMain& window = StartWith("");
    script_.Box(1, path + " has no usable samples: its record length of 0.040 ms (10 samples at 4 microseconds) is "
                          "shorter than one millisecond.");
    window.SEGYFile->setText(QString::fromStdString(path));
    EXPECT_EQ(window.Reader().samplesUsed, 0);
    EXPECT_EQ(window.Parameters().RecLenUsed, 0);
}

// A failed open says which file and why, and the pages then show no file over a reader that
// holds nothing.
TEST_F(SetupPage, FailedOpenSaysWhyAndLeavesNothingToShowOrIndex)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(6, 10)));
    ASSERT_EQ(FileDataShown(), "text headers, binary header, trace header values, samples, file facts, plot");
    const std::string missing = Root() + "/gone.sgy";
    {
        // Blocking the edit's signals keeps setText from opening the file, so the single open is
        // the explicit call below.
        const QSignalBlocker quiet(window.SEGYFile);
        window.SEGYFile->setText(QString::fromStdString(missing));
    }
    script_.Box(1, "File: " + missing + " - No such file or directory");
    // The open fails, so the file shown before is closed rather than kept.
    window.OpenSEGYFile();
    EXPECT_EQ(script_.Asked().back().boxKind, 2);
    EXPECT_FALSE(window.Reader().IsOpen());
    EXPECT_EQ(window.Reader().traceCount, 0);
    EXPECT_TRUE(window.TraceOrder().empty());
    EXPECT_EQ(FileDataShown(), "");

    // Every page that reads the file is driven once more over the empty reader; only the empty
    // header value is checked.
    Type(window.TraceNumber, "4");
    EXPECT_EQ(HeaderValue(0), "");
    window.PrevNextTrace->Changing(-1);
    window.ReadAllTraceHeaders(0, 5);
    window.RereadCachedHeaders();
    EXPECT_FALSE(window.Reader().allHeadersRead);
    Type(window.RecordLengthEdit, "500");
    window.ApplyRecordLengthBtnClick();
}

// A file that is there but cannot be read: typing its name opens it, and the box gives the reason.
TEST_F(SetupPage, TypingTheNameOfAnUnreadableFileSaysWhy)
{
    const std::string path = WriteSegy("locked.sgy", Gather(3, 10));
    // No permission for anyone: the file exists but cannot be read.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // The folders on the way are open to the unprivileged user that the test acts as.
    for (const std::string& folder : {Root(), std::filesystem::path(Root()).parent_path().string()})
        std::filesystem::permissions(folder, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(6, 10)));
    // From here on the test acts as the unprivileged user, for whom the file cannot be read.
    const TestSupport::UnprivilegedScope user;
    script_.Box(1, "File: " + path + " - Permission denied");
    Type(window.SEGYFile, QString::fromStdString(path));
    EXPECT_FALSE(window.Reader().IsOpen());
    EXPECT_EQ(FileDataShown(), "");
}

// Loading a project whose SEG-Y file is missing or no file closes the file shown before and says
// which and why, once, however the project is loaded; a project that names no file says nothing.
TEST_F(SetupPage, AProjectWhoseFileCannotBeOpenedShowsNoOtherFilesData)
{
    const std::string shown = WriteSegy("line.sgy", Gather(6, 10));
    // A folder with a SEG-Y name can be found by that name but cannot be opened as a file.
    std::filesystem::create_directory(Root() + "/folder.sgy");
    struct Case {
        const char* how; // "start", "open" or "recent"
        std::string segyFile;
        std::string box; // "" for none
    };
    const std::string missing = Root() + "/missing.sgy";
    const Case cases[] = {
        {"start", missing, "File: " + missing + " - No such file or directory"},
        {"open", missing, "File: " + missing + " - No such file or directory"},
        {"recent", missing, "File: " + missing + " - No such file or directory"},
        {"recent", Root() + "/folder.sgy", "File: " + Root() + "/folder.sgy - Is a directory"},
        {"recent", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.segyFile);
        // Each case writes project B, naming its own SEG-Y file.
        WriteProject("B", [&](trazel_parm_struct& p) { p.SegyFile = c.segyFile; });
        // A case with an empty box expects no box at all; AnswersLeft then shows whether the one
        // expected box came.
        const auto expectBox = [&] {
            if (!c.box.empty())
                script_.Box(1, c.box);
        };
        TMain* window = nullptr;
        if (std::string(c.how) == "start") {
            SetRecentProjects({"B"});
            expectBox();
            // At start the recent list makes B the project to load, so no other file was shown
            // first.
            window = &Start();
        } else {
            // The open and recent cases first show a file that the project then has to close.
            window = &StartWith(shown);
            ASSERT_TRUE(window->Reader().IsOpen());
            if (std::string(c.how) == "open") {
                script_.File(Root() + "/Project/B.trz");
                expectBox();
                window->MainMenuFileOpenProjectClick();
            } else {
                expectBox();
                ASSERT_TRUE(window->OnRecentFileSelected("B"));
            }
        }
        EXPECT_EQ(window->ProjectName(), "B");
        EXPECT_FALSE(window->Reader().IsOpen());
        EXPECT_EQ(FileDataShown(), "");
        // The project keeps the name of its file, even though it could not be opened.
        EXPECT_EQ(window->Parameters().SegyFile, c.segyFile);
        EXPECT_EQ(script_.AnswersLeft(), 0U);
        // Finish closes this window, so the next case starts a fresh one.
        Finish();
    }
}

// New Project shows no file: the one shown before is closed and the pages are emptied, so that
// nothing of it is read, shown or exported under the new project.
TEST_F(SetupPage, ANewProjectShowsNoFileOfTheProjectBefore)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(24, 10)));
    ASSERT_EQ(FileDataShown(), "text headers, binary header, trace header values, samples, file facts, plot");
    // The prompt is answered with the new project's name.
    script_.Prompt("Fresh");
    window.MainMenuFileNewProjectClick();
    ASSERT_EQ(window.ProjectName(), "Fresh");
    EXPECT_TRUE(window.SEGYFile->text().isEmpty());
    EXPECT_FALSE(window.Reader().IsOpen());
    EXPECT_EQ(window.Reader().traceCount, 0);
    EXPECT_EQ(FileDataShown(), "");

    // An export under the new project finds no trace to write.
    const std::string output = Root() + "/fresh.csv";
    window.ExportFile->setText(QString::fromStdString(output));
    window.OutputFieldList->setCurrentRow(0);
    window.OutputFieldListDblClick(window.OutputFieldList);
    ASSERT_EQ(window.OutputList->count(), 1);
    // The range asks for all 24 traces of the file shown before.
    window.ExportToTrace->setText("24");
    script_.Box(7, "Export complete - open file(s)?");
    window.ExportDataBtnClick();
    const std::string written = TestSupport::ReadFileBytes(output);
    // The newline count depends only on ExportHeaderRow and not on the 24 traces asked for, so no
    // trace rows were written.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), window.Parameters().ExportHeaderRow ? 2 : 0)
        << written;
}

TEST_F(SetupPage, RecordLengthOverride)
{
    // 1501 samples at 2 ms make 3002 ms.
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(3, 1501))); // 3002 ms
    EXPECT_EQ(window.RecordLengthEdit->text(), "3002");
    // The button is enabled only while an edit waits to be applied.
    EXPECT_FALSE(window.ApplyRecordLengthBtn->isEnabled());
    struct Case {
        const char* typed;
        std::int32_t applied;
        std::int32_t samples;
    };
    // 1500 ms gives 750 samples at 2 ms; 5000 is cut to the file's 3002; 50 is raised to 100 (50
    // samples); "abc" also ends at 100; the last case applies 1500 again.
    for (const Case c : {Case{"1500", 1500, 750}, Case{"5000", 3002, 1501}, Case{"50", 100, 50},
                         Case{"abc", 100, 50}, Case{"1500", 1500, 750}}) {
        // A pick set is loaded before each case so that the test can show every change of record
        // length clears it.
        window.ImportedPicks().Begin(import_layout_struct{{}, {}, 1, 0}, 2);
        window.ImportedPicks().Append(std::vector<float>{1.0f});
        window.RecordLengthEdit->clear();
        QTest::keyClicks(window.RecordLengthEdit, c.typed);
        // Return applies the typed length, so no button click is needed.
        QTest::keyClick(window.RecordLengthEdit, Qt::Key_Return);
        EXPECT_EQ(window.Parameters().RecLenUsed, c.applied) << c.typed;
        EXPECT_EQ(window.Reader().samplesUsed, c.samples) << c.typed;
        EXPECT_EQ(window.RecordLengthEdit->text(), QString::number(c.applied)) << c.typed;
        EXPECT_FALSE(window.ApplyRecordLengthBtn->isEnabled()) << c.typed;
        EXPECT_EQ(window.ImportedPicks().Count(), 0) << c.typed;
        // The trace order stays the same whatever the record length.
        EXPECT_EQ(window.TraceOrder(), (std::vector<int>{0, 1, 2, 3})) << c.typed;
    }
    Type(window.TraceNumber, "2");
    // A title row plus 750 samples.
    EXPECT_EQ(window.TraceData->RowCount(), 751);
    EXPECT_EQ(Raw(749), "2.749 000");
}

// The samples of a record longer than the file's read as 0, never from the next trace.
TEST_F(SetupPage, RecordLengthPastTheTracesEnd)
{
    TMain& window = StartWith(WriteSegy("short.sgy", Gather(3, 20))); // 40 ms
    // 20 samples of 2 ms make 40 ms, so asking for 100 ms gives 50 samples.
    Type(window.RecordLengthEdit, "100");
    window.ApplyRecordLengthBtnClick();
    EXPECT_EQ(window.Reader().samplesUsed, 50);
    Type(window.TraceNumber, "2");
    EXPECT_EQ(Raw(19), "2.019 000");
    for (int k = 20; k < 50; ++k)
        ASSERT_EQ(Raw(k), "0.000 000") << k;
}

TEST_F(SetupPage, SampleFormatChoiceReadsTheTracesAgain)
{
    TMain& window = StartWith(WriteSegy("line.sgy", Gather(3, 10)));
    // The header is loaded before the samples, and the first sample of this trace reads 2.0 in the
    // file's own format.
    ASSERT_TRUE(window.LoadTraceHeader(1, 1, false));
    ASSERT_TRUE(window.LoadTraceSamples(1, 1));
    EXPECT_EQ(window.Reader().RawSamples(1)[0], 2.0);

    const auto choose = [&](int item) {
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand as a user's
        // choice would send it.
        window.SampleFormat->setCurrentIndex(item);
        emit window.SampleFormat->activated(item);
    };
    choose(1); // the IBM bytes of 2.0 (41 20 00 00) read as a 32-bit integer
    // Combo item 1 holds format code 2.
    EXPECT_EQ(window.Parameters().SampleFormat, 2);
    // The redraw that follows reads the drawn traces again in the new format.
    ASSERT_FALSE(window.Reader().RawSamples(1).empty());
    EXPECT_EQ(window.Reader().RawSamples(1)[0], 0x41200000);
    ASSERT_TRUE(window.LoadTraceSamples(1, 1));
    EXPECT_EQ(window.Reader().RawSamples(1)[0], 0x41200000);

    choose(5); // "Unsupported": flat traces
    ASSERT_TRUE(window.LoadTraceSamples(1, 1));
    EXPECT_EQ(window.Reader().RawSamples(1)[0], 0.0);
}

TEST_F(SetupPage, BinHeaderTimesFollowTheInterval)
{
    SegyFixture f = Gather(2, 8);
    // 250 µs between samples, so the time column steps by 0.25 ms.
    f.sampleInterval = 250;
    f.binaryInt16[3505] = 0; // no extended headers
    TMain& window = StartWith(WriteSegy("fine.sgy", f));
    EXPECT_EQ(window.TraceData->Cell(0, 1), "0");
    EXPECT_EQ(window.TraceData->Cell(0, 2), "0.25");
    EXPECT_EQ(window.TraceData->Cell(0, 3), "0.5");
    // Row 8 holds sample 7, at 7 × 0.25 = 1.75 ms.
    EXPECT_EQ(window.TraceData->Cell(0, 8), "1.75");
    EXPECT_EQ(window.BinHeader->Cell(2, 6), "250");
    EXPECT_EQ(window.BinHeader->Cell(2, 30), "0");
}

// Opening a file of fewer traces brings the Export page's range within it.
TEST_F(SetupPage, SecondFileResetsTheExportRange)
{
    TMain& window = StartWith(WriteSegy("long.sgy", Gather(9, 4)));
    EXPECT_EQ(window.ExportToTrace->text(), "9");
    window.SEGYFile->setText(QString::fromStdString(WriteSegy("short.sgy", Gather(3, 4))));
    // The second file has only 3 traces, so both the page and the parameters are cut back to it.
    EXPECT_EQ(window.ExportToTrace->text(), "3");
    EXPECT_EQ(window.ExportFromTrace->text(), "1");
    EXPECT_EQ(window.Parameters().ExportToTrace, 3);
}

} // namespace
