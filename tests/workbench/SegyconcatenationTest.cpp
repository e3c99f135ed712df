// Joining SEG-Y files: header lengths, the block plan, the bytes written, refusals and failures.
#include "workbench/Segyconcatenation.h"

#include "segy/Segyreader.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/SegyFixture.h"
#include "tests/support/TempDir.h"
#include "workbench/Projectfiles.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using TestSupport::ReadFileBytes;

// The 4 MiB block size that CopyPlan uses.
constexpr std::int64_t MiB4 = 0x400000;
constexpr std::int64_t PrimeDataPart = 4194319; // a prime just above 4 MiB

// traces traces of 5 IBM samples whose header holds first + t at bytes 1 and 5, behind the given
// count of extended textual headers.
TestSupport::SegyFixture Gather(int first, int traces, int extendedHeaders)
{
    TestSupport::SegyFixture f;
    // The textual line carries first, so each file's headers differ and the output shows whose
    // headers it kept.
    f.textLines = {"C 1 JOIN " + std::to_string(first)};
    f.extendedHeaders.assign(static_cast<std::size_t>(extendedHeaders), std::vector<std::string>{"C 1 EXTENDED"});
    for (int t = 0; t < traces; ++t) {
        TestSupport::FixtureTrace trace;
        trace.int32Fields = {{1, first + t}, {5, first + t}};
        // The first sample and both header fields hold first + t, so every trace can be told
        // apart.
        trace.samples = {1.0 * (first + t), 2.0, 3.0, 4.0, 5.0};
        f.traces.push_back(trace);
    }
    return f;
}

// Why the kernel does not copy between two files of the folder (an error number), or 0 when it
// does.
int KernelCopyRefusal(const TestSupport::TempDir& dir)
{
    const std::string from = dir.File("probe.in");
    const std::string to = dir.File("probe.out");
    TestSupport::WriteFileBytes(from, "probe");
    const int input = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int output = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Tries to copy five bytes with copy_file_range; errno is taken at once, before the close
    // calls can change it.
    const int refusal = ::copy_file_range(input, nullptr, output, nullptr, 5, 0) < 0 ? errno : 0;
    ::close(input);
    ::close(output);
    std::filesystem::remove(from);
    std::filesystem::remove(to);
    return refusal;
}

class Concatenation : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const TestSupport::SegyFixture& fixture)
    {
        const std::string path = dir_.File(name);
        EXPECT_TRUE(fixture.Write(path));
        return path;
    }
    std::string Output() const { return dir_.File("concat.sgy"); }

    concat_result_struct Join(const std::vector<std::string>& inputs, const std::string& output)
    {
        // Recorder clears calls_, so each join's progress list holds only its own calls.
        return ConcatenateSegyFiles(inputs, output, Recorder());
    }
    // Records the progress of a run in calls_.
    ConcatProgress Recorder()
    {
        calls_.clear();
        return [this](std::int64_t written, std::int64_t total) { calls_.push_back({written, total}); };
    }

    TestSupport::TempDir dir_;
    std::vector<std::pair<std::int64_t, std::int64_t>> calls_; // progress (written, total)
};

TEST(ConcatenationRules, HeaderLengthOutputPathAndBlockPlan)
{
    // 3600 bytes plus 3200 per extended header: one header gives 6800 and two give 10000.
    EXPECT_EQ(ConcatHeaderLength(0), 3600);
    EXPECT_EQ(ConcatHeaderLength(1), 6800);
    EXPECT_EQ(ConcatHeaderLength(2), 10000);
    EXPECT_EQ(ConcatHeaderLength(-1), 3600); // a variable count counts as none
    // Any negative count is treated as none and gives 3600.
    EXPECT_EQ(ConcatHeaderLength(-32768), 3600);

    // The output is concat.sgy beside the first input, and a bare name gives a bare name.
    EXPECT_EQ(ConcatOutputPath("/data/line 7/a.sgy"), "/data/line 7/concat.sgy");
    EXPECT_EQ(ConcatOutputPath("a.sgy"), "concat.sgy");

    struct Case {
        std::int64_t remaining;
        std::int64_t block;
        std::int64_t reads;
    };
    // Whole blocks of 4 MiB, the last one shorter: a prime count is no longer copied byte by byte.
    for (const Case c : {Case{0, 0, 0}, Case{-5, 0, 0}, Case{240, 240, 1}, Case{MiB4, MiB4, 1}, Case{MiB4 + 2, MiB4, 2},
                         Case{5LL << 30, MiB4, 1280}, Case{MiB4 + 1, MiB4, 2}, Case{PrimeDataPart, MiB4, 2}}) {
        // The block is the smaller of the remaining bytes and 4 MiB, and the read count rounds up:
        // 4 MiB + 1 takes 2 reads, 5 GiB takes 1280, 240 bytes takes one block of 240, and zero or
        // negative takes no reads.
        const copy_plan_struct plan = CopyPlan(c.remaining);
        EXPECT_EQ(plan.blockSize, c.block) << c.remaining;
        EXPECT_EQ(plan.reads, c.reads) << c.remaining;
    }
}

TEST_F(Concatenation, FirstFileWholeThenTheOthersWithoutTheirHeaders)
{
    struct Case {
        int firstExtended;
        int secondExtended;
    };
    // Covers files without extended headers and files whose counts differ, so each file's header
    // length must come from its own count.
    for (const Case c : {Case{0, 0}, Case{1, 2}}) {
        const std::string a = Write("a.sgy", Gather(100, 3, c.firstExtended));
        const std::string b = Write("b.sgy", Gather(200, 2, c.secondExtended));
        const std::string c3 = Write("c.sgy", Gather(300, 1, 0));
        const concat_result_struct result = Join({a, b, c3}, Output());
        EXPECT_EQ(result.failure, ConcatFailure::None);
        EXPECT_EQ(result.filesProcessed, 3);
        const std::string bytesA = ReadFileBytes(a);
        const std::string bytesB = ReadFileBytes(b);
        const std::string bytesC = ReadFileBytes(c3);
        // b is cut at its own header length, 10000 bytes for two extended headers, while c, having
        // none, is cut at 3600.
        const auto skipped = static_cast<std::size_t>(ConcatHeaderLength(static_cast<std::int16_t>(c.secondExtended)));
        const std::string expected = bytesA + bytesB.substr(skipped) + bytesC.substr(3600);
        EXPECT_EQ(ReadFileBytes(Output()), expected) << c.firstExtended << " " << c.secondExtended;
        EXPECT_EQ(result.bytesWritten, static_cast<std::int64_t>(expected.size()));
        // The bar starts at 0 once the output is open and ends at what was written.
        const std::int64_t total = static_cast<std::int64_t>(bytesA.size() + bytesB.size() + bytesC.size());
        ASSERT_FALSE(calls_.empty());
        EXPECT_EQ(calls_.front(), (std::pair<std::int64_t, std::int64_t>{0, total}));
        EXPECT_EQ(calls_.back(), (std::pair<std::int64_t, std::int64_t>{result.bytesWritten, total}));
    }
}

TEST_F(Concatenation, FilesShorterThanTheirHeaders)
{
    TestSupport::SegyFixture shortFirst = Gather(100, 1, 2);
    shortFirst.truncateAt = 5000; // declares 10000 bytes of headers
    const std::string a = Write("a.sgy", shortFirst);
    TestSupport::SegyFixture shortSecond = Gather(200, 1, 3);
    // Three extended headers declare 13,200 bytes, so the 8000-byte second file adds nothing yet
    // still counts as processed; the first file is copied as far as it goes.
    shortSecond.truncateAt = 8000;
    const std::string b = Write("b.sgy", shortSecond);
    const std::string c = Write("c.sgy", Gather(300, 1, 0));
    const concat_result_struct result = Join({a, b, c}, Output());
    EXPECT_EQ(result.failure, ConcatFailure::None);
    EXPECT_EQ(result.filesProcessed, 3);
    EXPECT_EQ(ReadFileBytes(Output()), ReadFileBytes(a) + ReadFileBytes(c).substr(3600));
}

TEST_F(Concatenation, AnInputThatIsTheOutputIsRefusedBeforeAnythingIsWritten)
{
    const std::string a = Write("a.sgy", Gather(100, 2, 0));
    const std::string previous = Write("concat.sgy", Gather(500, 4, 0));
    const std::string before = ReadFileBytes(previous);
    std::filesystem::create_symlink(previous, dir_.File("link.sgy"));
    // The output named directly, through "/./" and through a symlink must all be seen as the same
    // file and refused with no progress, so the previous concat.sgy keeps its bytes.
    for (const std::string& same : {previous, dir_.Path() + "/./concat.sgy", dir_.File("link.sgy")}) {
        const concat_result_struct result = Join({a, same}, Output());
        EXPECT_EQ(result.failure, ConcatFailure::OutputIsInput) << same;
        EXPECT_EQ(result.failedPath, same);
        EXPECT_EQ(result.filesProcessed, 0);
        EXPECT_TRUE(calls_.empty());
        EXPECT_EQ(ReadFileBytes(previous), before) << same;
    }
}

TEST_F(Concatenation, AnInputThatCannotBeOpenedEndsTheRunThere)
{
    const std::string a = Write("a.sgy", Gather(100, 2, 0));
    const std::string c = Write("c.sgy", Gather(300, 1, 0));
    const concat_result_struct result = Join({a, dir_.File("missing.sgy"), c}, Output());
    EXPECT_EQ(result.failure, ConcatFailure::OpenInput);
    EXPECT_EQ(result.failedPath, dir_.File("missing.sgy"));
    EXPECT_EQ(result.error, "File: " + dir_.File("missing.sgy") + " - No such file or directory");
    // Only a counts as processed: the run stops at the missing file, so c never reaches the
    // output.
    EXPECT_EQ(result.filesProcessed, 1);
    EXPECT_EQ(ReadFileBytes(Output()), ReadFileBytes(a));
}

TEST_F(Concatenation, OutputAndWriteFailuresAreReported)
{
    const std::string a = Write("a.sgy", Gather(100, 2, 0));
    // With the folder missing the output cannot be created, so no progress is ever reported.
    concat_result_struct result = Join({a}, dir_.File("no such folder/concat.sgy"));
    EXPECT_EQ(result.failure, ConcatFailure::CreateOutput);
    EXPECT_EQ(result.error, "File: " + dir_.File("no such folder/concat.sgy") + " - No such file or directory");
    EXPECT_TRUE(calls_.empty());

    // A write that the file system refuses: the kernel's copy gives way to reads and writes, whose
    // failure names the output.
    {
        // The limit lasts only for this join; the output keeps a's first 1000 bytes, and
        // filesProcessed stays 0 because even the first file did not finish.
        const TestSupport::FileSizeLimit nearlyFull(1000);
        result = Join({a, a}, Output());
    }
    EXPECT_EQ(result.failure, ConcatFailure::Write);
    EXPECT_EQ(result.failedPath, Output());
    EXPECT_EQ(result.error, "File: " + Output() + " - File too large");
    EXPECT_EQ(result.filesProcessed, 0);
    EXPECT_EQ(ReadFileBytes(Output()), ReadFileBytes(a).substr(0, 1000));
}

TEST_F(Concatenation, ADataPartOfPrimeSizeIsCopiedWholeByEitherWay)
{
    // Files of 3600 bytes of headers and a data part of prime size.
    std::string data(static_cast<std::size_t>(PrimeDataPart), '\0');
    // A varying byte pattern, so a misplaced or dropped block changes the output.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 131) >> 7);
    const std::vector<unsigned char> image = Gather(100, 0, 0).Bytes();
    const std::string headers(image.begin(), image.end());
    ASSERT_EQ(headers.size(), 3600U);
    const std::string a = dir_.File("a.sgy");
    const std::string b = dir_.File("b.sgy");
    TestSupport::WriteFileBytes(a, headers + data);
    // b's data is shifted by one byte and ends in "x", so its blocks differ from a's and the
    // joined bytes expose any mix-up.
    TestSupport::WriteFileBytes(b, headers + data.substr(1) + "x");
    const std::string joined = headers + data + data.substr(1) + "x";
    // total counts both files' headers, while written leaves out b's 3600 bytes.
    const auto total = static_cast<std::int64_t>(2 * (3600 + data.size()));
    const auto written = static_cast<std::int64_t>(joined.size());

    // Copied by the kernel, where the file system lets it.
    const concat_result_struct result = Join({a, b}, Output());
    EXPECT_EQ(result.failure, ConcatFailure::None);
    EXPECT_EQ(result.filesProcessed, 2);
    EXPECT_TRUE(ReadFileBytes(Output()) == joined);
    // The bar moves after the first file's headers and after each block of 4 MiB or less.
    const std::vector<std::pair<std::int64_t, std::int64_t>> steps = {
        {0, total},
        {3600, total},
        {3600 + MiB4, total},
        {3600 + PrimeDataPart, total},
        {3600 + PrimeDataPart + MiB4, total},
        {3600 + 2 * PrimeDataPart, total}};
    // Each data part is 4 MiB plus 15 bytes, hence two blocks; b's skipped headers add no step.
    EXPECT_EQ(calls_, steps);

    // Read and written: the kernel copies into no file opened for appending.
    const std::string appended = dir_.File("appended.sgy");
    // O_APPEND forces the read-and-write path; JoinSegyFilesInto takes the open descriptor and
    // uses the path only to name it.
    const int output = ::open(appended.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(output, 0);
    const concat_result_struct copied = JoinSegyFilesInto({a, b}, output, appended, Recorder());
    ASSERT_EQ(::close(output), 0);
    EXPECT_EQ(copied.failure, ConcatFailure::None);
    EXPECT_TRUE(ReadFileBytes(appended) == joined);
    EXPECT_EQ(calls_, steps);
    EXPECT_EQ(copied.kernelCopiedBytes, 0); // every byte read and written

    // Only the last check depends on the kernel's copy, so it alone is skipped when the probe
    // shows copy_file_range refused in this folder.
    if (const int refusal = KernelCopyRefusal(dir_); refusal != 0)
        GTEST_SKIP() << "The file system refuses the kernel's copy (copy_file_range: " << std::strerror(refusal)
                     << "), so the first join was read and written: that it went by the kernel is not checked";
    // Where the kernel copies, every byte of the output went through copy_file_range.
    EXPECT_EQ(result.kernelCopiedBytes, written);
}

TEST_F(Concatenation, FilesLargerThanFourGibibytes)
{
    const std::string a = Write("a.sgy", Gather(100, 1, 0));
    // Headers, then 4 GiB + 4 MiB of data that the file system keeps as a hole.
    const std::string big = Write("big.sgy", Gather(200, 1, 0));
    // The data part goes past 4 GiB, so sizes and offsets must not fit in 32 bits.
    const std::int64_t bigSize = 3600 + (4LL << 30) + MiB4;
    std::filesystem::resize_file(big, static_cast<std::uintmax_t>(bigSize));
    const std::int64_t smallSize = static_cast<std::int64_t>(ReadFileBytes(a).size());

    // Written to the null device, which takes the bytes without keeping them.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        GTEST_SKIP() << "no null device";
    const concat_result_struct result = JoinSegyFilesInto({a, big}, null, "/dev/null", Recorder());
    ::close(null);
    EXPECT_EQ(result.failure, ConcatFailure::None);
    EXPECT_EQ(result.filesProcessed, 2);
    // Written is both sizes minus big's 3600-byte header, while the total keeps every byte.
    EXPECT_EQ(result.bytesWritten, smallSize + bigSize - 3600);
    EXPECT_EQ(calls_.back(), (std::pair<std::int64_t, std::int64_t>{smallSize + bigSize - 3600, smallSize + bigSize}));
}

// Two real files of the same layout (small.sgy's traces, one with a NUL in its textual header).
class SharedFilesConcatenation : public Concatenation {
protected:
    void SetUp() override
    {
        first_ = TestSupport::SharedSegyFile("small.sgy");
        second_ = TestSupport::SharedSegyFile("text-embed-null.sgy");
        // GTEST_SKIP here skips the test that would run.
        if (first_.empty() || second_.empty())
            GTEST_SKIP() << "shared test data absent";
        std::filesystem::copy_file(first_, dir_.File("small.sgy"));
        // Joins the two files once, so every test of this fixture reads the same concat.sgy.
        const concat_result_struct result = Join({dir_.File("small.sgy"), second_}, Output());
        ASSERT_EQ(result.failure, ConcatFailure::None);
        ASSERT_EQ(result.filesProcessed, 2);
    }

    std::string first_;
    std::string second_;
};

TEST_F(SharedFilesConcatenation, ReadBackByTheReader)
{
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    SetProjectDefaultValues(params, *table);
    constexpr int InlineDefinition = 73;    // byte 189
    constexpr int CrosslineDefinition = 74; // byte 193
    SEGYReader reader(*table);
    ASSERT_TRUE(reader.Open(Output()));
    reader.ReadTextHeaders(params);
    reader.ReadBinaryHeader(params);
    // 50 traces: traces 25 to 49 repeat the header values of 0 to 24, so the output holds 25
    // traces from each file.
    ASSERT_EQ(reader.traceCount, 50);
    struct Case {
        int trace;
        double inline_;
        double crossline;
    };
    // The first and last trace of each file, where a wrong boundary would show.
    for (const Case c : {Case{0, 1, 20}, Case{24, 5, 24}, Case{25, 1, 20}, Case{49, 5, 24}}) {
        ASSERT_TRUE(reader.ReadTraceHeader(params, c.trace, c.trace, true));
        ASSERT_TRUE(reader.ReadTraceSamples(params, c.trace, c.trace));
        EXPECT_EQ(reader.AllValue(c.trace, InlineDefinition), c.inline_) << c.trace;
        EXPECT_EQ(reader.AllValue(c.trace, CrosslineDefinition), c.crossline) << c.trace;
        // Every seventh sample must equal inline + crossline / 100 + j / 100000, the pattern these
        // traces hold in both files.
        for (int j = 0; j < 50; j += 7)
            EXPECT_NEAR(reader.RawSamples(c.trace)[static_cast<std::size_t>(j)],
                        c.inline_ + c.crossline / 100 + j / 100000.0, 1e-5)
                << c.trace;
    }
}

TEST_F(SharedFilesConcatenation, ReadBySegyio)
{
    // The system's Python, where the distribution installs segyio, or the first one on the path.
    QString python;
    // Takes the first candidate that exits 0 after importing segyio.
    for (const QString& candidate : {QString("/usr/bin/python3"), QStandardPaths::findExecutable("python3")})
        if (python.isEmpty() && !candidate.isEmpty() && QProcess::execute(candidate, {"-c", "import segyio"}) == 0)
            python = candidate;
    if (python.isEmpty())
        GTEST_SKIP() << "python3-segyio absent";
    const char* script = R"(
import sys, segyio
with segyio.open(sys.argv[1], ignore_geometry=True) as f:
    assert f.tracecount == 50, f.tracecount
    for t, il, xl in ((0, 1, 20), (24, 5, 24), (25, 1, 20), (49, 5, 24)):
        h = f.header[t]
        assert h[segyio.TraceField.INLINE_3D] == il and h[segyio.TraceField.CROSSLINE_3D] == xl, (t, h)
        assert abs(f.trace[t][3] - (il + xl / 100 + 3 / 100000)) < 1e-5, (t, f.trace[t][3])
)";
    // A failed assert in the script gives a nonzero exit code; the output path reaches it as
    // sys.argv[1].
    EXPECT_EQ(QProcess::execute(python, {"-c", script, QString::fromStdString(Output())}), 0);
}

} // namespace
