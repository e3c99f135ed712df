// The SEG-Y reader: file headers, geometry, trace headers and samples in their slots.
#include "segy/Segyreader.h"
#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "tests/support/SegyFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::FixtureTrace;
using TestSupport::SegyFixture;

// A fixture of n traces whose samples are value(trace, sample).
SegyFixture Traces(int n, int samples, const std::function<double(int, int)>& value = {})
{
    // Every trace gets the same sample count. Without a value function all samples are 0.0, and n
    // = 0 leaves a file of headers only.
    SegyFixture f;
    for (int t = 0; t < n; ++t) {
        FixtureTrace trace;
        for (int j = 0; j < samples; ++j)
            trace.samples.push_back(value ? value(t, j) : 0.0);
        f.traces.push_back(trace);
    }
    return f;
}

// Parameters as the main window keeps them: the import list's unused entries are -1 (a new
// record's 0 would name definition 0 as an import key).
trazel_parm_struct Keyless()
{
    trazel_parm_struct p;
    // fill covers the whole InputField array, so no import key is set until a test assigns one.
    p.InputField.fill(-1);
    return p;
}

// A reader on a fixture file, after the textual and binary headers have been read.
struct OpenedReader {
    TestSupport::TempDir dir;
    // Declared ahead of reader, which is constructed on *table. Members initialize in declaration
    // order, so this one has to come first.
    std::unique_ptr<trace_header_def_table> table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    SEGYReader reader{*table};
    std::vector<std::string> text;

    // Definitions are built from params before the file exists, and the file is written before
    // Open reads it. params holds a copy, so tests change r.params rather than the argument.
    explicit OpenedReader(const SegyFixture& fixture, const trazel_parm_struct& p = Keyless()) : params(p)
    {
        BuildTraceHeaderDefinitions(params, *table);
        fixture.Write(Path());
        Open(Path());
    }
    std::string Path() const { return dir.File("test.sgy"); }
    // Also called by tests that rewrite the file or change params and then open again.
    // ReadBinaryHeader has to follow ReadTextHeaders: a reader that skipped the textual headers
    // reports no traces and a zero interval.
    void Open(const std::string& path)
    {
        EXPECT_TRUE(reader.Open(path));
        text = reader.ReadTextHeaders(params);
        reader.ReadBinaryHeader(params);
    }
    // slot picks where the results are kept. readAll also fills AllValue for definitions that a
    // plain read leaves at 0, such as definition 5 of CoordinateFixture.
    bool Header(int trace, int slot, bool readAll = false)
    {
        return reader.ReadTraceHeader(params, trace, slot, readAll);
    }
    bool Samples(int trace, int slot) { return reader.ReadTraceSamples(params, trace, slot); }
    // The span is copied so that vectors can be compared directly and the copy keeps its values
    // after later reads into the slot.
    std::vector<double> Raw(int slot)
    {
        const std::span<double> raw = reader.RawSamples(slot);
        return std::vector<double>(raw.begin(), raw.end());
    }
};

// ---- File headers and geometry ---------------------------------------------------------------------

TEST(SegyReaderHeaders, TextIsConvertedFromEbcdicUnlessItStartsWithC)
{
    // Both encodings must give the same lines. Each of the 40 lines comes back padded to 80
    // characters ('C 1 CLIENT' plus 70 spaces), then one empty entry follows, 41 in all. The
    // binary header starts at 40 × 80 = 3200.
    for (const auto encoding : {TestSupport::TextEncoding::Ascii, TestSupport::TextEncoding::Ebcdic}) {
        SegyFixture f = Traces(1, 4);
        f.encoding = encoding;
        f.textLines = {"C 1 CLIENT", "C 2 LINE"};
        OpenedReader r(f);
        EXPECT_EQ(r.reader.ebcdic, encoding == TestSupport::TextEncoding::Ebcdic);
        ASSERT_EQ(r.text.size(), 41u);
        EXPECT_EQ(r.text[0], "C 1 CLIENT" + std::string(70, ' '));
        EXPECT_EQ(r.text[1].substr(0, 8), "C 2 LINE");
        EXPECT_EQ(r.text[40], "");
        EXPECT_EQ(r.reader.binaryHeaderPosition, 3200);
    }
}

TEST(SegyReaderHeaders, ANulByteEndsItsLine)
{
    SegyFixture f = Traces(1, 4);
    f.encoding = TestSupport::TextEncoding::Ascii;
    f.textLines = {"C 1 ", std::string("ABCDEFGHI") + '\0' + "JKL"};
    OpenedReader r(f);
    EXPECT_EQ(r.text[1], "ABCDEFGHI");
}

TEST(SegyReaderHeaders, ExtendedHeadersAreListedAndMoveTheTraces)
{
    struct Case {
        int count;
        std::size_t lines;
        std::int64_t dataStart;
    };
    // A count of 2 lists 41 + 2 × 42 = 125 entries: a title, 40 lines and an empty entry per
    // extended header. It puts the traces at 3600 + 2 × 3200 = 10000. A count of 0 or -1 is kept
    // as read but adds no lines and leaves the traces at 3600.
    for (const Case c : {Case{2, 125, 10000}, Case{0, 41, 3600}, Case{-1, 41, 3600}}) {
        SegyFixture f = Traces(2, 4, [](int t, int) { return t + 1.0; });
        // A count not above 0 is written straight into the binary header, since no extended
        // headers are appended.
        if (c.count > 0)
            f.extendedHeaders = std::vector<std::vector<std::string>>(c.count, {"EXTENDED"});
        else
            f.binaryInt16[3505] = static_cast<std::int16_t>(c.count);
        OpenedReader r(f);
        EXPECT_EQ(r.reader.extendedHeaderCount, c.count);
        ASSERT_EQ(r.text.size(), c.lines) << c.count;
        EXPECT_EQ(r.reader.dataStart, c.dataStart);
        std::int64_t position = 0;
        EXPECT_TRUE(r.reader.SeekTrace(0, position));
        EXPECT_EQ(position, c.dataStart);
        if (c.count == 2) {
            EXPECT_EQ(r.text[41], "Extended header #1\n");
            EXPECT_EQ(r.text[42].substr(0, 8), "EXTENDED");
            EXPECT_EQ(r.text[82], "");
            EXPECT_EQ(r.text[83], "Extended header #2\n");
        }
        // Trace 1's samples are all t + 1 = 2.0, so reads use the moved data start.
        ASSERT_TRUE(r.Header(1, 1));
        ASSERT_TRUE(r.Samples(1, 1));
        EXPECT_EQ(r.Raw(1), std::vector<double>(4, 2.0));
    }
}

TEST(SegyReaderHeaders, GeometryAndRecordLengthInUse)
{
    struct Case {
        std::int32_t recLenUsed, expectedRecLen, expectedSamplesUsed;
    };
    // recordLengthMs is samples × interval, 1501 × 2 = 3002. A RecLenUsed of 1000 gives 1000 / 2 =
    // 500 samples. A value of 0, one above the record (9000) or a negative one falls back to the
    // whole 3002 ms and 1501 samples.
    for (const Case c : {Case{0, 3002, 1501}, Case{1000, 1000, 500}, Case{9000, 3002, 1501}, Case{-5, 3002, 1501}}) {
        SegyFixture f = Traces(10, 1501);
        f.binaryInt32[3201] = 17;
        f.binaryInt16[3255] = -1;
        std::vector<unsigned char> bytes = f.Bytes();
        // Each trace is 240 + 1501 × 4 = 6244 bytes. The 100-byte tail adds to fileSize (3600 + 10
        // × 6244 + 100 = 66140) but not to traceCount.
        bytes.resize(bytes.size() + 100, 0xAA); // a tail shorter than a trace
        // The reader starts on an empty file. The bytes are then written over it, and params are
        // set before the second Open, whose results are the ones checked.
        OpenedReader r(Traces(0, 0));
        TestSupport::WriteFileBytes(r.Path(), std::string(bytes.begin(), bytes.end()));
        r.params.RecLenUsed = c.recLenUsed;
        r.params.SampleFormat = 5;
        r.Open(r.Path());
        EXPECT_EQ(r.reader.fileSize, 3600 + 10 * (240 + 6004) + 100);
        EXPECT_EQ(r.reader.traceCount, 10);
        EXPECT_EQ(r.reader.sampleIntervalMs, 2.0);
        EXPECT_EQ(r.reader.samples, 1501);
        EXPECT_EQ(r.reader.recordLengthMs, 3002);
        EXPECT_EQ(r.reader.bytesPerSample, 4);
        EXPECT_EQ(r.reader.jobId, 17);
        EXPECT_EQ(r.reader.measurementSystem, -1);
        EXPECT_EQ(r.reader.revision, 1.0);
        EXPECT_EQ(r.params.SampleFormat, 1); // the file's code wins
        EXPECT_EQ(r.params.RecLenUsed, c.expectedRecLen) << c.recLenUsed;
        EXPECT_EQ(r.reader.samplesUsed, c.expectedSamplesUsed) << c.recLenUsed;
        // The work array and the scratch slot's samples are sized to samplesUsed, not to the
        // file's sample count.
        EXPECT_EQ(r.reader.WorkArray().size(), static_cast<std::size_t>(c.expectedSamplesUsed));
        EXPECT_EQ(r.reader.RawSamples(r.reader.ScratchSlot()).size(), static_cast<std::size_t>(c.expectedSamplesUsed));
    }
}

TEST(SegyReaderHeaders, BytesPerSampleFollowTheFormatCode)
{
    // Codes 3 and 8 give 2 and 1 bytes. Every other code listed, 0 and -3 included, gives 4.
    for (const auto& [code, bytes] : std::vector<std::pair<int, int>>{
             {1, 4}, {2, 4}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 1}, {0, 4}, {-3, 4}}) {
        SegyFixture f = Traces(3, 10);
        f.format = 1;
        f.binaryInt16[3225] = static_cast<std::int16_t>(code);
        OpenedReader r(f);
        EXPECT_EQ(r.reader.bytesPerSample, bytes) << code;
        // The file holds 3 traces of 240 + 10 × 4 = 280 bytes, written as format 1. The count is
        // 840 divided by the trace size the code implies, rounded down: code 3 gives 840 / 260 =
        // 3, code 8 gives 840 / 250 = 3.
        EXPECT_EQ(r.reader.traceCount, 3 * (240 + 40) / (240 + 10 * bytes)) << code;
    }
}

TEST(SegyReaderHeaders, UnusableGeometryGivesNoTraces)
{
    // A zero or negative interval and a zero or negative sample count each leave no traces.
    // RecLenUsed is reset to 0 although 500 was asked for, and no header read succeeds, not even
    // into the scratch slot.
    const std::vector<std::pair<std::int16_t, std::int16_t>> cases = {{0, 10}, {-15536, 10}, {2000, 0}, {2000, -5}};
    for (const auto& [interval, samples] : cases) {
        SegyFixture f = Traces(4, 10);
        f.sampleInterval = interval;
        f.binaryInt16[3221] = samples;
        trazel_parm_struct p = Keyless();
        p.RecLenUsed = 500;
        OpenedReader r(f, p);
        EXPECT_EQ(r.reader.traceCount, 0) << interval << "/" << samples;
        EXPECT_EQ(r.reader.samplesUsed, 0);
        EXPECT_EQ(r.params.RecLenUsed, 0);
        EXPECT_FALSE(r.Header(0, 0));
        EXPECT_TRUE(r.Header(0, r.reader.ScratchSlot()) == false);
    }
}

TEST(SegyReaderHeaders, FilesShorterThanTheirHeadersReadAsZeros)
{
    SegyFixture f = Traces(0, 0);
    // The file ends at byte 100. The first line is whole, and the second gets only bytes 80-99.
    // With no binary header, the interval and the trace count are 0.
    f.truncateAt = 100;
    f.encoding = TestSupport::TextEncoding::Ascii;
    f.textLines = {"C 1 SHORT"};
    OpenedReader r(f);
    ASSERT_EQ(r.text.size(), 41u);
    EXPECT_EQ(r.text[0].substr(0, 9), "C 1 SHORT");
    EXPECT_EQ(r.text[1], std::string(20, ' ')); // the line ends with the file
    EXPECT_EQ(r.text[2], "");
    EXPECT_EQ(r.reader.sampleInterval, 0);
    EXPECT_EQ(r.reader.traceCount, 0);

    // Extended headers beyond the end of the file: no listing and no negative trace count.
    SegyFixture g = Traces(0, 0);
    // Five extended headers would put the data at 3600 + 5 × 3200 = 19600, past the end of a file
    // with no traces. The reader lists no extended lines, and the count stays 0.
    g.binaryInt16[3505] = 5;
    g.samplesPerTrace = 10;
    OpenedReader s(g);
    EXPECT_EQ(s.text.size(), 41u);
    EXPECT_EQ(s.reader.traceCount, 0);
}

TEST(SegyReaderHeaders, BinaryHeaderWaitsForTheTextualHeaders)
{
    OpenedReader r(Traces(2, 5));
    // A second reader on the same table opens the file but reads only the binary header, so it
    // finds no traces and no interval.
    SEGYReader fresh(*r.table);
    ASSERT_TRUE(fresh.Open(r.Path()));
    fresh.ReadBinaryHeader(r.params);
    EXPECT_EQ(fresh.traceCount, 0);
    EXPECT_EQ(fresh.sampleInterval, 0);
}

// The reader's file is known by what it is: while it is open no writer opens it, and it is free
// again once the reader lets it go, by a close or by opening another file.
TEST(SegyReaderHeaders, NoWriterOpensTheFileWhileItIsOpen)
{
    OpenedReader r(Traces(2, 5));
    const std::string other = r.dir.File("other.sgy");
    Traces(1, 5).Write(other);
    // Writability is probed by opening at the end for writing; a failure shows that a reader still
    // holds the path.
    const auto writable = [](const std::string& path) {
        std::string error;
        return Utils::OpenForWriting(path, Utils::WriteStart::End, error).IsOpen();
    };
    EXPECT_FALSE(writable(r.Path()));
    // Opening another file lets the first one go at once.
    ASSERT_TRUE(r.reader.Open(other));
    EXPECT_TRUE(writable(r.Path()));
    EXPECT_FALSE(writable(other));

    std::string error;
    // A failed Open reports FileErrorText with the system's message and also lets go of the file
    // it held before.
    EXPECT_FALSE(r.reader.Open(r.dir.File("gone.sgy"), &error));
    EXPECT_EQ(error, FileErrorText(r.dir.File("gone.sgy"), "No such file or directory"));
    EXPECT_TRUE(writable(other));
    ASSERT_TRUE(r.reader.Open(other));
    r.reader.Close();
    EXPECT_TRUE(writable(other));
}

TEST(SegyReaderHeaders, SeekTraceFailsOutsideTheFile)
{
    OpenedReader r(Traces(5, 10));
    std::int64_t position = 0;
    EXPECT_TRUE(r.reader.SeekTrace(4, position));
    // Traces are 240 + 10 × 4 = 280 bytes, so trace 4 starts at 3600 + 1120 = 4720, and the file
    // is left at that position.
    EXPECT_EQ(position, 3600 + 4 * 280);
    EXPECT_EQ(r.reader.File().Position(), position);
    // A trace equal to the count, a negative one or one far past it fails. Each sets currentTrace
    // to the last trace, 4, whatever it held before.
    for (int trace : {5, -1, 1 << 30}) {
        r.reader.currentTrace = 0;
        EXPECT_FALSE(r.reader.SeekTrace(trace, position)) << trace;
        EXPECT_EQ(r.reader.currentTrace, 4);
    }
}

TEST(SegyReaderHeaders, ReadsTracesBeyondFourGibibytes)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("large.sgy");
    SegyFixture f = Traces(1, 250);
    f.Write(path);
    const std::int64_t traceLength = 240 + 250 * 4;
    // 5 GiB / 1240 = 4329604 in integer division, so the trace starts at 3600 + 4329604 × 1240 =
    // 5368712560, past 2^32.
    const std::int64_t trace = (std::int64_t{5} << 30) / traceLength; // past 4 GiB
    SegyFixture one = Traces(1, 250, [](int, int j) { return j * 0.5; });
    one.traces[0].int32Fields[189] = 123456;
    const std::vector<unsigned char> bytes = one.Bytes();
    // Opened without O_TRUNC, so the one-trace file keeps its headers. pwrite places the second
    // file's trace bytes, skipping its 3600 header bytes, at the far offset.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::int64_t position = 3600 + trace * traceLength;
    ASSERT_EQ(::pwrite(fd, bytes.data() + 3600, traceLength, position), traceLength);
    // The size now ends one trace after the written one, so the count is trace + 2, and the bytes
    // in between read as zeros.
    ASSERT_EQ(::ftruncate(fd, position + 2 * traceLength), 0);
    ::close(fd);

    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params = Keyless();
    params.SortNdx[0] = 74; // in-line number, byte 189
    BuildTraceHeaderDefinitions(params, *table);
    SEGYReader reader(*table);
    ASSERT_TRUE(reader.Open(path));
    reader.ReadTextHeaders(params);
    reader.ReadBinaryHeader(params);
    EXPECT_EQ(reader.traceCount, trace + 2);
    // The slot number equals the trace number, over four million, so the slot table has to reach
    // that far.
    ASSERT_TRUE(reader.ReadTraceHeader(params, static_cast<int>(trace), static_cast<int>(trace), false));
    EXPECT_EQ(reader.UsedValue(static_cast<int>(trace), 0), 123456.0);
    ASSERT_TRUE(reader.ReadTraceSamples(params, static_cast<int>(trace), static_cast<int>(trace)));
    // Sample j holds j × 0.5, so the last sample, 249, is 124.5.
    EXPECT_EQ(reader.RawSamples(static_cast<int>(trace))[249], 124.5);
}

// ---- Trace headers --------------------------------------------------------------------------------------

SegyFixture CoordinateFixture()
{
    SegyFixture f = Traces(3, 8, [](int t, int j) { return t * 100 + j; });
    // Trace 1 has 3 and 4 at bytes 81 and 85 and zeros at 73 and 77. The offset checked below,
    // 5.0, matches the distance from (0,0) to (3,4). Bytes 21, 17 and 5 hold 129, -129 and 77,
    // which later tests read as definitions 5, 4 and 1.
    f.traces[1].int32Fields = {{73, 0}, {77, 0}, {81, 3}, {85, 4}, {21, 129}, {17, -129}, {5, 77}};
    return f;
}

TEST(SegyReaderTraceHeaders, NoUsedDefinitionStillFillsCoordinatesOffsetAndAllValues)
{
    // With no used definition, usedFieldCount is 0. A plain read still fills the coordinates and
    // the offset, marks no pick (-2) and no samples read, and stores definition 23 (3, the group X
    // value) in AllValue.
    OpenedReader r(CoordinateFixture());
    EXPECT_EQ(r.reader.usedFieldCount, 0);
    ASSERT_TRUE(r.Header(1, 1));
    const trace_info_struct* info = r.reader.TraceInfo(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->groupX, 3.0);
    EXPECT_EQ(info->groupY, 4.0);
    EXPECT_EQ(info->offset, 5.0);
    EXPECT_EQ(info->importedPick, -2);
    EXPECT_EQ(info->samplesRead, 0);
    EXPECT_EQ(r.reader.AllValue(1, 23), 3.0);
    EXPECT_EQ(r.reader.AllValue(1, 5), 0.0); // not read without readAll
    // Only a readAll read fills the rest, here into the scratch slot.
    ASSERT_TRUE(r.Header(1, r.reader.ScratchSlot(), true));
    EXPECT_EQ(r.reader.AllValue(r.reader.ScratchSlot(), 5), 129.0);
    EXPECT_EQ(r.reader.AllValue(r.reader.ScratchSlot(), 38), 8.0); // samples in this trace
    // Slot 0 was never read, so it has no info.
    EXPECT_EQ(r.reader.TraceInfo(0), nullptr);
}

TEST(SegyReaderTraceHeaders, KeysFillAnnotationsImportKeysAndTheUsedCache)
{
    // AnnotationNdx and SortNdx count from 1 (6 names definition 5, 2 names definition 1).
    // InputField counts from 0, which is why Keyless fills it with -1.
    trazel_parm_struct p = Keyless();
    p.AnnotationNdx[2] = 6; // definition 5
    p.InputField[0] = 5;
    p.InputField[1] = 4;
    p.InputField[7] = 1; // beyond the seven import keys: not a key
    p.SortNdx[0] = 2;    // definition 1
    OpenedReader r(CoordinateFixture(), p);
    // The operations are set after the caches are built and still apply, so they are looked up at
    // read time. Definition 5 reads 129 × 0.1 = 12.9, and definition 4 reads -129 × 0.1 = -12.9.
    SetDefinitionOperation((*r.table)[5], "*0.1");
    SetDefinitionOperation((*r.table)[4], "*0.1");
    EXPECT_EQ(r.reader.usedFieldCount, 3);
    EXPECT_TRUE((*r.table)[1].used);
    EXPECT_FALSE((*r.table)[0].used);
    // Cache slots follow definition order among the used ones: definitions 1, 4 and 5 take slots
    // 0, 1 and 2. An unused definition has -1.
    EXPECT_EQ((*r.table)[1].cacheSlot, 0);
    EXPECT_EQ((*r.table)[4].cacheSlot, 1);
    EXPECT_EQ((*r.table)[5].cacheSlot, 2);
    EXPECT_EQ((*r.table)[0].cacheSlot, -1);

    ASSERT_TRUE(r.Header(1, 1));
    const trace_info_struct* info = r.reader.TraceInfo(1);
    EXPECT_DOUBLE_EQ(info->annotationValues[2], 12.9);
    EXPECT_EQ(info->annotationTypes[2], HEADER_TYPE_INT4);
    // Import keys truncate toward zero: 12.9 gives 12 and -12.9 gives -12.
    EXPECT_EQ(info->importKeys[0], 12);
    EXPECT_EQ(info->importKeys[1], -12);
    // Definition 1, the sort key, reads 77 at byte 5.
    EXPECT_EQ(r.reader.UsedValue(1, 0), 77.0);
    EXPECT_DOUBLE_EQ(r.reader.UsedValue(1, 2), 12.9);
    // UsedValue gives 0 for an index past usedFieldCount, and also for a slot never read.
    EXPECT_EQ(r.reader.UsedValue(1, 3), 0.0);
    EXPECT_EQ(r.reader.UsedValue(2, 0), 0.0); // slot not read
}

TEST(SegyReaderTraceHeaders, SlotsKeepTheirOwnValuesAcrossTheTable)
{
    // Enough traces for the slots to span more than one block of the slot table.
    SegyFixture f = Traces(2100, 1, [](int t, int) { return t; });
    // Byte 9 holds t, byte 81 holds -t and byte 13 holds 2t, so every slot's values differ. Format
    // 2 keeps the sample t exact.
    for (int t = 0; t < 2100; ++t)
        f.traces[static_cast<std::size_t>(t)].int32Fields = {{9, t}, {81, -t}, {13, 2 * t}};
    f.format = 2;
    trazel_parm_struct p = Keyless();
    p.SortNdx[0] = 3;       // definition 2, byte 9
    p.AnnotationNdx[0] = 4; // definition 3, byte 13
    OpenedReader r(f, p);
    ASSERT_EQ(r.reader.traceCount, 2100);
    const int scratch = r.reader.ScratchSlot();
    // The chosen traces sit on both sides of 1024 and 2048, and each is read into the slot of its
    // own number.
    for (int t : {0, 1023, 1024, 2047, 2048, 2099}) {
        ASSERT_TRUE(r.Header(t, t));
        ASSERT_TRUE(r.Samples(t, t));
    }
    // A readAll read of another trace into the scratch slot must leave the trace slots untouched.
    ASSERT_TRUE(r.Header(1500, scratch, true));
    for (int t : {0, 1023, 1024, 2047, 2048, 2099}) {
        EXPECT_EQ(r.reader.UsedValue(t, 0), t) << t;
        EXPECT_EQ(r.reader.AllValue(t, 23), -t) << t;
        EXPECT_EQ(r.reader.TraceInfo(t)->annotationValues[0], 2 * t) << t;
        EXPECT_EQ(r.reader.RawSamples(t)[0], t) << t;
    }
    EXPECT_EQ(r.reader.AllValue(scratch, 2), 1500.0);
    // Slot 1025 lies between slots that were read but was never read itself.
    EXPECT_EQ(r.reader.TraceInfo(1025), nullptr);
    EXPECT_EQ(r.reader.UsedValue(1025, 0), 0.0);
}

TEST(SegyReaderTraceHeaders, AnOperationErrorFailsTheReadAndFreesTheReader)
{
    OpenedReader r(CoordinateFixture());
    // A plain read reads definition 22 even with no used definitions, so dividing by zero there
    // fails the read. busy comes back down, so the next read, with the operation cleared,
    // succeeds.
    SetDefinitionOperation((*r.table)[22], "/0");
    EXPECT_FALSE(r.Header(1, 1));
    EXPECT_FALSE(r.reader.busy);
    SetDefinitionOperation((*r.table)[22], "");
    EXPECT_TRUE(r.Header(1, 1));
}

// A field may lie anywhere in its trace, samples included; what lies beyond the trace's end
// (the next trace's bytes, or nothing for the last trace) reads 0, and so does a field that starts
// before the trace (for the first trace, the binary header's last bytes).
TEST(SegyReaderTraceHeaders, FieldsReadTheTraceBytesTheyLieIn)
{
    // Two traces of four IBM samples: 256 bytes each, the last sample 0.1, whose last byte is not 0.
    SegyFixture f = Traces(2, 4, [](int t, int j) { return j == 3 ? 0.1 : 100.0 * (t + 1) + j; });
    // The binary header's last two bytes are non-zero, so reads at byte 0 or before would show
    // them if they reached outside trace 0.
    f.binaryInt16[3599] = 0x0101;
    for (FixtureTrace& trace : f.traces)
        trace.int32Fields = {{1, 0x7F7F7F7F}, {237, 0x01020304}};
    OpenedReader r(f);
    ASSERT_EQ(r.reader.traceCount, 2);
    struct Case {
        std::int32_t bytePosition;
        std::int32_t type;
        std::function<double(int)> value; // by trace
    };
    const auto constant = [](double v) { return [v](int) { return v; }; };
    const std::uint8_t lastByte = TestSupport::EncodeIbmFloat(0.1)[3];
    // Worked cases: the INT2 at 239 takes bytes 239-240, 0x0304. 241 and 245 are the first and
    // second samples, 100(t+1) and 100(t+1) + 1. The INT4 at 238 takes 02 03 04 and then 0x42, the
    // first byte of the IBM sample 100.
    const std::vector<Case> cases = {
        {237, HEADER_TYPE_INT4, constant(0x01020304)},
        {239, HEADER_TYPE_INT2, constant(0x0304)},
        {241, HEADER_TYPE_IBM_FP4, [](int t) { return 100.0 * (t + 1); }},  // the first sample
        {245, HEADER_TYPE_IBM_FP4, [](int t) { return 100.0 * (t + 1) + 1; }},
        {238, HEADER_TYPE_INT4, constant(0x02030442)}, // three header bytes and the first sample's
        {236, HEADER_TYPE_FP6, constant(0.0)},         // exponent 0x0442 is above 308
        {256, HEADER_TYPE_INT2, constant(static_cast<std::int16_t>(lastByte << 8))}, // the last byte, then 0
        {257, HEADER_TYPE_INT4, constant(0.0)},                                // past the trace
        {100000, HEADER_TYPE_INT4, constant(0.0)},
        {0, HEADER_TYPE_INT2, constant(0.0)},
        {-5000, HEADER_TYPE_INT4, constant(0.0)},
    };
    for (const Case& c : cases) {
        for (bool readAll : {true, false}) {
            trazel_parm_struct& p = r.params;
            // AnnotationNdx counts from 1, so 1 names definition 0 and a plain read computes it as
            // annotation 0. With readAll, 0 names none, and the value comes from AllValue.
            p.AnnotationNdx[0] = readAll ? 0 : 1; // an ordinary read reads an annotated field
            (*r.table)[0].bytePosition = c.bytePosition;
            (*r.table)[0].type = c.type;
            // Definition 0 is changed in place with no rebuild, and each read follows the table as
            // it stands.
            for (int trace : {0, 1}) {
                ASSERT_TRUE(r.Header(trace, r.reader.ScratchSlot(), readAll));
                const double value = readAll ? r.reader.AllValue(r.reader.ScratchSlot(), 0)
                                             : r.reader.TraceInfo(r.reader.ScratchSlot())->annotationValues[0];
                EXPECT_EQ(value, c.value(trace)) << c.bytePosition << " trace " << trace << " all " << readAll;
            }
        }
    }
}

// A scan through every trace of a file several read-ahead buffers long; then the file is cut short
// while it is open, and what it no longer holds reads 0.
TEST(SegyReaderTraceHeaders, AScanReadsEveryTraceAcrossReadBlocksAndZerosWhereTheFileWasCut)
{
    constexpr int kTraces = 3000; // 640 bytes each: 1.9 MB
    SegyFixture f = Traces(kTraces, 100, [](int t, int j) { return j == 0 ? t : 0.5; });
    for (int t = 0; t < kTraces; ++t)
        f.traces[static_cast<std::size_t>(t)].int32Fields = {{9, t}};
    trazel_parm_struct p = Keyless();
    p.SortNdx[0] = 3; // definition 2, byte 9
    OpenedReader r(f, p);
    ASSERT_EQ(r.reader.traceCount, kTraces);
    // Definition 86 is added as an IBM float at byte 241, the first sample, whose value is t.
    // NumTraceHeader 87 takes it into the table, and SortNdx[1] = 87 makes it used.
    trace_header_def_struct& firstSample = (*r.table)[86];
    SetDefinitionName(firstSample, "First sample");
    firstSample.bytePosition = 241;
    firstSample.type = HEADER_TYPE_IBM_FP4;
    firstSample.size = 4;
    r.params.NumTraceHeader = 87;
    r.params.SortNdx[1] = 87;
    // Needed after the table and params change, so that the new definition gets cache slot 1.
    r.reader.RebuildHeaderCaches(r.params);
    // Reading all 3000 traces in order crosses several read-ahead blocks, and both used values
    // must equal t on each.
    for (int t = 0; t < kTraces; ++t) {
        ASSERT_TRUE(r.Header(t, t));
        ASSERT_EQ(r.reader.UsedValue(t, 0), t);
        ASSERT_EQ(r.reader.UsedValue(t, 1), t);
    }

    // The cut leaves the first 100 bytes of trace 1500's header, so byte 9 still reads 1500 while
    // byte 241 reads 0.
    const std::int64_t cut = 3600 + 1500 * 640 + 100; // within trace 1500's header
    ASSERT_EQ(truncate(r.Path().c_str(), cut), 0);
    const int scratch = r.reader.ScratchSlot();
    ASSERT_TRUE(r.Header(1499, scratch, true));
    EXPECT_EQ(r.reader.AllValue(scratch, 86), 1499.0);
    ASSERT_TRUE(r.Header(1500, scratch, true));
    EXPECT_EQ(r.reader.AllValue(scratch, 2), 1500.0);
    EXPECT_EQ(r.reader.AllValue(scratch, 86), 0.0);
    // The trace count was fixed at open, so trace 2999 still reads, as zeros, header and samples
    // alike.
    ASSERT_TRUE(r.Header(2999, 2999));
    EXPECT_EQ(r.reader.UsedValue(2999, 0), 0.0);
    ASSERT_TRUE(r.Samples(2999, 2999));
    EXPECT_EQ(r.Raw(2999), std::vector<double>(100, 0.0));
    // Trace 1499 lies wholly before the cut and reads its own values again.
    ASSERT_TRUE(r.Header(1499, 1499));
    ASSERT_TRUE(r.Samples(1499, 1499));
    EXPECT_EQ(r.Raw(1499)[0], 1499.0);
    EXPECT_EQ(r.Raw(1499)[99], 0.5);
}

TEST(SegyReaderTraceHeaders, ReadsPastTheEndFailAndPointAtTheLastTrace)
{
    OpenedReader r(CoordinateFixture());
    // Trace 2 is the last of three; traces 3 and -1 fail and leave currentTrace at 2.
    EXPECT_TRUE(r.Header(2, 2));
    for (int trace : {3, -1}) {
        r.reader.currentTrace = 0;
        EXPECT_FALSE(r.Header(trace, r.reader.ScratchSlot())) << trace;
        EXPECT_EQ(r.reader.currentTrace, 2);
    }
    EXPECT_FALSE(r.Header(0, 4)); // no such slot
    // After Close, no read, seek or binary-header read finds a trace. A failed seek here leaves
    // currentTrace as it was, unlike on an open file.
    r.reader.Close();
    EXPECT_FALSE(r.Header(0, 0));
    // A closed reader holds no traces and seeks nowhere.
    EXPECT_EQ(r.reader.traceCount, 0);
    EXPECT_EQ(r.reader.ScratchSlot(), -1);
    std::int64_t position = 0;
    r.reader.currentTrace = 1;
    EXPECT_FALSE(r.reader.SeekTrace(0, position));
    EXPECT_EQ(r.reader.currentTrace, 1);
    trazel_parm_struct p = r.params;
    r.reader.ReadBinaryHeader(p);
    EXPECT_EQ(r.reader.traceCount, 0);
}

TEST(SegyReaderTraceHeaders, CachesFollowTheDefinitionTable)
{
    trazel_parm_struct p = Keyless();
    // SrchNdx[0] = 3 makes definition 2 the only used one.
    p.SrchNdx[0] = 3;
    OpenedReader r(CoordinateFixture(), p);
    ASSERT_TRUE(r.Header(1, 1));
    // Definitions added after the slot's caches were made, and a stale used flag far past them.
    for (int i = 86; i < 100; ++i) {
        // Each copies byte 81, which holds 3 in trace 1.
        SetDefinitionName((*r.table)[i], "extra");
        (*r.table)[i].bytePosition = 81;
        (*r.table)[i].type = HEADER_TYPE_INT4;
    }
    // NumTraceHeader 100 takes them in. Definition 99's cache slot 40 was assigned by no rebuild.
    r.params.NumTraceHeader = 100;
    (*r.table)[99].used = true;
    (*r.table)[99].cacheSlot = 40;
    // The readAll read grows slot 1's all-values cache to 100 definitions but writes no used value
    // into slot 40.
    ASSERT_TRUE(r.Header(1, 1, true));
    EXPECT_EQ(r.reader.AllValue(1, 99), 3.0);
    EXPECT_EQ(r.reader.UsedValue(1, 40), 0.0);
    // Raised by hand so the rebuild can be seen to lower it.
    r.reader.allHeadersRead = true;

    (*r.table)[100].used = true;
    // The rebuild clears every used flag and cache slot it did not assign, definitions 99 and 100
    // alike, even past NumTraceHeader, and keeps only the search key.
    r.reader.RebuildHeaderCaches(r.params);
    EXPECT_FALSE(r.reader.allHeadersRead);
    EXPECT_FALSE((*r.table)[99].used);
    EXPECT_EQ((*r.table)[99].cacheSlot, -1);
    EXPECT_FALSE((*r.table)[100].used);
    EXPECT_EQ((*r.table)[100].cacheSlot, -1);
    EXPECT_EQ(r.reader.usedFieldCount, 1);
    // Cached header values are dropped but the slot's trace info stays; a new read restores the
    // values.
    EXPECT_EQ(r.reader.AllValue(1, 23), 0.0); // cached values are gone until read again
    EXPECT_NE(r.reader.TraceInfo(1), nullptr);
    ASSERT_TRUE(r.Header(1, 1));
    EXPECT_EQ(r.reader.AllValue(1, 23), 3.0);
}

TEST(SegyReaderTraceHeaders, BusyWaitProcessesMessagesAndGivesUpWithoutTouchingTheFlag)
{
    OpenedReader r(CoordinateFixture());
    int rounds = 0;
    // The hook runs once per wait round. Lowering busy on round 5 lets the read go on.
    Utils::SetProcessMessagesHook([&] {
        if (++rounds == 5)
            r.reader.busy = false;
    });
    r.reader.busy = true;
    EXPECT_TRUE(r.Header(1, 1));
    EXPECT_EQ(rounds, 5);
    EXPECT_FALSE(r.reader.busy);

    rounds = 0;
    // This time busy never drops: the header and sample reads both fail and together call the hook
    // 2,000,000 times.
    Utils::SetProcessMessagesHook([&] { ++rounds; });
    r.reader.busy = true;
    EXPECT_FALSE(r.Header(1, 1));
    EXPECT_FALSE(r.Samples(1, 1));
    EXPECT_EQ(rounds, 2000000);
    EXPECT_TRUE(r.reader.busy); // the holder's flag stays raised
    // Clearing the hook keeps it from running in later tests.
    Utils::SetProcessMessagesHook({});
}

// ---- Samples ----------------------------------------------------------------------------------------------

TEST(SegyReaderSamples, DecodesEverySampleFormat)
{
    struct Case {
        int fileFormat;
        bool littleEndian;
        std::vector<double> values;
        std::vector<double> expected;
    };
    // Format 1 is IBM float. Formats 2 and 3 are 32- and 16-bit integers in either byte order,
    // matched by BigEndian. Format 5 is IEEE float, so 1e30 comes back as the float nearest it.
    const std::vector<Case> cases = {
        {1, false, {1.0, -118.625, 0.0, 3.5e9}, {1.0, -118.625, 0.0, 3.5e9}},
        {2, false, {1, -2, 2147483647, -70000}, {1, -2, 2147483647, -70000}},
        {2, true, {1, -2, 2147483647, -70000}, {1, -2, 2147483647, -70000}},
        {3, false, {1, -2, 32767, -32768}, {1, -2, 32767, -32768}},
        {3, true, {1, -2, 32767, -32768}, {1, -2, 32767, -32768}},
        {5, false, {1.5, -2.25, 1e30, 0}, {1.5, -2.25, static_cast<double>(1e30f), 0}},
        {5, true, {1.5, -2.25, 1e30, 0}, {1.5, -2.25, static_cast<double>(1e30f), 0}}, // always big-endian
        {8, false, {1, -2, 3, 4}, {0, 0, 0, 0}},
        {4, false, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SegyFixture f = Traces(2, 4, [&](int, int j) { return c.values[j]; });
        f.format = static_cast<std::int16_t>(c.fileFormat);
        f.littleEndianIntegers = c.littleEndian;
        trazel_parm_struct p = Keyless();
        // BigEndian follows the byte order of the fixture's integers.
        p.BigEndian = !c.littleEndian;
        OpenedReader r(f, p);
        ASSERT_TRUE(r.Header(1, 1));
        ASSERT_TRUE(r.Samples(1, 1));
        EXPECT_EQ(r.Raw(1), c.expected) << "format " << c.fileFormat << (c.littleEndian ? " LE" : "");
        // With no processing set, the processed samples equal the raw ones.
        const std::span<double> processed = r.reader.ProcessedSamples(1);
        EXPECT_EQ(std::vector<double>(processed.begin(), processed.end()), c.expected);
        EXPECT_EQ(r.reader.TraceInfo(1)->samplesRead, 4);
    }
}

TEST(SegyReaderSamples, TraceSlotsReadOnceTheScratchSlotEveryTime)
{
    // Format 2 stores t × 10 + j exactly, so trace 7 reads 70, 71 and 72.
    SegyFixture f = Traces(8, 3, [](int t, int j) { return t * 10 + j; });
    f.format = 2;
    OpenedReader r(f);
    const int scratch = r.reader.ScratchSlot();
    ASSERT_TRUE(r.Header(7, 7));
    ASSERT_TRUE(r.Header(7, scratch));
    ASSERT_TRUE(r.Samples(7, 7));
    ASSERT_TRUE(r.Samples(7, scratch));
    EXPECT_EQ(r.Raw(7), (std::vector<double>{70, 71, 72}));

    // Read the same bytes as IEEE floats: only the scratch slot reads them again.
    r.params.SampleFormat = 5;
    ASSERT_TRUE(r.Samples(7, 7));
    ASSERT_TRUE(r.Samples(7, scratch));
    EXPECT_EQ(r.Raw(7), (std::vector<double>{70, 71, 72}));
    EXPECT_NE(r.Raw(scratch), r.Raw(7));

    // A new sample format discards every slot's samples, which are then read again.
    const std::vector<double> asIeee = r.Raw(scratch);
    // Releasing empties every slot, scratch included, and resets samplesRead, so the next read
    // decodes with the format now set.
    r.reader.ReleaseSampleArrays();
    EXPECT_TRUE(r.reader.RawSamples(7).empty());
    EXPECT_TRUE(r.reader.RawSamples(scratch).empty());
    EXPECT_EQ(r.reader.TraceInfo(7)->samplesRead, 0);
    ASSERT_TRUE(r.Samples(7, 7));
    EXPECT_EQ(r.Raw(7), asIeee);
}

TEST(SegyReaderSamples, SampleReadNeedsTheHeaderAndAWholeTrace)
{
    OpenedReader r(Traces(3, 4, [](int, int j) { return j; }));
    EXPECT_FALSE(r.Samples(1, 1)); // header not read
    ASSERT_TRUE(r.Header(2, 1));
    ASSERT_TRUE(r.Samples(2, 1));
    r.reader.currentTrace = 1;
    // Trace 3 is past the last of three.
    EXPECT_FALSE(r.Samples(3, 1));
    EXPECT_EQ(r.reader.currentTrace, 1); // below the trace count: unchanged
    r.reader.currentTrace = 3;
    EXPECT_FALSE(r.Samples(3, 1));
    EXPECT_EQ(r.reader.currentTrace, 2);
    EXPECT_FALSE(r.Samples(-1, 1));
    r.reader.Close();
    EXPECT_FALSE(r.Samples(2, 1));
}

TEST(SegyReaderSamples, SamplesBeyondTheTraceAndTheFileReadAsZero)
{
    SegyFixture f = Traces(2, 4, [](int t, int j) { return t * 10 + j + 1; });
    f.format = 3;
    OpenedReader r(f);
    // A record-length override beyond the file's record, past the 16-bit range.
    r.reader.samplesUsed = 40000;
    // The trace arrays are freed and allocated again so they take the new length of 40000.
    r.reader.FreeTraceArrays();
    r.reader.AllocateTraceArrays(r.params);
    ASSERT_TRUE(r.Header(0, 0));
    ASSERT_TRUE(r.Samples(0, 0));
    std::vector<double> raw = r.Raw(0);
    ASSERT_EQ(raw.size(), 40000u);
    // Format 3 holds 2-byte samples: trace 0 has 1 to 4 and trace 1 has 11 to 14, so raw[3] is 4
    // here and 14 below.
    EXPECT_EQ(raw[3], 4.0);
    // Nothing of the next trace (its header, then its samples 248 bytes on) shows in this one.
    EXPECT_EQ(std::count(raw.begin() + 4, raw.end(), 0.0), 40000 - 4);
    EXPECT_EQ(r.reader.TraceInfo(0)->samplesRead, 40000);
    ASSERT_TRUE(r.Header(1, 1));
    ASSERT_TRUE(r.Samples(1, 1));
    raw = r.Raw(1);
    EXPECT_EQ(raw[3], 14.0);
    EXPECT_EQ(std::count(raw.begin() + 4, raw.end(), 0.0), 40000 - 4);
}

// The trace slots' samples stay within a budget: the least recently used let theirs go and read
// them again with the same values; the scratch slot and the slots used in the current round keep
// theirs, over the budget if need be.
TEST(SegyReaderSamples, SamplesStayWithinTheBudgetLeastRecentlyUsedFirst)
{
    // Adding t × 1000 to j + 0.25 makes every trace's values distinct.
    OpenedReader r(Traces(6, 100, [](int t, int j) { return t * 1000 + j + 0.25; }));
    // 3 × 2 × 100 × 8 = 4800 bytes.
    r.reader.SetSampleBudget(3 * 2 * 100 * sizeof(double)); // raw and processed of three traces
    const auto read = [&r](int t) { return r.Header(t, t) && r.Samples(t, t); };
    // Lists the trace slots 0-5 that still hold samples; the scratch slot is not among them.
    const auto held = [&r](std::vector<int> traces) {
        std::vector<int> holding;
        for (int t = 0; t < 6; ++t)
            if (!r.reader.RawSamples(t).empty())
                holding.push_back(t);
        return holding == traces;
    };
    r.reader.StartSampleRound();
    for (int t : {0, 1, 2})
        ASSERT_TRUE(read(t));
    const std::vector<double> first = r.Raw(1);

    r.reader.StartSampleRound();
    // UseSamples marks trace 0 as used in this round, so trace 1, the least recent, is the one
    // dropped when 3 is read.
    r.reader.UseSamples(0);
    ASSERT_TRUE(read(3));
    EXPECT_TRUE(held({0, 2, 3}));
    EXPECT_EQ(r.reader.TraceInfo(1)->samplesRead, 0);
    ASSERT_TRUE(read(4));
    ASSERT_TRUE(read(5));
    EXPECT_TRUE(held({0, 3, 4, 5})); // all used in this round

    const int scratch = r.reader.ScratchSlot();
    // The scratch slot keeps its samples through the next round.
    ASSERT_TRUE(r.Header(2, scratch) && r.Samples(2, scratch));
    r.reader.StartSampleRound();
    // Reading 1 again in a new round drops two slots to get back to three: 0 and 3, the least
    // recently used. Trace 1's values come back unchanged.
    ASSERT_TRUE(read(1));
    EXPECT_TRUE(held({1, 4, 5}));
    EXPECT_EQ(r.Raw(1), first);
    EXPECT_EQ(r.reader.ProcessedSamples(1)[99], 1099.25);
    EXPECT_EQ(r.Raw(scratch)[0], 2000.25);
}

// ---- Real files written by other programs ----------------------------------------------------------------

struct SharedFile {
    std::unique_ptr<trace_header_def_table> table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params = Keyless();
    SEGYReader reader{*table};
    std::vector<std::string> text;

    // Returns false only when SharedSegyFile gives an empty path, and callers then skip. The sort
    // keys at bytes 189 and 193 become used values 0 and 1.
    bool Open(const std::string& name, bool bigEndian = true)
    {
        const std::string path = TestSupport::SharedSegyFile(name);
        if (path.empty())
            return false;
        params.BigEndian = bigEndian;
        params.SortNdx[0] = 74; // in-line number, byte 189
        params.SortNdx[1] = 75; // cross-line number, byte 193
        BuildTraceHeaderDefinitions(params, *table);
        EXPECT_TRUE(reader.Open(path));
        text = reader.ReadTextHeaders(params);
        reader.ReadBinaryHeader(params);
        return true;
    }
};

TEST(SegyReaderSharedFiles, SmallCube)
{
    SharedFile s;
    if (!s.Open("small.sgy"))
        GTEST_SKIP() << "shared test data absent";
    ASSERT_EQ(s.reader.traceCount, 25);
    ASSERT_EQ(s.reader.samplesUsed, 50);
    for (int t = 0; t < 25; ++t) {
        ASSERT_TRUE(s.reader.ReadTraceHeader(s.params, t, t, false));
        ASSERT_TRUE(s.reader.ReadTraceSamples(s.params, t, t));
        const double inline_ = s.reader.UsedValue(t, 0);
        const double crossline = s.reader.UsedValue(t, 1);
        EXPECT_EQ(inline_, 1 + t / 5);
        EXPECT_EQ(crossline, 20 + t % 5);
        for (int j = 0; j < 50; ++j)
            ASSERT_NEAR(s.reader.RawSamples(t)[j], inline_ + crossline / 100 + j / 100000.0, 1e-5);
    }
}

TEST(SegyReaderSharedFiles, LittleEndianIntegersWithTheByteOrderSwitch)
{
    SharedFile s;
    if (!s.Open("small-lsb.sgy", false))
        GTEST_SKIP() << "shared test data absent";
    ASSERT_EQ(s.reader.traceCount, 25);
    ASSERT_TRUE(s.reader.ReadTraceHeader(s.params, 24, 24, false));
    EXPECT_EQ(s.reader.UsedValue(24, 0), 5.0);
    EXPECT_EQ(s.reader.UsedValue(24, 1), 24.0);
}

TEST(SegyReaderSharedFiles, KnownFiles)
{
    SharedFile f3;
    if (!f3.Open("f3.sgy"))
        GTEST_SKIP() << "shared test data absent";
    EXPECT_EQ(f3.params.SampleFormat, 3);
    EXPECT_EQ(f3.reader.bytesPerSample, 2);
    // With no extended headers and 2-byte samples, the count is the data after 3600 bytes divided
    // by 240 + 2 × samples.
    EXPECT_EQ(f3.reader.traceCount, (f3.reader.fileSize - 3600) / (240 + f3.reader.samples * 2));
    EXPECT_GT(f3.reader.traceCount, 0);

    SharedFile year;
    // Once the first shared file was found, the others are required, so these assert instead of
    // skipping.
    ASSERT_TRUE(year.Open("one_trace_year_11.sgy"));
    ASSERT_EQ(year.reader.traceCount, 1);
    ASSERT_EQ(year.reader.samplesUsed, 8000);
    ASSERT_TRUE(year.reader.ReadTraceHeader(year.params, 0, 0, true));
    ASSERT_TRUE(year.reader.ReadTraceSamples(year.params, 0, 0));
    const std::string npy = TestSupport::ReadFileBytes(TestSupport::SharedSegyFile("one_trace_year_11.sgy.npy"));
    // The .npy reference holds an 80-byte header and then 8000 four-byte floats.
    ASSERT_EQ(npy.size(), 80u + 8000 * 4);
    for (int j = 0; j < 8000; ++j) {
        float expected;
        std::memcpy(&expected, npy.data() + 80 + 4 * j, 4);
        ASSERT_EQ(year.reader.RawSamples(0)[j], static_cast<double>(expected)) << j;
    }
    EXPECT_EQ(year.reader.AllValue(0, 59), 11.0); // year data recorded

    SharedFile broken;
    ASSERT_TRUE(broken.Open("broken.sgy"));
    // The last trace is cut short, so the count rounds down and a header read at that index fails.
    const std::int64_t brokenTrace = 240 + broken.reader.samples * 4;
    EXPECT_EQ(broken.reader.traceCount, (broken.reader.fileSize - broken.reader.dataStart) / brokenTrace);
    EXPECT_NE((broken.reader.fileSize - broken.reader.dataStart) % brokenTrace, 0); // the cut trace
    EXPECT_FALSE(broken.reader.ReadTraceHeader(broken.params, broken.reader.traceCount, 0, false));

    SharedFile text;
    ASSERT_TRUE(text.Open("text.sgy"));
    EXPECT_EQ(text.reader.traceCount, 0);
    // A file of headers only gives no traces but still its 41 text entries.
    EXPECT_EQ(text.text.size(), 41u);

    SharedFile longFile; // declares 60000 samples, beyond the 16-bit count
    ASSERT_TRUE(longFile.Open("long.sgy"));
    EXPECT_EQ(longFile.reader.traceCount, 0);
    EXPECT_EQ(longFile.reader.samplesUsed, 0);

    SharedFile multi;
    ASSERT_TRUE(multi.Open("multi-text.sgy"));
    EXPECT_EQ(multi.reader.extendedHeaderCount, 4);
    // Four extended headers give 41 + 4 × 42 = 209 entries and move the data to 3600 + 12800 =
    // 16400.
    EXPECT_EQ(multi.text.size(), 41u + 4 * 42);
    EXPECT_EQ(multi.reader.traceCount, 1);
    EXPECT_EQ(multi.reader.dataStart, 3600 + 4 * 3200);
}

TEST(SegyReaderSharedFiles, EveryFileReadsEveryHeaderAndSampleInEveryFormat)
{
    const std::vector<std::string> names = {
        "1x1.sgy",      "broken.sgy",          "delay-scalar.sgy", "f3.sgy",        "interval-neg-bin-neg-trace.sgy",
        "long.sgy",     "multi-text.sgy",      "shot-gather.sgy",  "small-lsb.sgy", "small.sgy",
        "text.sgy",     "text-embed-null.sgy", "one_trace_year_11.sgy"};
    for (const std::string& name : names) {
        SharedFile s;
        // GTEST_SKIP returns from the test, so an empty path for any name ends the whole run,
        // formats included.
        if (!s.Open(name))
            GTEST_SKIP() << "shared test data absent";
        // Formats 0 to 8 are tried on every file. ReleaseSampleArrays is needed because trace
        // slots keep samples decoded in an earlier format.
        for (int format = 0; format <= 8; ++format) {
            s.params.SampleFormat = format;
            s.reader.ReleaseSampleArrays();
            for (int t = 0; t < s.reader.traceCount; ++t) {
                ASSERT_TRUE(s.reader.ReadTraceHeader(s.params, t, t, true)) << name;
                ASSERT_TRUE(s.reader.ReadTraceSamples(s.params, t, t)) << name;
                // Whatever the format, every decoded value must be finite.
                for (double v : s.reader.RawSamples(t))
                    ASSERT_TRUE(std::isfinite(v)) << name;
            }
            // For every file and format, a header read one past the last trace fails.
            EXPECT_FALSE(s.reader.ReadTraceHeader(s.params, s.reader.traceCount, s.reader.ScratchSlot(), true));
        }
    }
}

} // namespace
