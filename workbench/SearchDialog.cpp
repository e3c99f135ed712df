/*
 * Builds the search window: a grid with a header row and SEARCH_CONDITION_ROWS condition rows, and
 * one shared combo box that is moved over the field cell of whichever row is current. Choosing in
 * the combo stores the chosen position for that row in conditionFields and shows its text; the
 * Delete key or the context menu clears the row's field. ConditionRows packs each row's field and
 * value text for the search, and Find Next only emits the FindNext signal.
 */
#include "workbench/SearchDialog.h"

#include "framework/gui/Deletekey.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Stringgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int FieldColumn = 0;
constexpr int ValueColumn = 1;

} // namespace

TSearch::TSearch(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), Grid(new Gui::StringGrid(this)),
      HeaderList(new QComboBox(Grid->viewport())), PopupMenu1(new QMenu(this)),
      SearchBtn(new QPushButton("Find Next", this)), CloseBtn(new QPushButton("Close", this))
{
    setObjectName("Search");
    setWindowTitle("Search");
    // Every row starts with no field; entry 0 belongs to the header row and is never used.
    conditionFields.fill(-1);

    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(SEARCH_CONDITION_ROWS + 1);
    Grid->SetColWidth(FieldColumn, 490);
    Grid->SetColWidth(ValueColumn, 69);
    Grid->SetCell(FieldColumn, 0, "Trace Header");
    Grid->SetCell(ValueColumn, 0, "Value");
    Grid->SetEditable(true);
    // The minimum width is the two column widths plus both frames and the scroll bar, so both
    // columns show without horizontal scrolling.
    Grid->setMinimumWidth(490 + 69 + 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width());
    const int rowsHeight = SEARCH_CONDITION_ROWS * Grid->verticalHeader()->defaultSectionSize();
    Grid->setMinimumHeight(Grid->horizontalHeader()->sizeHint().height() + rowsHeight + 2 * Grid->frameWidth());
    Grid->SetCurrentCell(ValueColumn, 1);

    Delete1 = PopupMenu1->addAction("Delete");
    HeaderList->setContextMenuPolicy(Qt::CustomContextMenu);
    SearchBtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);

    // The combo box must follow its row both when the current cell changes and when the grid
    // scrolls, because the cell moves on screen in either case.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { GridSelectCell(Grid->Row()); });
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GridSelectCell(Grid->Row()); });
    connect(HeaderList, &QComboBox::activated, this, &TSearch::HeaderListSelect);
    connect(HeaderList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(HeaderList->mapToGlobal(at)); });
    connect(Delete1, &QAction::triggered, this, &TSearch::ClearCurrentRow);
    connect(SearchBtn, &QPushButton::clicked, this, &TSearch::FindNext);
    // Enter on the grid itself reaches Find Next as the window's default button.
    connect(Grid, &Gui::StringGrid::EditorReturnPressed, this, &TSearch::GridKeyPress);
    connect(CloseBtn, &QPushButton::clicked, this, &TSearch::CloseBtnClick);
    Gui::OnDeleteKey(HeaderList, [this] {
        ClearCurrentRow();
        return true;
    });
    Gui::OnDeleteKey(Grid, [this] {
        // In the value column the handler returns false and clears nothing, so Delete there does
        // not remove the row's field.
        if (Grid->Col() != FieldColumn)
            return false;
        ClearCurrentRow();
        return true;
    });

    adjustSize();
    // Placing the list over row 1 happens after adjustSize so that it uses the final cell
    // geometry.
    GridSelectCell(1);
    PlaceFormAtScreenCentre(this);
}

void TSearch::GridSelectCell(int row)
{
    if (row < 1 || row > SEARCH_CONDITION_ROWS)
        return;
    const std::int32_t field = conditionFields[static_cast<std::size_t>(row)];
    // A stored position outside the list's range shows no selection instead of a wrong entry.
    HeaderList->setCurrentIndex(field >= 0 && field < HeaderList->count() ? field : -1);
    Gui::PlaceOverCell(HeaderList, *Grid, FieldColumn, row);
    // Raising keeps the list above the grid's cells, which share its parent viewport.
    HeaderList->raise();
}

void TSearch::HeaderListSelect(int index)
{
    const int row = Grid->Row();
    if (row < 1 || row > SEARCH_CONDITION_ROWS)
        return;
    Grid->SetCell(FieldColumn, row, HeaderList->currentText());
    // The position from activated is stored as the row's definition, the same index the search
    // later reads.
    conditionFields[static_cast<std::size_t>(row)] = index;
}

void TSearch::ClearCurrentRow()
{
    const int row = Grid->Row();
    if (row < 1 || row > SEARCH_CONDITION_ROWS)
        return;
    SetConditionField(row, -1, QString());
    HeaderList->setCurrentIndex(-1);
}

void TSearch::SetConditionField(int row, std::int32_t definition, const QString& name)
{
    conditionFields[static_cast<std::size_t>(row)] = definition;
    Grid->SetCell(FieldColumn, row, name);
}

// conditionFields is indexed from 1 and the result from 0: grid row r + 1 fills entry r.
std::array<search_row_struct, SEARCH_CONDITION_ROWS> TSearch::ConditionRows(
    std::array<std::string, SEARCH_CONDITION_ROWS>& valueTexts) const
{
    std::array<search_row_struct, SEARCH_CONDITION_ROWS> rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        valueTexts[r] = Grid->Cell(ValueColumn, static_cast<int>(r) + 1).toStdString();
        rows[r] = {conditionFields[r + 1], valueTexts[r]};
    }
    return rows;
}

void TSearch::GridKeyPress()
{
    SearchBtn->click();
}

void TSearch::CloseBtnClick()
{
    // Closing re-arms the offer to read every trace header on the next Find Next.
    askReadAll = true;
    hide();
}

void TSearch::reject()
{
    CloseBtnClick();
}

void TSearch::closeEvent(QCloseEvent* event)
{
    // The close box is accepted without CloseBtnClick, so askReadAll keeps its value.
    event->accept();
}
