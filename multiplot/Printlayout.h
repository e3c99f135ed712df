// Where printed Multiplot plots go: the page metrics of the header and margins, and the grid of
// rows and columns that the chosen plots fill row by row, page after page.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Page metrics in printer pixels for a page W x H whose header font is h pixels high.
struct print_page_metrics_struct {
    std::int32_t mx = 0; // horizontal margin, W / 20
    std::int32_t my = 0; // vertical margin, H / 20
    std::int32_t hx = 0; // header left, mx * 2 / 3
    std::int32_t hy = 0; // header top, my / 4
    std::int32_t hh = 0; // header height, 1.5 h
    std::int32_t ty = 0; // top of the header's text line
};
print_page_metrics_struct PrintPageMetrics(std::int32_t pageWidth, std::int32_t pageHeight, std::int32_t fontHeight);

// One printed plot: its page (from 0), its grid column and row, and its cell on the page.
struct print_cell_struct {
    std::int32_t plot = 0;
    std::int32_t page = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The cells of the plots in order, columns x rows to a page, each row filled from left to right
// and the rows from top to bottom; a new page starts only when a page is full.
std::vector<print_cell_struct> ComputePrintLayout(const std::vector<std::int32_t>& plots, std::int32_t rows,
                                                  std::int32_t columns, std::int32_t pageWidth, std::int32_t pageHeight);

// The page count of the header: selected plots / columns / rows, rounded up.
double PrintPageCount(std::int32_t selected, std::int32_t rows, std::int32_t columns);
// "Page %d of %.0f".
QString PrintPageText(std::int32_t page, double pageCount);
// The print job's title: at most 255 characters, every '.' a blank.
QString PrintJobTitle(const QString& title);
