/*
 * Tests the text export of a plot. PointTable builds a grid of point number, x or shot number, and
 * series values, and GridText joins chosen columns and rows with a separator. Separate helpers
 * build the table caption, the axis name, the CSV header and lines, and the proposed CSV path. The
 * fixture describes a three-point pick plot with one shot summary per point and holds a
 * TestSupport::CommaLocale for each test's lifetime.
 */
#include "multiplot/Plotexport.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

// A pick comparison's plot: three points at x 0, 1, 2 with one shot summary per point, the second
// point rejected.
class ExportTexts : public testing::Test {
protected:
    ExportTexts()
    {
        for (int i = 0; i < 3; ++i) {
            shot_summary_struct shot;
            // Shot numbers 1001 to 1003 belong to points 0 to 2.
            shot.number = 1001 + i;
            shot.value = i;
            shots_.push_back(shot);
        }
        source_.plotName = "Computed Pick";
        source_.seriesNames = {"Pick Time (ms)"};
        source_.x = x_;
        source_.values = series_;
        source_.status = status_;
        source_.pointCount = 3;
        source_.shots = &shots_;
        source_.labelFormat = "%.2lf";
    }

    TestSupport::CommaLocale comma_;
    double x_[3] = {0.0, 1.0, 2.0};
    double picks_[3] = {10.25, 11.5, 1234.126};
    double times_[3] = {1.0, 2.0, 3.0};
    // Only one series name is given, so only picks_ gets a column; times_ is used once a second
    // name is added.
    const double* series_[2] = {picks_, times_};
    // Status 1 on the second point leaves its value cell empty, while its point and shot still
    // appear.
    std::int32_t status_[3] = {3, 1, 4};
    std::vector<shot_summary_struct> shots_;
    plot_export_source_struct source_;
};

TEST_F(ExportTexts, APointTableHoldsThePointsShotsAndValues)
{
    // The columns are point, the x caption, then one per series headed by the plot name. The rows
    // are a header plus one per point. Values use labelFormat, so 1234.126 shows as 1234.13.
    const PointTable table(source_, "SP");
    ASSERT_EQ(table.ColumnCount(), 3);
    ASSERT_EQ(table.RowCount(), 4);
    const std::vector<std::vector<std::string>> expected = {
        {"Point", "SP", "Computed Pick"},
        {"0", "1001", "10.25"},
        {"1", "1002", ""}, // rejected
        {"2", "1003", "1234.13"},
    };
    for (std::int32_t row = 0; row < 4; ++row) {
        for (std::int32_t column = 0; column < 3; ++column)
            EXPECT_EQ(table.Cell(column, row), expected[row][column]) << column << "," << row;
    }
    EXPECT_EQ(GridText(table, {0, 1, 2}, 0, 3, ','), "Point,SP,Computed Pick\r\n0,1001,10.25\r\n1,1002,\r\n2,1003,1234.13\r\n");
    // The index list sets the column order. The header is always written, then data rows from the
    // start up to but not including the end, each line ending in CRLF.
    EXPECT_EQ(GridText(table, {0, 2, 1}, 0, 1, ' '), "Point Computed Pick SP\r\n0 10.25 1001\r\n");

    // The table keeps its own numbers.
    picks_[0] = 99.0;
    EXPECT_EQ(table.Cell(2, 1), "10.25");
}

TEST_F(ExportTexts, XIsShownWhenThereAreNoShotsOrXShowsTime)
{
    // With xShowsShotPoints false the x column shows x itself: 10.24 shows as 10.2 and 12 shows as
    // 12.
    x_[0] = 10.24;
    x_[2] = 12.0;
    source_.seriesNames = {"Pick Time (ms)", "Time"};
    source_.xShowsShotPoints = false;
    PointTable table(source_, "Secs");
    EXPECT_EQ(GridText(table, {0, 1, 2, 3}, 0, 1, ','), "Point,Secs,Pick Time (ms),Time\r\n0,10.2,10.25,1.00\r\n");
    EXPECT_EQ(table.Cell(1, 3), "12");

    // When shot points are asked for but the shot list is empty, x is shown instead.
    source_.xShowsShotPoints = true;
    std::vector<shot_summary_struct> none;
    source_.shots = &none;
    table = PointTable(source_, "SP");
    EXPECT_EQ(table.Cell(1, 1), "10.2");
}

TEST_F(ExportTexts, CaptionsNameThePlotItsComparisonAndItsDerivedSeries)
{
    const auto flags = [](bool roc, bool acc, bool delta, bool poly) {
        roc_delta_flags_struct f;
        f.RateOfChange = roc;
        f.Acceleration = acc;
        f.Delta = delta;
        f.PolynomialDelta = poly;
        return f;
    };
    // A comparison caption joins the two names with " - ". ROC, Delta and PolyD each add a
    // bracketed suffix, while the acceleration flag adds none.
    EXPECT_EQ(DataTableCaption("Computed Pick", "", flags(false, false, false, false)), "Computed Pick");
    EXPECT_EQ(DataTableCaption("Computed Pick", "Imported Pick", flags(true, false, false, false)),
              "Computed Pick - Imported Pick (ROC)");
    EXPECT_EQ(DataTableCaption("A", "", flags(false, false, true, false)), "A (Delta)");
    EXPECT_EQ(DataTableCaption("A", "", flags(false, false, false, true)), "A (PolyD)");
    EXPECT_EQ(DataTableCaption("A", "", flags(false, true, false, false)), "A");
    // The length limit counts characters, not bytes: 250 letters plus six two-byte characters are
    // cut to 250 letters plus five.
    const std::string name = std::string(250, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    EXPECT_EQ(DataTableCaption(name, "", flags(false, false, false, false)),
              std::string(250, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"); // 255 characters

    // The axis name ends at a colon or at a non-ASCII character.
    const std::pair<std::string, std::string> axes[] = {{"SP:", "SP"}, {"Secs:", "Secs"}, {"", ""}, {"x\xC3\xA9", "x"}};
    for (const auto& [caption, name] : axes)
        EXPECT_EQ(AxisName(caption), name) << caption;
}

TEST_F(ExportTexts, CsvLinesCarryNameXTimeAndValues)
{
    source_.xOffset = 100.0;
    // The Time column appears only when the second argument is true.
    EXPECT_EQ(CsvHeaderLine("SP", true, {"Pick Time (ms)"}), "Plot Name,SP,Time,Pick Time (ms)\r\n");
    EXPECT_EQ(CsvHeaderLine("Secs", false, {"a", "b"}), "Plot Name,Secs,a,b\r\n");
    std::string out;
    // The third field is x plus the offset with one decimal. The line of the rejected point stops
    // after that field, with no trailing separator.
    AppendCsvLines(out, source_, true);
    // x + offset (100, 101, 102) looks up the shots beyond the last one.
    EXPECT_EQ(out, "Computed Pick,1003,100.0,10.25\r\nComputed Pick,1003,101.0\r\nComputed Pick,1003,102.0,1234.13\r\n");

    source_.xOffset = 0.0;
    // Without shot points a line holds the plot name, x and the value; no Time field is written,
    // even though the flag asks for one.
    source_.xShowsShotPoints = false;
    out.clear();
    AppendCsvLines(out, source_, true);
    EXPECT_EQ(out, "Computed Pick,0,10.25\r\nComputed Pick,1\r\nComputed Pick,2,1234.13\r\n");
}

TEST_F(ExportTexts, TheProposedCsvFileIsTheCaptionMadeAFileName)
{
    // The colon becomes a blank, so ": " turns into two blanks. An empty folder gives a bare file
    // name, while a folder is joined to the name with a slash.
    EXPECT_EQ(ProposedCsvPath("", "First Break Picks: line7"), "First Break Picks  line7.csv");
    EXPECT_EQ(ProposedCsvPath("/data/qc", "First Break Picks: line7"), "/data/qc/First Break Picks  line7.csv");
}

} // namespace
