// The Export page: the export file, the CSV field lists and the SPS column mapping. The list
// mechanics here serve the Import page's lists too. The export run itself is MainFormExportRun.cpp.
#include "workbench/MainForm.h"

#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Stringutils.h"
#include "segy/Segyreader.h"
#include "workbench/Fieldlists.h"
#include "workbench/Fieldlistwidget.h"
#include "workbench/Keypresshook.h"
#include "workbench/Mainformcontrols.h"
#include "workbench/Spsexport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int SpsRelationType = 2;
constexpr const char* UserConstantItem = "User defined constant";
constexpr const char* ExportFileFilter = "Comma separated values|*.csv|Text files|*.txt|All files|*.*";

std::int32_t FieldOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toInt();
}

// The rows of the list's selected entries, in list order.
std::vector<int> SelectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

std::vector<std::int32_t> FieldsOf(const QListWidget* list)
{
    std::vector<std::int32_t> fields;
    for (int row = 0; row < list->count(); ++row)
        fields.push_back(FieldOf(list->item(row)));
    return fields;
}

} // namespace

void TMain::BuildExportPage()
{
    ExportSheet = AddPage("Export");
    auto* page = new QVBoxLayout(ExportSheet);

    auto* file = new QGridLayout;
    ExportFile = AddLabelledEdit(file, 0, "Export File:");
    BrowseExportFileBtn = new QPushButton("Browse");
    file->addWidget(BrowseExportFileBtn, 0, 2);
    page->addLayout(file);
    ExportFormat = new RadioGroup("Format", {"CSV", "SPS"});
    page->addWidget(ExportFormat);

    ExportFreePanel = new QWidget;
    auto* free = new QGridLayout(ExportFreePanel);
    FieldListWidget* available = AddFieldList(free, 0, "Available");
    FieldListWidget* output = AddFieldList(free, 1, "Output");
    // The "Available" list is stored as OutputFieldList and the "Output" list as OutputList;
    // FieldListPair, RebuildFieldIndexes and SortAvailableList tell the lists apart by these two
    // members.
    OutputFieldList = available;
    OutputList = output;
    ExportHeaderRow = new QCheckBox("Header row");
    ExportAppend = new QCheckBox("Append to file");
    free->addWidget(ExportHeaderRow, 2, 0);
    free->addWidget(ExportAppend, 2, 1);
    page->addWidget(ExportFreePanel, 1);

    ExportSPSPanel = new QWidget;
    auto* sps = new QVBoxLayout(ExportSPSPanel);
    ExportSPSSource = new QCheckBox("Export source records");
    ExportSPSReceiver = new QCheckBox("Export receiver records");
    ExportSPSRelation = new QCheckBox("Export relation records");
    SPSTypeSelector = new QComboBox;
    SPSTypeSelector->addItems({"SPS Source Field", "SPS Receiver Field", "SPS Relation Field"});
    SPSTypeSelector->setCurrentIndex(0);
    SPSHeaderList = new QComboBox;
    SPSGrid = new Gui::StringGrid(ExportSPSPanel);
    // Column 0 holds the SPS column names and column 1 the mapped trace header; row 0 holds the
    // headings, so SPS column k appears on grid row k + 1.
    SPSGrid->SetColCount(2);
    SPSGrid->SetRowCount(15);
    SPSGrid->SetColWidth(0, 186);
    SPSGrid->SetColWidth(1, 558);
    // The grid stays read-only until SelectSpsMappingItem finds a relation column mapped to the
    // user constant.
    SPSGrid->SetEditable(false);
    SPSGrid->SetCell(0, 0, "SPS Field");
    SPSGrid->SetCell(1, 0, "Trace Header Field");
    for (int row = 1; row <= SPS_COLUMNS; ++row)
        SPSGrid->SetCell(0, row, SPS_POINT_COLUMNS[static_cast<std::size_t>(row - 1)].gridText);
    for (QWidget* control : std::initializer_list<QWidget*>{ExportSPSSource, ExportSPSReceiver, ExportSPSRelation,
                                                            SPSTypeSelector, SPSHeaderList, SPSGrid})
        sps->addWidget(control);
    // The CSV panel shows first; ExportFormatClick switches which of the two panels is visible.
    ExportSPSPanel->hide();
    page->addWidget(ExportSPSPanel, 1);

    auto* range = new QGridLayout;
    ExportFromTrace = AddLabelledEdit(range, 0, "From trace no.");
    ExportToTrace = AddLabelledEdit(range, 0, "To trace no.", 2);
    ExportDataBtn = new QPushButton("Start Export");
    range->addWidget(ExportDataBtn, 0, 4);
    page->addLayout(range);
    ExportProgressBar = new QProgressBar;
    // The bar's scale runs from 0 to 1000.
    ExportProgressBar->setRange(0, 1000);
    ExportProgressBar->setTextVisible(false);
    ExportProgressBar->hide();
    // The time label is a child of the progress bar, so it is drawn on top of the bar.
    ExportTime = new QLabel("00:00", ExportProgressBar);
    ExportTime->hide();
    page->addWidget(ExportProgressBar);

    connect(ExportFile, &QLineEdit::textChanged, this, &TMain::ExportFileChange);
    connect(BrowseExportFileBtn, &QPushButton::clicked, this, &TMain::BrowseExportFileBtnClick);
    connect(ExportFormat, &RadioGroup::Clicked, this, &TMain::ExportFormatClick);
    connect(ExportHeaderRow, &QCheckBox::clicked, this, &TMain::ExportHeaderRowClick);
    connect(ExportAppend, &QCheckBox::clicked, this, &TMain::ExportAppendClick);
    // All three boxes share one slot, which re-reads all three, so a click on any of them stores
    // every box's state.
    for (QCheckBox* box : {ExportSPSSource, ExportSPSReceiver, ExportSPSRelation})
        connect(box, &QCheckBox::clicked, this, &TMain::ExportSPSSourceClick);
    for (QLineEdit* edit : {ExportFromTrace, ExportToTrace})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { FromTraceChange(edit); });
    connect(SPSTypeSelector, &QComboBox::activated, this, &TMain::SPSTypeSelectorChange);
    // Only the new row reaches the handler; the column and the previous cell are dropped.
    connect(SPSGrid, &QTableWidget::currentCellChanged, this, [this](int row) { SPSGridSelectCell(row); });
    connect(SPSGrid, &Gui::StringGrid::CellEditText, this,
            [this](int, int row, const QString& text) { SPSGridSetEditText(row, text); });
    connect(SPSHeaderList, &QComboBox::activated, this, &TMain::SPSHeaderListSelect);
    OnKeyPress(SPSHeaderList, [this](int key) { SPSHeaderListKeyDown(key); });
    OnKeyPress(SPSGrid, [this](int key) { SPSGridKeyDown(key); });
    connect(ExportDataBtn, &QPushButton::clicked, this, &TMain::ExportDataBtnClick);
    // This wires the Available/Output pair as the Output kind, with handlers chosen by that kind.
    ConnectFieldLists({OutputFieldList, OutputList, static_cast<int>(FieldListKind::Output)});
}

void TMain::ExportFileChange()
{
    // The parameter follows every keystroke, not just a finished entry.
    parms_.ExportFile = ExportFile->text().toStdString();
}

void TMain::BrowseExportFileBtnClick()
{
    const std::string path = ExportFile->text().toStdString();
    QFileDialog dialog(this, "Open Export File");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("csv");
    dialog.setNameFilter(Gui::ToQtNameFilters(ExportFileFilter));
    PrepareOpenDialog(dialog, path, QDir::homePath().toStdString());
    std::error_code ec;
    // The error-code overload keeps a bad or empty path from throwing; the typed name is
    // preselected only when it already names a regular file.
    if (std::filesystem::is_regular_file(path, ec))
        dialog.selectFile(ExportFile->text());
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    // Only the first chosen file is taken.
    if (answer.accepted && !answer.files.isEmpty())
        ExportFile->setText(answer.files.front());
}

void TMain::ExportFormatClick()
{
    // Index 0 is CSV and 1 is SPS; the index is stored as typed and shows one panel and hides the
    // other.
    const int format = ExportFormat->ItemIndex();
    ExportFreePanel->setVisible(format == 0);
    ExportSPSPanel->setVisible(format == 1);
    parms_.ExportFormat = format;
}

void TMain::ExportHeaderRowClick()
{
    parms_.ExportHeaderRow = ExportHeaderRow->isChecked();
}

void TMain::ExportAppendClick()
{
    parms_.ExportAppend = ExportAppend->isChecked();
}

void TMain::ExportSPSSourceClick()
{
    parms_.ExportSpsSource = ExportSPSSource->isChecked();
    parms_.ExportSpsReceiver = ExportSPSReceiver->isChecked();
    parms_.ExportSpsRelation = ExportSPSRelation->isChecked();
}

void TMain::FromTraceChange(QLineEdit* edit)
{
    // The typed number is clamped into 1 .. traceCount. For example, with 500 traces "720" becomes
    // "500" and "0" becomes "1". setText fires textChanged again, and that second pass finds the
    // value in range and leaves it.
    const int traces = reader_->traceCount;
    const std::int32_t number = Utils::LeadingInteger(edit->text().toStdString());
    // With an empty file and no number, the edit is left alone.
    if (traces == 0 && number == 0)
        return;
    if (number > traces)
        edit->setText(QString::number(traces));
    if (number < 1)
        edit->setText("1");
}

// ---- Field lists -----------------------------------------------------------------------------------

TMain::field_list_pair_struct TMain::FieldListPair(const QListWidget* list) const
{
    // Either list of a pair maps to the whole pair; any list that is not an Input list is treated
    // as the Output pair.
    if (list == InputFieldList || list == InputList)
        return {InputFieldList, InputList, static_cast<int>(FieldListKind::Input)};
    return {OutputFieldList, OutputList, static_cast<int>(FieldListKind::Output)};
}

void TMain::ConnectFieldLists(const field_list_pair_struct& pair)
{
    const bool input = pair.kind == static_cast<int>(FieldListKind::Input);
    // The four handlers are chosen once by kind as member pointers, and each lambda captures its
    // own list so the handler knows where the event came from.
    const auto dblClick = input ? &TMain::InputFieldListDblClick : &TMain::OutputFieldListDblClick;
    const auto dragOver = input ? &TMain::InputFieldListDragOver : &TMain::OutputFieldListDragOver;
    const auto dragDrop = input ? &TMain::InputFieldListDragDrop : &TMain::OutputFieldListDragDrop;
    const auto keyUp = input ? &TMain::InputFieldListKeyUp : &TMain::OutputFieldListKeyUp;
    for (QListWidget* list : {pair.available, pair.chosen}) {
        // Both lists must be FieldListWidget objects, because this cast does not check the type.
        auto* widget = static_cast<FieldListWidget*>(list);
        widget->acceptsDrop = [this, list, dragOver](QListWidget* source) { return (this->*dragOver)(list, source); };
        widget->dropped = [this, list, dragDrop](QListWidget* source, QPoint point) {
            (this->*dragDrop)(list, source, point);
        };
        // A double-click moves the current selection, not just the clicked item.
        connect(widget, &QListWidget::itemDoubleClicked, this, [this, list, dblClick] { (this->*dblClick)(list); });
        connect(widget, &FieldListWidget::KeyReleased, this,
                [this, list, keyUp](int key, Qt::KeyboardModifiers modifiers) { (this->*keyUp)(list, key, modifiers); });
    }
}

void TMain::OutputFieldListDblClick(QListWidget* list)
{
    FieldListDblClick(FieldListPair(list), list);
}

bool TMain::OutputFieldListDragOver(QListWidget* target, QListWidget* source)
{
    return FieldListDragOver(FieldListPair(target), target, source);
}

void TMain::OutputFieldListDragDrop(QListWidget* target, QListWidget* source, QPoint point)
{
    FieldListDragDrop(FieldListPair(target), target, source, point);
}

void TMain::OutputFieldListKeyUp(QListWidget* list, int key, Qt::KeyboardModifiers modifiers)
{
    FieldListKeyUp(FieldListPair(list), list, key, modifiers);
}

void TMain::FieldListDblClick(const field_list_pair_struct& pair, QListWidget* list)
{
    // A double-click in the Available list moves that list's selected rows into the chosen list. A
    // double-click in the chosen list sends its selected rows back.
    if (list == pair.available)
        MoveFieldsToChosen(pair);
    else
        MoveFieldsToAvailable(pair);
    FieldListsChanged(pair);
}

bool TMain::FieldListDragOver(const field_list_pair_struct& pair, QListWidget* target, QListWidget* source)
{
    // Drags from any list outside this pair are refused.
    if (source != pair.available && source != pair.chosen)
        return false;
    // AcceptsFieldDrop decides from three facts: whether the drag leaves the chosen list, whether
    // it lands in the chosen list, and how many rows are selected in the source.
    if (!AcceptsFieldDrop(source == pair.chosen, target == pair.chosen, static_cast<int>(SelectedRows(source).size())))
        return false;
    // The Input list takes new entries only while a key could still have a trace value.
    return !(pair.kind == static_cast<int>(FieldListKind::Input) && source == pair.available &&
             RowsAcceptedIntoChosen(FieldListKind::Input, pair.chosen->count(), std::vector<int>{0}).empty());
}

void TMain::FieldListDragDrop(const field_list_pair_struct& pair, QListWidget* target, QListWidget* source,
                              QPoint point)
{
    // A drop re-applies the drag-over rules before anything moves.
    if (!FieldListDragOver(pair, target, source))
        return;
    if (source == pair.available) {
        MoveFieldsToChosen(pair);
    } else if (target == pair.available) {
        MoveFieldsToAvailable(pair);
    } else {
        QListWidget* list = pair.chosen;
        const QListWidgetItem* under = list->itemAt(point);
        // A drop below the last item targets the last row. For example, with 4 items, dropping on
        // empty space gives to = 3.
        const int to = under ? list->row(under) : list->count() - 1;
        // The dragged entry is taken to be the current row; with no current row nothing moves.
        const int from = list->currentRow();
        const bool input = pair.kind == static_cast<int>(FieldListKind::Input);
        // For the Input list, the reordered field sequence is checked against NumTraceHeader
        // before the move is made.
        if (from < 0 || (input && !InputKeysWithinReach(MovedEntry(FieldsOf(list), from, to), parms_.NumTraceHeader)))
            return;
        // After the take, inserting at `to` lands the item there. For example, with 4 items, from
        // 0 to 3 puts the item last, and from 3 to 0 puts it first.
        QListWidgetItem* moved = list->takeItem(from);
        list->insertItem(to, moved);
        list->setCurrentItem(moved);
    }
    FieldListsChanged(pair);
}

void TMain::FieldListKeyUp(const field_list_pair_struct& pair, QListWidget* list, int key,
                           Qt::KeyboardModifiers modifiers)
{
    // Delete always returns the chosen list's selection, whichever list of the pair has focus.
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        list->selectAll();
    } else if (key == Qt::Key_Delete) {
        MoveFieldsToAvailable(pair);
        FieldListsChanged(pair);
    }
}

void TMain::MoveFieldsToChosen(const field_list_pair_struct& pair)
{
    // RowsAcceptedIntoChosen may accept fewer than the selected rows, depending on the kind and on
    // how full the chosen list is.
    const std::vector<int> rows = RowsAcceptedIntoChosen(static_cast<FieldListKind>(pair.kind), pair.chosen->count(),
                                                         SelectedRows(pair.available));
    std::vector<QListWidgetItem*> items;
    // Rows are taken from the highest row down so that lower row numbers stay valid, and each item
    // goes to the front to keep list order. For example, rows {1,4} take 4 and then 1, giving
    // items [1,4].
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        items.insert(items.begin(), pair.available->takeItem(*row));
    for (QListWidgetItem* item : items) {
        item->setSelected(false);
        pair.chosen->addItem(item);
    }
}

void TMain::MoveFieldsToAvailable(const field_list_pair_struct& pair)
{
    const std::vector<int> rows = SelectedRows(pair.chosen);
    std::vector<QListWidgetItem*> items;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        items.insert(items.begin(), pair.chosen->takeItem(*row));
    for (QListWidgetItem* item : items) {
        // Skip entries have no place in the Available list, so they are deleted rather than moved
        // back.
        if (FieldOf(item) == SKIP_FIELD_INDEX) {
            delete item;
            continue;
        }
        item->setSelected(false);
        pair.available->addItem(item);
    }
}

void TMain::FieldListsChanged(const field_list_pair_struct& pair)
{
    // After every move the parameter indexes are rebuilt, the Available list is re-sorted and, for
    // the Input list, the skip button is enabled only while there is room for another field.
    RebuildFieldIndexes(pair.chosen);
    SortAvailableList(pair.available);
    if (pair.chosen == InputList)
        SkipInputFieldBtn->setEnabled(InputList->count() < MAX_INPUT_FIELDS);
}

void TMain::RebuildFieldIndexes(QListWidget* list)
{
    const bool output = list == OutputList;
    // Unused slots are set to -1. At most the array's 100 slots are filled, even from a longer
    // list.
    std::array<std::int32_t, 100>& fields = output ? parms_.OutputField : parms_.InputField;
    std::int32_t& count = output ? parms_.NumOutputFields : parms_.NumInputFields;
    fields.fill(-1);
    count = 0;
    for (int row = 0; row < list->count() && count < static_cast<std::int32_t>(fields.size()); ++row)
        fields[static_cast<std::size_t>(count++)] = FieldOf(list->item(row));
}

void TMain::SortAvailableList(QListWidget* list)
{
    // Only the two Available lists are sorted; chosen lists keep their user-given order.
    if (list != OutputFieldList && list != InputFieldList)
        return;
    std::vector<QListWidgetItem*> items;
    while (list->count() > 0)
        items.push_back(list->takeItem(0));
    // The sort is by field number. Because it is stable, entries with equal numbers keep their
    // relative order.
    std::stable_sort(items.begin(), items.end(),
                     [](const QListWidgetItem* a, const QListWidgetItem* b) { return FieldOf(a) < FieldOf(b); });
    for (QListWidgetItem* item : items)
        list->addItem(item);
    list->update();
}

// Each saved field number is used as a row of the Available list, so Available row k must hold
// field k when this is called.
void TMain::RestoreChosenFields(QListWidget* available, QListWidget* chosen, const std::int32_t* fields,
                                std::int32_t count)
{
    chosen->clear();
    std::vector<bool> moved(static_cast<std::size_t>(available->count()), false);
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t field = fields[k];
        // A skip marker becomes a skip entry only for the Input list.
        if (field == SKIP_FIELD_INDEX && chosen == InputList) {
            AddSkipFieldEntry();
            continue;
        }
        // Numbers outside the Available list are dropped, and the rebuild at the end removes them
        // from the parameters too.
        if (field < 0 || field >= available->count())
            continue;
        moved[static_cast<std::size_t>(field)] = true;
        const QListWidgetItem* source = available->item(field);
        auto* item = new QListWidgetItem(source->text(), chosen);
        item->setData(Qt::UserRole, source->data(Qt::UserRole));
    }
    // Moved rows are deleted from the bottom up so that the remaining row numbers stay valid. A
    // field saved twice gives two chosen copies but only one deletion.
    for (int row = available->count() - 1; row >= 0; --row)
        if (moved[static_cast<std::size_t>(row)])
            delete available->takeItem(row);
    available->scrollToTop();
    RebuildFieldIndexes(chosen);
}

// ---- SPS mapping -----------------------------------------------------------------------------------

std::array<std::int32_t, 14>& TMain::SpsMapping(int type)
{
    // Type 1 is receivers and 2 is relations; 0 and any other value read as sources.
    if (type == 1)
        return parms_.TraceHeaderReceiverField;
    if (type == SpsRelationType)
        return parms_.TraceHeaderRelationField;
    return parms_.TraceHeaderSourceField;
}

void TMain::SPSTypeSelectorChange()
{
    // An empty selection (-1) reads as the source type.
    const int type = std::max(0, SPSTypeSelector->currentIndex());
    // Relation records use their own column names in the grid.
    const auto& columns = type == SpsRelationType ? SPS_RELATION_COLUMNS : SPS_POINT_COLUMNS;
    const std::array<std::int32_t, 14>& mapping = SpsMapping(type);
    const int definitions = parms_.NumTraceHeader;
    for (int row = 1; row <= SPS_COLUMNS; ++row) {
        const std::size_t column = static_cast<std::size_t>(row - 1);
        const std::int32_t field = mapping[column];
        QString text;
        // For relations, field == NumTraceHeader marks the user constant, shown from SpsXConstant.
        // A field from 0 to NumTraceHeader - 1 shows its header name, and -1 or any other value
        // leaves the cell blank.
        if (type == SpsRelationType && field == definitions)
            text = QString::fromLatin1(parms_.SpsXConstant[column].View());
        else if (field >= 0 && field < definitions)
            text = QString::fromLatin1((*definitions_)[static_cast<std::size_t>(field)].name);
        SPSGrid->SetCell(0, row, columns[column].gridText);
        SPSGrid->SetCell(1, row, text);
    }
    // The constant item sits just after the header names, at index NumTraceHeader. It is added
    // when the relation type is shown and removed otherwise.
    const bool hasConstantItem = SPSHeaderList->count() > definitions;
    if (type == SpsRelationType && !hasConstantItem)
        SPSHeaderList->addItem(UserConstantItem);
    else if (type != SpsRelationType && hasConstantItem)
        SPSHeaderList->removeItem(definitions);
    SelectSpsMappingItem();
}

void TMain::SelectSpsMappingItem()
{
    const int row = SPSGrid->Row();
    const int type = std::max(0, SPSTypeSelector->currentIndex());
    // The heading row, or a row outside the SPS columns, counts as unmapped (-1).
    const std::int32_t field = row >= 1 && row <= SPS_COLUMNS ? SpsMapping(type)[static_cast<std::size_t>(row - 1)] : -1;
    // An index of -1 clears the combo's selection, so an unmapped row shows no header.
    SPSHeaderList->setCurrentIndex(field >= 0 && field < SPSHeaderList->count() ? field : -1);
    // A relation column's user constant is typed into its cell.
    SPSGrid->SetEditable(type == SpsRelationType && field == parms_.NumTraceHeader);
}

void TMain::SPSGridSelectCell(int /*row*/)
{
    SelectSpsMappingItem();
}

void TMain::SPSHeaderListSelect(int index)
{
    const int row = SPSGrid->Row();
    // With the heading row or no SPS row current, the choice is ignored.
    if (row < 1 || row > SPS_COLUMNS)
        return;
    // The combo index is stored directly as the mapping. For relations, the constant item's index
    // equals NumTraceHeader, which is the constant marker read above.
    SpsMapping(std::max(0, SPSTypeSelector->currentIndex()))[static_cast<std::size_t>(row - 1)] = index;
    SPSGrid->SetCell(1, row, SPSHeaderList->itemText(index));
    // Re-selecting makes the cell editable once the user constant has been chosen.
    SelectSpsMappingItem();
}

void TMain::ClearSPSMapping()
{
    const int row = SPSGrid->Row();
    if (row < 1 || row > SPS_COLUMNS)
        return;
    SpsMapping(std::max(0, SPSTypeSelector->currentIndex()))[static_cast<std::size_t>(row - 1)] = -1;
    // With no current item, currentText is empty, so the next line blanks the cell.
    SPSHeaderList->setCurrentIndex(-1);
    SPSGrid->SetCell(1, row, SPSHeaderList->currentText());
    SelectSpsMappingItem();
}

void TMain::SPSHeaderListKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        ClearSPSMapping();
}

void TMain::SPSGridKeyDown(int key)
{
    // Delete clears a mapping only from the mapped-header column.
    if (key == Qt::Key_Delete && SPSGrid->Col() == 1)
        ClearSPSMapping();
}

void TMain::SPSGridSetEditText(int row, const QString& text)
{
    // Edited text is stored only for relation columns on SPS rows.
    if (SPSTypeSelector->currentIndex() != SpsRelationType || row < 1 || row > SPS_COLUMNS)
        return;
    // The constant is kept as Latin-1 text, the same encoding SPSTypeSelectorChange uses to show
    // it.
    parms_.SpsXConstant[static_cast<std::size_t>(row - 1)].Assign(text.toLatin1().toStdString());
}
