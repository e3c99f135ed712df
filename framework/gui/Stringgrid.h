// A grid of texts addressed as (column, row) with the fixed row 0 and fixed column 0 counted as
// cells, as the program's pages expect. The fixed row shows as the column headers and the fixed
// column as the row headers. Cells can be written beyond the current counts: they are kept and
// appear when the grid grows. Writes by the program fire no signal; CellEdited reports the user's
// edits only, CellEditText each change the user makes while editing a cell.
#pragma once

#include <QString>
#include <QTableWidget>

#include <map>
#include <utility>

namespace Gui {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Counts include the fixed row and column.
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetColCount(int count);
    void SetRowCount(int count);
    // 0 or 1.
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Empties every cell, those beyond the counts included.
    void ClearCells();

    // The current cell; -1 when there is none.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);

    // Whether the user may edit the cells that are not fixed.
    void SetEditable(bool editable);
    // Ends the user's edit of the current cell, keeping what was typed (reported by CellEdited).
    void CommitEdit();

signals:
    void CellEdited(int col, int row, const QString& text);
    void CellEditText(int col, int row, const QString& text);
    // Enter was pressed in the editor of a cell; the key goes no further. The edit ends after the
    // signal, unless its receiver commits it (CommitEdit).
    void EditorReturnPressed();

private:
    // Shows the stored texts in the table's items and headers.
    void Refill();
    void ShowCell(int col, int row);
    void ItemEdited(QTableWidgetItem* item);

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::map<std::pair<int, int>, QString> cells_; // by (row, column)
    bool writing_ = false;
};

// Lays the widget over the grid's cell (a drop-down list over the row being chosen for). The
// widget's parent must contain the grid. Nothing while the cell is out of the grid.
void PlaceOverCell(QWidget* widget, const StringGrid& grid, int col, int row);

} // namespace Gui
