/*
 * Lays printed plots out on a grid whose margins are one twentieth of the page in each direction.
 * PrintPageMetrics and ComputePrintLayout share this margin rule, so the header and the cells line
 * up. Page counting, the header text and the job title are small helpers.
 */
#include "multiplot/Printlayout.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cmath>

print_page_metrics_struct PrintPageMetrics(std::int32_t pageWidth, std::int32_t pageHeight, std::int32_t fontHeight)
{
    print_page_metrics_struct m;
    m.my = pageHeight / 20;
    m.mx = pageWidth / 20;
    m.hx = m.mx * 2 / 3;
    m.hy = m.my / 4;
    // Example: a 40-pixel font gives hh 60 and ty = hy + 10, which centres the text line in the
    // header.
    m.hh = static_cast<std::int32_t>(1.5 * fontHeight);
    m.ty = m.hy + (m.hh - fontHeight) / 2;
    return m;
}

std::vector<print_cell_struct> ComputePrintLayout(const std::vector<std::int32_t>& plots, std::int32_t rows,
                                                  std::int32_t columns, std::int32_t pageWidth, std::int32_t pageHeight)
{
    // Rows and columns of at least 1 keep the divisions below from dividing by zero.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    const std::int32_t mx = pageWidth / 20;
    const std::int32_t my = pageHeight / 20;
    // Example: a page 2000 wide with 2 columns gives mx 100 and width 1900 / 2 - 100 = 850. The
    // cells then start at x 100 and 1050, leaving a 100 margin on the right.
    const std::int32_t width = (pageWidth - mx) / columns - mx;
    const std::int32_t height = (pageHeight - my) / rows - my;
    std::vector<print_cell_struct> cells;
    cells.reserve(plots.size());
    std::int32_t i = 0;
    std::int32_t j = 0;
    std::int32_t page = 0;
    for (std::size_t k = 0; k < plots.size(); ++k) {
        cells.push_back({plots[k], page, i, j, (width + mx) * i + mx, (height + my) * j + my, width, height});
        // The column advances first, then the row, and then the page.
        if (++i < columns)
            continue;
        i = 0;
        if (j < rows - 1) {
            ++j;
        } else {
            j = 0;
            ++page;
        }
    }
    return cells;
}

double PrintPageCount(std::int32_t selected, std::int32_t rows, std::int32_t columns)
{
    // Example: 7 plots at 2 x 2 give ceil(1.75) = 2 pages.
    return std::ceil(static_cast<double>(selected) / std::max(columns, 1) / std::max(rows, 1));
}

QString PrintPageText(std::int32_t page, double pageCount)
{
    return QString::fromStdString(Utils::FormatPrintf("Page %d of %.0f", page, pageCount));
}

QString PrintJobTitle(const QString& title)
{
    return title.left(255).replace('.', ' ');
}
