/*
 * Shows a PointTable in a read-only window that stays on top, where the table's row 0 gives the
 * column headers and the other rows give the cells. The model holds a reference to the window's
 * own table_. SetTable replaces that table and resets the model, and the destructor detaches the
 * model before table_ goes. Copying and saving both take the columns in the header's visual order,
 * with the point column kept first. They pass rows to GridText together with a separator.
 */
#include "multiplot/DataTableForm.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Textfilewriter.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Saving formats and writes this many rows at a time. Each GridText string stays bounded, and a
// failed write stops the loop before the next chunk.
constexpr std::int32_t SAVE_ROWS_PER_WRITE = 10000;

// The table's cells as a model: grid row 0 is the header, grid row i + 1 model row i.
class PointTableModel : public QAbstractTableModel {
public:
    explicit PointTableModel(const PointTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // Table row 0 is the header, so the model has one row fewer than the table. An empty table
        // gives 0 rather than -1.
        return parent.isValid() ? 0 : std::max(table_.RowCount() - 1, 0);
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : table_.ColumnCount(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QString::fromStdString(table_.Cell(index.column(), index.row() + 1));
        if (role == Qt::BackgroundRole && index.column() == 0)
            return QGuiApplication::palette().button();
        return QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromStdString(table_.Cell(section, 0));
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The point numbers are the grid's fixed column: never selected.
        return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    // A reference to the window's table, which must stay alive for as long as a view uses this
    // model.
    const PointTable& table_;
};

} // namespace

DataTableGrid::DataTableGrid(QWidget* parent) : QTableView(parent) {}

void DataTableGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+C and Ctrl+Insert go to the copy callback and not to the view's own copy. The key is
    // accepted even when no callback is set, so it never reaches the base class.
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert)) {
        if (copy)
            copy();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

TDataTable::TDataTable(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("DataTable");
    SetControlFont(this, 8, false);
    resize(250, 355);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    Grid = new DataTableGrid(this);
    Grid->setObjectName("Grid");
    // The model is built over table_, which stays empty until SetTable.
    model_ = new PointTableModel(table_, this);
    Grid->setModel(model_);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setMinimumSectionSize(16);
    Grid->verticalHeader()->setDefaultSectionSize(16);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setDefaultSectionSize(60);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid->horizontalHeader()->setSectionsMovable(true);
    Grid->horizontalHeader()->setHighlightSections(false);
    // The shortcut calls the same handler as the Copy menu item, so both copy the same text.
    Grid->copy = [this] { Copy1Click(); };
    // After the user drags any column, the point column is moved back to the front.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionMoved, this, &TDataTable::KeepPointColumnFirst);
    layout->addWidget(Grid);

    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds an action to the grid's context menu. A null handler leaves the action unconnected,
    // which is how the separator and the disabled Apply Edits item are made.
    const auto item = [this](const QString& caption, void (TDataTable::*handler)()) {
        auto* action = new QAction(caption, Grid);
        Grid->addAction(action);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("Copy", &TDataTable::Copy1Click);
    item("", nullptr)->setSeparator(true);
    item("Save Table to File", &TDataTable::SaveFileClick);
    item("Apply Edits", nullptr)->setEnabled(false);
    item("Close", &TDataTable::CloseClick);
}

TDataTable::~TDataTable()
{
    // The window's base hides the grid once the table below has gone, and a hidden header still
    // asks its model for the column names: the grid lets go of the table first.
    Grid->setModel(nullptr);
}

void TDataTable::SetTable(PointTable table)
{
    table_ = std::move(table);
    // The reset makes the view ask again for the counts and header names of the replaced table,
    // instead of keeping the old ones.
    static_cast<PointTableModel*>(model_)->Reset();
}

void TDataTable::ShowFromPoint(std::int32_t point)
{
    const int rows = model_->rowCount(QModelIndex());
    if (rows == 0)
        return;
    // point is a model row clamped into range: with 100 rows, 250 scrolls to row 99 and -5 to row
    // 0.
    Grid->scrollTo(model_->index(std::clamp(point, 0, rows - 1), 0), QAbstractItemView::PositionAtTop);
}

int TDataTable::ColumnsWidth() const
{
    int width = 0;
    for (int c = 0; c < model_->columnCount(QModelIndex()); ++c)
        width += Grid->columnWidth(c) + 1;
    return width;
}

// Activating the layout first makes Grid->width() current. The window keeps everything beside the
// grid and adds the columns' total plus 17 pixels.
void TDataTable::FitWidthToColumns()
{
    layout()->activate();
    resize(width() - Grid->width() + 17 + ColumnsWidth(), height());
}

void TDataTable::KeepPointColumnFirst()
{
    QHeaderView* header = Grid->horizontalHeader();
    if (header->visualIndex(0) != 0) {
        // The blocker stops moveSection from emitting sectionMoved, which would call this method
        // again.
        const QSignalBlocker blocker(header);
        header->moveSection(header->visualIndex(0), 0);
    }
}

std::vector<std::int32_t> TDataTable::ColumnsInViewOrder() const
{
    std::vector<std::int32_t> columns;
    const QHeaderView* header = Grid->horizontalHeader();
    // Maps each visual position to the model column shown there, giving the columns from left to
    // right as the user sees them.
    for (int visual = 0; visual < header->count(); ++visual)
        columns.push_back(header->logicalIndex(visual));
    return columns;
}

std::string TDataTable::SelectionText() const
{
    const QItemSelection selection = Grid->selectionModel()->selection();
    if (selection.isEmpty())
        return std::string();
    const QHeaderView* header = Grid->horizontalHeader();
    int top = INT_MAX;
    int bottom = -1;
    int left = INT_MAX;
    int right = -1;
    // Rows are the same in the model and the view, but columns are turned into visual positions.
    // The copied block is then the bounding box of all ranges as they appear on screen.
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        for (int column = range.left(); column <= range.right(); ++column) {
            left = std::min(left, header->visualIndex(column));
            right = std::max(right, header->visualIndex(column));
        }
    }
    const std::vector<std::int32_t> order = ColumnsInViewOrder();
    const std::vector<std::int32_t> columns(order.begin() + left, order.begin() + right + 1);
    // Model rows are one less than table rows. For example, model rows 0 to 2 copy table rows 1 to
    // 3, separated by tabs.
    return GridText(table_, columns, top + 1, bottom + 1, '\t');
}

void TDataTable::Copy1Click()
{
    TWaitCursor wait;
    QGuiApplication::clipboard()->setText(QString::fromStdString(SelectionText()));
}

void TDataTable::SaveFileClick()
{
    QFileDialog dialog(this, "Save File");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = {"Comma Separated Value (*.csv)", "Text (Space Separated) (*.txt)"};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix("csv");
    PrepareSaveDialog(dialog, initialPath, "");
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (!answer.accepted || answer.files.isEmpty())
        return;
    // The answer's own filter is used when it has one, otherwise the dialog's selected filter.
    // Only the CSV filter gives commas, and any other filter gives spaces.
    const QString filter = answer.nameFilter.isEmpty() ? dialog.selectedNameFilter() : answer.nameFilter;
    const char separator = filter == filters[0] ? ',' : ' ';
    const std::string path = answer.files.front().toStdString();

    TWaitCursor wait;
    Utils::TextFileWriter file;
    if (!file.Open(path, false)) {
        ShowFileError(file.Error());
        return;
    }
    const std::vector<std::int32_t> columns = ColumnsInViewOrder();
    // Unlike copying, saving starts at table row 0, so the header line is written too. With 25000
    // rows, the chunks are rows 0-9999, 10000-19999 and 20000-24999.
    for (std::int32_t row = 0; row < table_.RowCount() && !file.Failed(); row += SAVE_ROWS_PER_WRITE) {
        const std::int32_t last = std::min(row + SAVE_ROWS_PER_WRITE, table_.RowCount()) - 1;
        file.Write(GridText(table_, columns, row, last, separator));
    }
    // Close is checked on its own as well, so a failure that shows up only when the file is closed
    // is still reported.
    if (!file.Close())
        ShowFileError(file.Error());
}

void TDataTable::CloseClick()
{
    close();
}
