// The text of a CSV export: header rows, the rows of traces, field decoding and the pick report.
#include "workbench/Csvexport.h"

#include "framework/utils/Fileutils.h"
#include "framework/utils/Textfilewriter.h"
#include "segy/Headerarithmetic.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Builds an export field from a name, a 1-based byte position and a type. The size follows from
// the type, and the field is the pick column only when its name equals the pick pseudo-field's
// name.
export_field_struct Field(const char* name, std::int32_t position, std::int32_t type, const char* operation = "")
{
    export_field_struct field;
    SetDefinitionName(field.definition, name);
    field.definition.bytePosition = position;
    field.definition.type = type;
    field.definition.size = HeaderTypeSize(type);
    SetDefinitionOperation(field.definition, operation);
    field.pickColumn = std::string_view(name) == PICK_TIME_FIELD_NAME;
    return field;
}

// The pick time has no bytes: position 0 and size 0. Its range prints as first to first + size -
// 1, here 0 to -1, so "000--01"; for comparison, an INT4 at 9 gives "009-012".
export_field_struct PickField()
{
    export_field_struct pick = Field(PICK_TIME_FIELD_NAME, 0, 0);
    pick.definition.size = 0;
    return pick;
}

// The pick time is passed apart from values, because a pick column takes no value from the list
// (its entry is nullopt).
std::string Row(const std::vector<export_field_struct>& fields, const std::vector<std::optional<double>>& values,
                double pick = 0.0)
{
    std::string row;
    AppendCsvRow(row, fields, values, pick);
    return row;
}

TEST(Csvexport, HeaderRows)
{
    // No fields give no text at all, not even a line end.
    EXPECT_EQ(CsvHeaderRows({}), "");
    // A comma inside a name becomes a semicolon so that it cannot split the cell; the second line
    // gives each field's first and last byte.
    EXPECT_EQ(CsvHeaderRows({Field("Shot, line", 9, HEADER_TYPE_INT4), Field("Channel", 13, HEADER_TYPE_INT2)}),
              "Shot; line,Channel\r\n009-012,013-014\r\n");
    // The pick column's letter has a cell of its own, so that every row has as many cells.
    EXPECT_EQ(CsvHeaderRows({PickField()}), "Pick time (ms),\r\n000--01,\r\n");
    EXPECT_EQ(CsvHeaderRows({Field("Shot", 9, HEADER_TYPE_INT4), PickField(), Field("X", 73, HEADER_TYPE_IBM_FP4)}),
              "Shot,Pick time (ms),,X\r\n009-012,000--01,,073-076\r\n");
    // The table's names are Latin-1; the file is UTF-8.
    EXPECT_EQ(CsvHeaderRows({Field("Sample interval (\xB5s) for this trace", 117, HEADER_TYPE_INT2)}),
              "Sample interval (\xC2\xB5s) for this trace\r\n117-118\r\n");
}

TEST(Csvexport, RowsUnderACommaLocale)
{
    // Under a locale whose decimal mark is a comma, the rows below still use a point.
    TestSupport::CommaLocale comma;
    const export_field_struct shot = Field("Shot", 9, HEADER_TYPE_INT4, "*2");
    const export_field_struct channel = Field("Channel", 13, HEADER_TYPE_INT2);
    // FP6 values print with six decimals: 1234.5 * 0.5 gives 617.250000.
    const export_field_struct x = Field("X", 73, HEADER_TYPE_FP6, "*0.5");
    // Type 7 has no value here.
    const export_field_struct odd = Field("Odd", 1, 7);
    struct Case {
        std::vector<export_field_struct> fields;
        std::vector<std::optional<double>> values;
        const char* row;
    };
    // An empty field list still ends its row with CRLF. The pick 123.45 prints rounded to 123.5
    // with a leading space, followed by a cell of its own.
    const Case cases[] = {
        {{}, {}, "\r\n"},
        {{shot, channel, x}, {1001.0, -12.0, 1234.5}, "2002,-12,617.250000\r\n"},
        {{PickField(), shot}, {std::nullopt, 1001.0}, " 123.5,L,2002\r\n"},
        {{shot, PickField(), channel}, {1001.0, std::nullopt, 7.0}, "2002, 123.5,L,7\r\n"},
        {{shot, PickField()}, {1001.0, std::nullopt}, "2002, 123.5,L\r\n"},
        // A type without a value writes nothing, its separator still follows.
        {{odd, channel}, {std::nullopt, 3.0}, ",3\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.fields, c.values, 123.45), c.row);
    // An integer operation truncates; a digit mask does not apply to the integer form.
    EXPECT_EQ(Row({Field("A", 1, HEADER_TYPE_INT4, "/3")}, {100.0}), "33\r\n");
    EXPECT_EQ(Row({Field("A", 1, HEADER_TYPE_INT4, "##")}, {1234.0}), "1234\r\n");
    // A division by zero in the operation throws rather than writing a cell.
    EXPECT_THROW(Row({Field("A", 1, HEADER_TYPE_INT4, "/0")}, {1.0}), HeaderArithmeticError);
}

TEST(Csvexport, FieldsAreDecodedFromTheTraceBytes)
{
    // A header and two 4-byte samples.
    std::array<unsigned char, 248> trace{};
    // Writes value big-endian into size bytes, starting at the 1-based position.
    const auto put = [&trace](int position, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            trace[static_cast<std::size_t>(position - 1 + i)] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
    };
    put(9, 1001, 4);
    // As two bytes, 0xFFFD reads back signed as -3.
    put(13, 0xFFFD, 2);
    put(73, 25, 4);
    // The FP6 at 73 takes its mantissa from bytes 73-76 and its exponent from bytes 77-78.
    put(77, 309, 2);
    put(237, 7, 4);
    put(241, 0x41100000, 4); // IBM 1.0, the first sample
    // Bytes 245-248 become 00 00 01 02.
    put(245, 0x0102, 4);
    const auto value = [&trace](std::int32_t position, std::int32_t type) {
        return DefinitionValueIn(trace, Field("A", position, type).definition, true);
    };
    EXPECT_EQ(value(9, HEADER_TYPE_INT4), 1001.0);
    EXPECT_EQ(value(13, HEADER_TYPE_INT2), -3.0);
    // FP6: a mantissa of 25 with the exponent 309 reads as 0.
    EXPECT_EQ(value(73, HEADER_TYPE_FP6), 0.0);
    EXPECT_EQ(Row({Field("A", 73, HEADER_TYPE_FP6)}, {value(73, HEADER_TYPE_FP6)}), "0.000000\r\n");
    // An unknown type code such as 9 gives no value at all.
    EXPECT_FALSE(value(1, 9));
    EXPECT_EQ(value(237, HEADER_TYPE_INT4), 7.0);
    // Past the header a field reads the samples' bytes, also when it straddles byte 240; the
    // bytes beyond those held read as 0.
    EXPECT_EQ(value(241, HEADER_TYPE_IBM_FP4), 1.0);
    // Bytes 238-241 are 00 00 07 41: three bytes of the int at 237 and the first sample byte,
    // 0x41, so 0x741.
    EXPECT_EQ(value(238, HEADER_TYPE_INT4), 0x741);
    // Bytes 247-248 are 01 02, and 249-250 lie beyond the array and read as 0, so 0x01020000.
    EXPECT_EQ(value(247, HEADER_TYPE_INT4), 0x01020000);
    EXPECT_EQ(value(249, HEADER_TYPE_INT4), 0.0);
    // A position before byte 1 also reads as 0.
    EXPECT_EQ(value(0, HEADER_TYPE_INT4), 0.0);
}

TEST(Csvexport, ColumnsOfTheOutputList)
{
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct parms;
    BuildTraceHeaderDefinitions(parms, *table);
    // The pick pseudo-field goes in at index NumTraceHeader, after the standard definitions.
    SetPickTimePseudoField(*table, parms.NumTraceHeader);
    parms.NumOutputFields = 4;
    parms.OutputField = {};
    parms.OutputField[0] = 2;
    parms.OutputField[1] = 86;
    parms.OutputField[2] = 87; // past the pick time: not a column
    parms.OutputField[3] = 3;
    // Entries 2, 86 and 3 give columns; entry 87 is dropped, so three fields remain.
    const std::vector<export_field_struct> fields = ExportFieldsOf(parms, *table);
    ASSERT_EQ(fields.size(), 3U);
    EXPECT_EQ(DefinitionName(fields[0].definition), "Original field record number");
    EXPECT_TRUE(fields[1].pickColumn);
    EXPECT_FALSE(fields[2].pickColumn);
    EXPECT_TRUE(HasPickColumn(fields));
}

TEST(Csvexport, PickReport)
{
    pick_report_struct report;
    report.dateTime = "Wednesday 17 December 2025 - 10:24am";
    report.noiseWindow = "0";
    report.signalWindow = "10";
    report.minSnr = "10.0";
    report.minTime = "50";
    report.maxTime = "1000";
    report.minVelocity = "0";
    report.maxVelocity = "0";
    const std::string pickPart = "\r\nPick parameters:\r\nNoise window variable\r\nNoise window (ms): 0\r\n"
                                 "Signal window (ms): 10\r\nMinimum SNR: 10.0\r\nMinimum time: 50\r\n"
                                 "Maximum time: 1000\r\nMinimum velocity: 0\r\nMaximum velocity: 0\r\n";
    // With the filter off, the report shows "No filter" and then the pick block, with each string
    // as handed in.
    EXPECT_EQ(PickReportText(report),
              "Trazel Pick Report\r\nWednesday 17 December 2025 - 10:24am\r\n\r\nNo filter\r\n" + pickPart);

    report.filterOn = true;
    report.filterLength = "0.200";
    report.minimumPhase = true;
    // Each filter gives its name on a line, and then each parameter pair on its own indented line.
    report.filters[0] = {true, "Band Pass", {{"F1", "5"}, {"F2", "10"}}};
    report.filters[1] = {true, "None", {}};
    EXPECT_EQ(PickReportText(report), "Trazel Pick Report\r\nWednesday 17 December 2025 - 10:24am\r\n\r\n"
                                      "Filter parameters\r\nFilter length (s): 0.200\r\nMinimum phasing: on\r\n"
                                      "Filter 1: Band Pass\r\n F1: 5\r\n F2: 10\r\nFilter 2: None\r\n" +
                                          pickPart);
}

TEST(Csvexport, WriterKeepsItsFirstFailure)
{
    TestSupport::TempDir dir;
    Utils::TextFileWriter file;
    {
        // The size limit makes the write fail; the failure is reported at Close, and Error keeps
        // the message after the limit is lifted.
        const TestSupport::FileSizeLimit nearlyFull(1000);
        ASSERT_TRUE(file.Open(dir.File("full.csv"), false));
        file.Write(std::string(100000, 'x'));
        EXPECT_FALSE(file.Close());
    }
    EXPECT_EQ(file.Error(), FileErrorText(dir.File("full.csv"), "File too large"));

    // A new Open that fails reports its own error.
    EXPECT_FALSE(file.Open(dir.File("missing/a.csv"), false));
    EXPECT_EQ(file.Error(), FileErrorText(dir.File("missing/a.csv"), "No such file or directory"));

    ASSERT_TRUE(file.Open(dir.File("a.csv"), false));
    file.Write("1\r\n");
    ASSERT_TRUE(file.Close());
    // Opening with true appends, so the first line stays.
    ASSERT_TRUE(file.Open(dir.File("a.csv"), true));
    file.Write("2\r\n");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("a.csv")), "1\r\n2\r\n");
}

} // namespace
