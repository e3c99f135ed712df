// The point table of a Multiplot plot: a grid of its points, one row per point, whose cells are
// made when shown (the table holds its own copy of the numbers, not one widget per cell). Row 0
// is the grid's header and column 0 the point numbers; a click on a header selects its column,
// Shift+click and dragging select a rectangle. The popup copies the selection, saves the whole
// table as comma- or space-separated text, or closes the table, which frees itself.
#pragma once

#include "multiplot/Plotexport.h"

#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractTableModel;

// The grid: Ctrl+C and Ctrl+Insert copy the selection through the table, nothing else.
class DataTableGrid : public QTableView {
public:
    explicit DataTableGrid(QWidget* parent);
    std::function<void()> copy;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TDataTable : public QWidget {
    Q_OBJECT
public:
    explicit TDataTable(QWidget* owner);
    ~TDataTable() override;

    // The table's cells; the grid gets its columns and rows.
    void SetTable(PointTable table);
    const PointTable& Table() const { return table_; }
    // Scrolls so that the row of the point is the first one shown (the nearest row for a point
    // outside the table).
    void ShowFromPoint(std::int32_t point);
    // The width of the grid's columns, one pixel each for the grid lines.
    int ColumnsWidth() const;
    // The table as wide as its columns, with 17 pixels for the scroll bar, beside what the grid
    // leaves of the window once laid out.
    void FitWidthToColumns();

    // The columns as the user sees them, left to right.
    std::vector<std::int32_t> ColumnsInViewOrder() const;
    // The selection's text: its rows top to bottom, each its cells left to right joined by tabs,
    // each line ending with CR LF.
    std::string SelectionText() const;

    void Copy1Click();
    void SaveFileClick();
    void CloseClick();

    // The path the save dialog starts with.
    std::string initialPath;
    DataTableGrid* Grid;

private:
    // Keeps the point numbers in the first column when the user moves columns.
    void KeepPointColumnFirst();

    PointTable table_;
    QAbstractTableModel* model_ = nullptr;
};
