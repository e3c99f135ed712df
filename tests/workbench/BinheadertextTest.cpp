/*
 * Tests the text shown for binary header values. BinHeaderCodeText turns a code into a name from a
 * table when the code lies within an inclusive range, and otherwise into the code's number.
 * BinHeaderRows builds the grid's rows from the fields a SEGYReader holds; each row has a byte
 * range and a value. The reader is filled in by hand rather than from a file, so each row's text
 * can be traced to one field.
 */
#include "workbench/Binheadertext.h"

#include "segy/Segyreader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

struct ReaderWithHeader {
    // Members are built in declaration order, so the table exists before the reader is constructed
    // over it.
    std::unique_ptr<trace_header_def_table> table = std::make_unique<trace_header_def_table>();
    SEGYReader reader{*table};
};

TEST(Binheadertext, CodesWithinTheTableAreSpelledOutOthersShowTheirNumber)
{
    constexpr std::array<const char*, 3> texts = {"", "Metres", "Feet"};
    // The range 0 to 2 includes both ends: 1 gives the second text, and 0 gives the empty first
    // text rather than "0".
    EXPECT_EQ(BinHeaderCodeText(1, texts, 0, 2), "Metres");
    EXPECT_EQ(BinHeaderCodeText(0, texts, 0, 2), "");
    // 3 and -1 lie outside the range and print as their numbers.
    EXPECT_EQ(BinHeaderCodeText(3, texts, 0, 2), "3");
    EXPECT_EQ(BinHeaderCodeText(-1, texts, 0, 2), "-1");
    EXPECT_EQ(BinHeaderCodeText(2, texts, 0, 1), "2"); // outside the range given
}

TEST(Binheadertext, RowsOfAReadHeader)
{
    ReaderWithHeader r;
    SEGYReader& reader = r.reader;
    reader.jobId = -7;
    reader.sampleInterval = -25536; // 40000 µs read as a signed 16-bit value
    reader.formatCode = 3;
    reader.traceSorting = 10;
    reader.sweepType = 0;
    reader.vibratoryPolarity = 3;
    reader.impulsePolarity = 2;
    reader.revision = 1.0;
    reader.fixedLengthFlag = 1;
    reader.extendedHeaderCount = -1;

    const std::vector<bin_header_row_struct> rows = BinHeaderRows(reader);
    // One row per binary header entry; row(n) maps the 1-based row number to the vector's index n
    // - 1.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(BIN_HEADER_ROWS));
    const auto row = [&](int number) { return rows[static_cast<std::size_t>(number - 1)]; };
    EXPECT_EQ(row(1).bytes, "001-004");
    EXPECT_EQ(row(1).value, "-7");
    EXPECT_EQ(row(3).bytes, "009-012");
    EXPECT_EQ(row(4).bytes, "013-014");
    // The signed field is shown as stored, not as the unsigned microseconds.
    EXPECT_EQ(row(6).value, "-25536");
    EXPECT_EQ(row(10).value, "2-byte two's complement integer");
    // A sorting code of 10 shows as its number.
    EXPECT_EQ(row(12).value, "10");
    // A sweep type of 0 gives empty text, like code 0 above.
    EXPECT_EQ(row(17).value, "");
    EXPECT_TRUE(row(26).value.starts_with("Increase in pressure")) << row(26).value;
    EXPECT_TRUE(row(26).value.ends_with("gives positive number on tape")) << row(26).value;
    EXPECT_EQ(row(27).bytes, "059-060");
    EXPECT_EQ(row(27).value, "67.5\u00b0 - 112.5\u00b0");
    // After row 27 the byte ranges jump to the revision fields at byte 301.
    EXPECT_EQ(row(28).bytes, "301-302");
    // The revision prints with two decimals.
    EXPECT_EQ(row(28).value, "1.00");
    EXPECT_EQ(row(29).value, "Fixed");
    EXPECT_EQ(row(30).bytes, "305-306");
    // An extended header count of -1 shows as Variable.
    EXPECT_EQ(row(30).value, "Variable");

    // Second pass with other values; again[] is 0-based, so again[27] is row 28.
    reader.revision = 0.0;
    reader.traceSorting = -1;
    reader.extendedHeaderCount = 3;
    reader.fixedLengthFlag = 0;
    const std::vector<bin_header_row_struct> again = BinHeaderRows(reader);
    EXPECT_EQ(again[27].value, "0.00");
    EXPECT_EQ(again[11].value, "-1");
    EXPECT_EQ(again[29].value, "3");
    // A fixed-length flag of 0 shows as Variable.
    EXPECT_EQ(again[28].value, "Variable");
}

} // namespace
