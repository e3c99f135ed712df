/*
 * Builds the texts that take a plot's numbers out of Multiplot: the point table's cells, the grid
 * text of chosen rows and columns, and the CSV header and data lines. PointXText and
 * PointValueText format a single point, and both the table and the CSV lines use them, so the two
 * show identical x and value texts. PointTable copies the borrowed arrays of its source into its
 * own vectors and points its copy of the source at them. Cell and GridText then read that
 * snapshot, one cell at a time.
 */
#include "multiplot/Plotexport.h"

#include "framework/utils/Numbertext.h"
#include "framework/utils/Pathutils.h"
#include "segy/Shotutils.h"

#include <algorithm>

namespace {

constexpr const char* LINE_END = "\r\n";

bool IsContinuationByte(char c)
{
    // A UTF-8 continuation byte has the top bits 10; ASCII and lead bytes do not, so counting the
    // other bytes counts characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first maxCharacters characters of a UTF-8 text.
std::string CutCharacters(const std::string& text, std::size_t maxCharacters)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The post-increment compares the count of characters before this one. Example: "héllo"
        // with 2 gives 'h' (0), 'é' (1), then 'l' at byte 3 with count 2, so the result is
        // substr(0, 3) = "hé".
        if (!IsContinuationByte(text[i]) && characters++ == maxCharacters)
            return text.substr(0, i);
    }
    // A text of at most maxCharacters characters comes back whole.
    return text;
}

} // namespace

std::string AxisName(const std::string& xLabelCaption)
{
    std::size_t end = xLabelCaption.size();
    // Steps back over continuation bytes, so end - 1 is the lead byte of the last character and a
    // multibyte last character is dropped whole; an empty caption gives "".
    while (end > 0 && IsContinuationByte(xLabelCaption[end - 1]))
        --end;
    return xLabelCaption.substr(0, end > 0 ? end - 1 : 0);
}

std::string PointXText(const plot_export_source_struct& source, std::int32_t point)
{
    // point must be below the source's pointCount; it is not checked here.
    const double x = source.x[point];
    // A plot without shot summaries shows its x, as the read-out does.
    if (source.xShowsShotPoints && source.shots && !source.shots->empty()) {
        const int nearest = FindNearestShot(*source.shots, x + source.xOffset);
        return (*source.shots)[static_cast<std::size_t>(nearest)].NumberText(0);
    }
    return Utils::FormatFloat("0.#", x);
}

std::string PointValueText(const plot_export_source_struct& source, std::int32_t s, std::int32_t point)
{
    if (source.status[point] <= 2)
        return std::string();
    return Utils::FormatPrintf(source.labelFormat, source.values[s][point]);
}

std::string DataTableCaption(const std::string& plotName, const std::string& comparisonName,
                             const roc_delta_flags_struct& flags)
{
    std::string caption = comparisonName.empty() ? plotName : Utils::FormatPrintf("%s - %s", plotName, comparisonName);
    // Only one suffix is added: ROC wins over Delta, and Delta over PolyD, when several flags are
    // set.
    if (flags.RateOfChange)
        caption += " (ROC)";
    else if (flags.Delta)
        caption += " (Delta)";
    else if (flags.PolynomialDelta)
        caption += " (PolyD)";
    // The cut counts characters, not bytes, so a multibyte character is never split.
    return CutCharacters(caption, 255);
}

PointTable::PointTable(const plot_export_source_struct& source, const std::string& axisName) : source_(source)
{
    // A negative pointCount counts as 0: the copies are empty and RowCount is 1, the header row
    // only.
    const std::size_t n = static_cast<std::size_t>(std::max(source.pointCount, 0));
    const std::size_t seriesCount = source.seriesNames.size();
    headers_ = {"Point", axisName};
    if (seriesCount == 1)
        headers_.push_back(source.plotName);
    else
        headers_.insert(headers_.end(), source.seriesNames.begin(), source.seriesNames.end());

    // The table does not follow later changes of the plot: it keeps its own numbers.
    x_.assign(source.x, source.x + n);
    status_.assign(source.status, source.status + n);
    values_.resize(seriesCount);
    for (std::size_t s = 0; s < seriesCount; ++s) {
        values_[s].assign(source.values[s], source.values[s] + n);
        valuePointers_.push_back(values_[s].data());
    }
    // From here on source_ reads only the table's own copies; valuePointers_ gives the per-series
    // pointers the values field expects.
    source_.x = x_.data();
    source_.status = status_.data();
    source_.values = valuePointers_.data();
    source_.pointCount = static_cast<std::int32_t>(n);
}

std::string PointTable::Cell(std::int32_t column, std::int32_t row) const
{
    // Any cell outside the grid reads as "".
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
        return std::string();
    if (row == 0)
        return headers_[static_cast<std::size_t>(column)];
    // Row 1 is point 0 and column 2 is series 0; for example, cell (3, 4) is series 1 at point 3.
    const std::int32_t point = row - 1;
    if (column == 0)
        return Utils::FormatFloat("0", point);
    if (column == 1)
        return PointXText(source_, point);
    return PointValueText(source_, column - 2, point);
}

std::string GridText(const PointTable& table, const std::vector<std::int32_t>& columns, std::int32_t first,
                     std::int32_t last, char separator)
{
    std::string text;
    // first and last are both included, and row 0 is the header row, so first 0 adds the headers.
    for (std::int32_t row = first; row <= last; ++row) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (k > 0)
                text += separator;
            text += table.Cell(columns[k], row);
        }
        text += LINE_END;
    }
    return text;
}

std::string CsvHeaderLine(const std::string& axisName, bool timeColumn, const std::vector<std::string>& seriesNames)
{
    // Series names are joined as they are, without quoting.
    std::string line = "Plot Name," + axisName;
    if (timeColumn)
        line += ",Time";
    for (const std::string& name : seriesNames)
        line += "," + name;
    return line + LINE_END;
}

void AppendCsvLines(std::string& out, const plot_export_source_struct& source, bool timeColumn)
{
    const std::size_t seriesCount = source.seriesNames.size();
    for (std::int32_t i = 0; i < source.pointCount; ++i) {
        out += source.plotName;
        out += ',';
        out += PointXText(source, i);
        // The time field is written only when x shows shot points, even when timeColumn is set.
        if (source.xShowsShotPoints && timeColumn) {
            out += ',';
            out += Utils::FormatFloat("0.0", source.x[i] + source.xOffset);
        }
        // A rejected point's line ends after its x (and time) fields, with no empty series fields.
        if (source.status[i] > 2) {
            for (std::size_t s = 0; s < seriesCount; ++s) {
                out += ',';
                out += PointValueText(source, static_cast<std::int32_t>(s), i);
            }
        }
        out += LINE_END;
    }
}

std::string ProposedCsvPath(const std::string& folder, const std::string& caption)
{
    const std::string name = MakeValidFileName(caption, " ") + ".csv";
    // The folder is joined with '/'.
    return folder.empty() ? name : folder + "/" + name;
}
