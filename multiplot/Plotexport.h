// The texts that take a Multiplot plot's numbers out of the window: the point table's cells and
// caption, the grid text of a saved or copied table, and the lines of the CSV export. Numbers use
// '.' as the decimal separator and every line ends with CR LF.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <cstdint>
#include <string>
#include <vector>

// What the exports read of one plot: its current x values and values (a derived series when one
// is shown), the point status of the request, its shot summaries and the number format of its
// labels. The arrays are borrowed.
struct plot_export_source_struct {
    std::string plotName;
    std::vector<std::string> seriesNames;
    const double* x = nullptr;
    const double* const* values = nullptr; // [series][point]
    const std::int32_t* status = nullptr;
    std::int32_t pointCount = 0;
    const std::vector<shot_summary_struct>* shots = nullptr;
    double xOffset = 0.0;
    std::string labelFormat = "%.1lf";
    bool xShowsShotPoints = true;
};

// The caption of the x read-out label without its last character ("SP:" gives "SP").
std::string AxisName(const std::string& xLabelCaption);

// A point's x as the exports show it: with X=Time up, the number of the shot nearest to
// x + x offset (x itself, "0.#", for a plot without shot summaries); otherwise x with "0.#".
std::string PointXText(const plot_export_source_struct& source, std::int32_t point);
// The value of series s at the point in the label format; "" for a rejected point (status 2 or
// less).
std::string PointValueText(const plot_export_source_struct& source, std::int32_t s, std::int32_t point);

// The point table's caption: the plot's name, " - " and the comparison plot's name when there is
// one, then " (ROC)", " (Delta)" or " (PolyD)" for the derived series shown; at most 255
// characters.
std::string DataTableCaption(const std::string& plotName, const std::string& comparisonName,
                             const roc_delta_flags_struct& flags);

// A snapshot of one plot as a grid of texts: column 0 the point number, column 1 its x, then one
// column per series; row 0 the headers ("Point", the axis name, then the plot's name for a single
// series or else the series names), row i + 1 point i. Cell texts are made when asked for.
class PointTable {
public:
    PointTable() = default;
    PointTable(const plot_export_source_struct& source, const std::string& axisName);

    std::int32_t ColumnCount() const { return static_cast<std::int32_t>(headers_.size()); }
    std::int32_t RowCount() const { return source_.pointCount + 1; }
    std::string Cell(std::int32_t column, std::int32_t row) const;

private:
    plot_export_source_struct source_;
    std::vector<std::string> headers_;
    std::vector<double> x_;
    std::vector<std::vector<double>> values_;
    std::vector<const double*> valuePointers_;
    std::vector<std::int32_t> status_;
};

// Rows first to last of the table, each the cells of the columns in the given order joined by
// separator, with CR LF after every row.
std::string GridText(const PointTable& table, const std::vector<std::int32_t>& columns, std::int32_t first,
                     std::int32_t last, char separator);

// The CSV export's header line: "Plot Name," and the axis name, ",Time" with the time column,
// then "," and each series name; CR LF.
std::string CsvHeaderLine(const std::string& axisName, bool timeColumn, const std::vector<std::string>& seriesNames);
// One line per point of the plot: its name; "," and its x text, with the time column also ","
// and x + x offset with "0.0"; for a point with a status above 2, "," and each series' value.
void AppendCsvLines(std::string& out, const plot_export_source_struct& source, bool timeColumn);

// The CSV file proposed for a window: the caption made a valid file name with blanks, ".csv", in
// the folder (the current folder when the folder is empty).
std::string ProposedCsvPath(const std::string& folder, const std::string& caption);
