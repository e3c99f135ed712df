/*
 * Keeps every cell text in cells_, keyed by (row, column) in the grid's own numbering, and mirrors
 * it into the QTableWidget. Table items hold only the non-fixed cells, fixed cells go to header
 * items, and the corner cell goes to a corner button that CornerPainter paints. Refill rebuilds
 * the whole table after a count changes and ShowCell updates one place. Both set writing_, so
 * ItemEdited does not take their itemChanged as a user edit.
 */
#include "framework/gui/Stringgrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>

namespace Gui {
namespace {

// Reports Enter pressed in a cell's editor, after the grid's delegate has seen it (and so ends the
// edit), and takes it: it goes on to no other control.
class EditorEnterFilter : public QObject {
public:
    EditorEnterFilter(StringGrid* grid, QObject* editor) : QObject(editor), grid_(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        emit grid_->EditorReturnPressed();
        return true;
    }

private:
    StringGrid* grid_;
};

// Reports every change the user types into a cell's editor, and Enter pressed in it.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The model's indexes leave out the fixed cells, so the fixed counts are added back:
            // index (0, 0) with both fixed counts at 1 is cell (1, 1).
            const int col = index.column() + grid_->FixedCols();
            const int row = index.row() + grid_->FixedRows();
            connect(line, &QLineEdit::textEdited, grid_,
                    [grid = grid_, col, row](const QString& text) { emit grid->CellEditText(col, row, text); });
            // The view lets its delegate watch the editor once it is made; this filter comes after.
            line->installEventFilter(new EditorEnterFilter(grid_, line));
        }
        return editor;
    }

private:
    StringGrid* grid_;
};

// Paints the table's corner button as a header section showing the fixed corner cell's text.
class CornerPainter : public QObject {
public:
    explicit CornerPainter(StringGrid* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* corner = static_cast<QWidget*>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        // Reads cell (0, 0) at each paint, so ShowCell need only call update once that cell
        // changes.
        option.text = grid_->Cell(0, 0);
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }

private:
    StringGrid* grid_;
};

} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent)
{
    SetEditable(false);
    setItemDelegate(new GridDelegate(this));
    // The corner button is taken as the table's direct QAbstractButton child. If there is none,
    // the corner cell is not shown.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(new CornerPainter(this));
    connect(this, &QTableWidget::itemChanged, this, &StringGrid::ItemEdited);
    Refill();
}

void StringGrid::SetColCount(int count)
{
    // Counts never fall below the fixed counts, so the number of table columns set in Refill is
    // never negative.
    colCount_ = std::max(count, fixedCols_);
    Refill();
}

void StringGrid::SetRowCount(int count)
{
    rowCount_ = std::max(count, fixedRows_);
    Refill();
}

void StringGrid::SetFixedCols(int count)
{
    // Only 0 or 1 fixed column is kept, and the column count grows to hold it.
    fixedCols_ = std::clamp(count, 0, 1);
    colCount_ = std::max(colCount_, fixedCols_);
    Refill();
}

void StringGrid::SetFixedRows(int count)
{
    fixedRows_ = std::clamp(count, 0, 1);
    rowCount_ = std::max(rowCount_, fixedRows_);
    Refill();
}

QString StringGrid::Cell(int col, int row) const
{
    const auto found = cells_.find({row, col});
    return found == cells_.end() ? QString() : found->second;
}

void StringGrid::SetCell(int col, int row, const QString& text)
{
    // Negative places are refused. Places beyond the counts are stored and shown once the grid
    // grows to hold them.
    if (col < 0 || row < 0)
        return;
    cells_[{row, col}] = text;
    ShowCell(col, row);
}

void StringGrid::ClearCells()
{
    cells_.clear();
    Refill();
}

int StringGrid::Col() const
{
    return currentColumn() < 0 ? -1 : currentColumn() + fixedCols_;
}

int StringGrid::Row() const
{
    return currentRow() < 0 ? -1 : currentRow() + fixedRows_;
}

void StringGrid::SetCurrentCell(int col, int row)
{
    setCurrentCell(row - fixedRows_, col - fixedCols_);
}

int StringGrid::ColWidth(int col) const
{
    if (col < fixedCols_)
        return verticalHeader()->width();
    return columnWidth(col - fixedCols_);
}

void StringGrid::SetColWidth(int col, int width)
{
    if (col < fixedCols_)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - fixedCols_, width);
}

void StringGrid::SetEditable(bool editable)
{
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void StringGrid::CommitEdit()
{
    const QModelIndex index = currentIndex();
    // Only an editor open on the current cell is committed. commitData writes its text into the
    // item, which ItemEdited then reports.
    QWidget* editor = index.isValid() ? indexWidget(index) : nullptr;
    if (!editor)
        return;
    emit itemDelegate()->commitData(editor);
    emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::Refill()
{
    writing_ = true;
    // writing_ stays set while the table is rebuilt, so no itemChanged during the rebuild counts
    // as a user edit.
    clear();
    setColumnCount(colCount_ - fixedCols_);
    setRowCount(rowCount_ - fixedRows_);
    horizontalHeader()->setVisible(fixedRows_ > 0);
    verticalHeader()->setVisible(fixedCols_ > 0);
    // Fixed cells that were never written are empty, not numbered.
    setHorizontalHeaderLabels(QStringList(columnCount(), QString()));
    setVerticalHeaderLabels(QStringList(rowCount(), QString()));
    writing_ = false;
    for (const auto& [place, text] : cells_)
        ShowCell(place.second, place.first);
}

void StringGrid::ShowCell(int col, int row)
{
    // Places beyond the counts stay in cells_ only; Refill shows them after the grid grows.
    if (col >= colCount_ || row >= rowCount_)
        return;
    const QString& text = cells_[{row, col}];
    writing_ = true;
    // With one fixed row and column, cell (3, 0) goes to horizontal header section 2 and cell (0,
    // 3) to vertical section 2. Cell (0, 0) repaints the corner.
    if (row < fixedRows_ && col >= fixedCols_)
        setHorizontalHeaderItem(col - fixedCols_, new QTableWidgetItem(text));
    else if (col < fixedCols_ && row >= fixedRows_)
        setVerticalHeaderItem(row - fixedRows_, new QTableWidgetItem(text));
    else if (col < fixedCols_ && row < fixedRows_) {
        if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            corner->update();
    } else if (col >= fixedCols_ && row >= fixedRows_) {
        if (QTableWidgetItem* existing = item(row - fixedRows_, col - fixedCols_))
            existing->setText(text);
        else
            setItem(row - fixedRows_, col - fixedCols_, new QTableWidgetItem(text));
    }
    writing_ = false;
}

void StringGrid::ItemEdited(QTableWidgetItem* edited)
{
    if (writing_)
        return;
    // Maps the item back to the grid's numbering and stores the typed text before reporting it, so
    // Cell already returns the new text to receivers of CellEdited.
    const int col = edited->column() + fixedCols_;
    const int row = edited->row() + fixedRows_;
    cells_[{row, col}] = edited->text();
    emit CellEdited(col, row, edited->text());
}

void PlaceOverCell(QWidget* widget, const StringGrid& grid, int col, int row)
{
    // The index is invalid for a fixed cell or one beyond the table, which leaves the widget where
    // it is.
    const QModelIndex index = grid.model()->index(row - grid.FixedRows(), col - grid.FixedCols());
    if (!index.isValid() || !widget->parentWidget())
        return;
    const QRect cell = grid.visualRect(index);
    // visualRect is in viewport coordinates, so its corner is mapped into the widget's parent.
    // This needs the viewport to lie inside that parent.
    widget->setGeometry(QRect(grid.viewport()->mapTo(widget->parentWidget(), cell.topLeft()), cell.size()));
}

} // namespace Gui
