// The Setup page's "Trace Annotation" and "Trace Sorting" groups: the key grids with the list of
// fields over their current row, Delete, and the Apply buttons; the sorting of the display order.
#include "workbench/MainForm.h"

#include "framework/gui/Deletekey.h"
#include "framework/gui/Stringgrid.h"
#include "segy/Segyreader.h"
#include "workbench/Tracesort.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Selects the list's item of a 1-based key; none for 0 or a key past the list.
void SelectKeyItem(QComboBox* list, int key)
{
    list->setCurrentIndex(key >= 1 && key <= list->count() ? key - 1 : -1);
}

} // namespace

// keys refers to the project's key array, so writes through the returned controls change parms_
// directly.
TMain::key_group_struct TMain::KeyGroupControls(KeyGroup group)
{
    if (group == KeyGroup::Annotation)
        return {AnnotationGrid, AnnotationHeaderList, ApplyAnnotationBtn, parms_.AnnotationNdx};
    return {SortGrid, SortHeaderList, ApplySortBtn, parms_.SortNdx};
}

void TMain::ConnectKeyGroups()
{
    // One popup menu serves both groups; lastTouchedKeys_ tells its Delete action which group to
    // clear.
    PopupMenu = new QMenu(this);
    PopupMenuDelete = PopupMenu->addAction("Delete");
    connect(PopupMenuDelete, &QAction::triggered, this, &TMain::DeleteListItemClick);

    for (const KeyGroup group : {KeyGroup::Annotation, KeyGroup::Sort}) {
        const key_group_struct controls = KeyGroupControls(group);
        // Each group starts on row 0 with its list placed over that cell.
        controls.grid->SetCurrentCell(0, 0);
        KeyGridSelectCell(group, 0);
        connect(controls.grid, &QTableWidget::currentCellChanged, this,
                [this, group, grid = controls.grid] { KeyGridSelectCell(group, grid->Row()); });
        // Clicks and scrolling move the cell under the list, so the list is placed over the
        // current row again.
        connect(controls.grid, &QTableWidget::cellClicked, this, [this, group] { CoverCurrentKeyRow(group); });
        connect(controls.grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, group] { CoverCurrentKeyRow(group); });
        // Choosing a field marks this group as the last touched and writes the choice into the
        // current row.
        connect(controls.list, &QComboBox::activated, this, [this, group](int index) {
            lastTouchedKeys_ = group;
            KeyHeaderListSelect(group, index);
        });
        controls.list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(controls.list, &QWidget::customContextMenuRequested, this,
                [this, group, list = controls.list](const QPoint& at) {
                    lastTouchedKeys_ = group;
                    PopupMenu->popup(list->mapToGlobal(at));
                });
        // The Delete key on either the grid or its list clears the current row's key, and the
        // handler reports the key as handled.
        for (QWidget* widget : {static_cast<QWidget*>(controls.grid), static_cast<QWidget*>(controls.list)})
            Gui::OnDeleteKey(widget, [this, group] {
                ClearKeyRow(group);
                return true;
            });
    }
    connect(ApplyAnnotationBtn, &QPushButton::clicked, this, &TMain::ApplyAnnotationBtnClick);
    connect(ApplySortBtn, &QPushButton::clicked, this, &TMain::ApplySortBtnClick);
    connect(UseTraceSorting, &QCheckBox::clicked, this, &TMain::UseTraceSortingClick);
}

void TMain::KeyGridSelectCell(KeyGroup group, int row)
{
    const key_group_struct controls = KeyGroupControls(group);
    // Rows outside the key array are ignored, including -1 when the grid has no current cell.
    if (row < 0 || static_cast<std::size_t>(row) >= controls.keys.size())
        return;
    SelectKeyItem(controls.list, controls.keys[static_cast<std::size_t>(row)]);
    Gui::PlaceOverCell(controls.list, *controls.grid, 0, row);
}

void TMain::CoverCurrentKeyRow(KeyGroup group)
{
    const key_group_struct controls = KeyGroupControls(group);
    Gui::PlaceOverCell(controls.list, *controls.grid, 0, controls.grid->Row());
    lastTouchedKeys_ = group;
}

void TMain::KeyHeaderListSelect(KeyGroup group, int index)
{
    const key_group_struct controls = KeyGroupControls(group);
    const int row = controls.grid->Row();
    if (row < 0 || static_cast<std::size_t>(row) >= controls.keys.size())
        return;
    controls.grid->SetCell(0, row, controls.list->currentText());
    controls.keys[static_cast<std::size_t>(row)] = index + 1;
    controls.apply->setEnabled(true);
}

void TMain::ClearKeyRow(KeyGroup group)
{
    const key_group_struct controls = KeyGroupControls(group);
    const int row = controls.grid->Row();
    if (row < 0 || static_cast<std::size_t>(row) >= controls.keys.size())
        return;
    // Key 0 means no field. With the list set to -1 its current text is empty, and that empty text
    // is written into the cell.
    controls.keys[static_cast<std::size_t>(row)] = 0;
    controls.list->setCurrentIndex(-1);
    controls.grid->SetCell(0, row, controls.list->currentText());
    controls.apply->setEnabled(true);
}

void TMain::DeleteListItemClick()
{
    ClearKeyRow(lastTouchedKeys_);
}

void TMain::ShowSortAndAnnotationKeys()
{
    // Annotation keys past the header count are reset to 0 in the project; sort keys past it stay
    // stored and are only shown blank.
    const int count = parms_.NumTraceHeader;
    for (std::int32_t& key : parms_.AnnotationNdx)
        if (key > count)
            key = 0;
    for (const KeyGroup group : {KeyGroup::Sort, KeyGroup::Annotation}) {
        const key_group_struct controls = KeyGroupControls(group);
        for (std::size_t row = 0; row < controls.keys.size(); ++row) {
            const std::int32_t key = controls.keys[row];
            const QString name = key > 0 && key <= count ? QString::fromLatin1(Definitions()[key - 1].name) : QString();
            controls.grid->SetCell(0, static_cast<int>(row), name);
        }
        controls.grid->SetCurrentCell(0, 0);
        KeyGridSelectCell(group, 0);
    }
}

void TMain::UseTraceSortingClick()
{
    parms_.TraceSorting = UseTraceSorting->isChecked();
    // While a project is loading only the flag is stored; otherwise the order is applied at once.
    if (!loading_)
        ApplySortBtnClick();
}

void TMain::ApplySortBtnClick()
{
    // With sorting off the order is reset only when one exists, then Apply is disabled and the
    // plot redrawn.
    if (parms_.TraceSorting)
        SortTraceOrder();
    else if (!traceOrder_.empty())
        ResetTraceOrder();
    ApplySortBtn->setEnabled(false);
    RedrawPlot();
}

void TMain::SortTraceOrder()
{
    if (!reader_->IsOpen() || traceOrder_.empty())
        return;
    if (FlagKeyDefinitionsUsed(parms_.SortNdx, parms_.NumTraceHeader, *definitions_, *reader_))
        reader_->RebuildHeaderCaches(parms_);
    // Sorting compares header values of every trace, so all headers are read first.
    ReadAllTraceHeaders(0, reader_->traceCount - 1);
    // The last entry, the scratch slot's own, stays where it is.
    const std::size_t traces = std::min(static_cast<std::size_t>(std::max(reader_->traceCount, 0)), traceOrder_.size());
    TraceSort(parms_, *definitions_, *reader_).Sort(std::span<int>(traceOrder_).first(traces));
}

void TMain::ApplyAnnotationBtnClick()
{
    // Caches are rebuilt when the annotation keys need it; then the info rows, cached headers,
    // layout and plot are refreshed in that order.
    if (FlagKeyDefinitionsUsed(parms_.AnnotationNdx, parms_.NumTraceHeader, *definitions_, *reader_) &&
        reader_->IsOpen())
        reader_->RebuildHeaderCaches(parms_);
    ApplyAnnotationBtn->setEnabled(false);
    FillTraceInfoRows();
    RereadCachedHeaders();
    LayoutPlotImages();
    RedrawPlot();
}
