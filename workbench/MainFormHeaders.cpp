// The Text Header, Bin Header and Trace Header pages, and the lists of header fields that the
// definition table feeds on the other pages.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/gui/Updown.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "segy/Segyreader.h"
#include "workbench/Binheadertext.h"
#include "workbench/Definitionedits.h"
#include "workbench/Mainformcontrols.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds the Text Header, Bin Header and Trace Header pages and keeps them in step with the open
// file and the trace header definition table. The bin header grid gets fixed descriptions when it
// is built, and its bytes and values come from the reader when a file is shown. The trace header
// grid shows one row per definition. The user edits those rows in place, then applies them to the
// table or undoes them. Applying or undoing refills the field lists of the other pages from the
// table, and SettlePendingEdits must resolve any pending edits before the page may change.
const char* const BinHeaderRowTitles[] = {
    "Job ID number",
    "Line number",
    "Reel number",
    "Number data traces per record",
    "Number aux traces per record",
    "Sample interval (\u00b5s) for file",
    "Sample interval (\u00b5s) for field",
    "Number samples per trace for file",
    "Number samples per trace for field",
    "Data sample format",
    "CMP fold",
    "Trace sorting",
    "Vertical sum code",
    "Sweep frequency start (Hz)",
    "Sweep frequency end (Hz)",
    "Sweep length (ms)",
    "Sweep type",
    "Trace number of sweep channel",
    "Sweep trace taper length at start",
    "Sweep trace taper length at end",
    "Taper type",
    "Correlated data traces",
    "Binary gain recovered",
    "Amplitude recovery method",
    "Measurement units",
    "Impulse signal polarity",
    "Vibrator polarity",
    "SEG Y format revision number",
    "Trace length",
    "Number of extended headers",
};

// Writes the titles into row 0, one per column from column 0 on; SetCell takes the column before
// the row. Columns past the end of the list keep their old text.
void SetRowTitles(Gui::StringGrid* grid, const QStringList& titles)
{
    for (int col = 0; col < titles.size(); ++col)
        grid->SetCell(col, 0, titles[col]);
}

// Replaces the list's items by the names, keeping the chosen item when it is still there.
void RefillKeepingIndex(QComboBox* list, const QStringList& names)
{
    const int index = list->currentIndex();
    list->clear();
    list->addItems(names);
    // Restores the position, not the text: with index 5 and only 4 names the list ends with no
    // choice (-1), and an index of -1 stays -1.
    list->setCurrentIndex(index < list->count() ? index : -1);
}

void AddFieldEntry(QListWidget* list, const trace_header_def_struct& definition)
{
    // The list takes ownership of the item. Its user data carries the definition's index, which
    // BuildTraceHeaderGrid sets to the definition's row position, so an entry maps back to its
    // definition.
    auto* item = new QListWidgetItem(QString::fromLatin1(definition.name), list);
    item->setData(Qt::UserRole, definition.index);
}

// The grid columns of a definition row.
enum DefinitionColumn { ColumnName = 1, ColumnByte, ColumnType, ColumnOperation, ColumnValue };

} // namespace

void TMain::BuildTextHeaderPage()
{
    TextHeaderSheet = AddPage("Text Header");
    auto* layout = new QVBoxLayout(TextHeaderSheet);
    Header = new QPlainTextEdit(TextHeaderSheet);
    // A fixed-pitch font with no wrapping keeps each line of the text header in its columns, and
    // both scroll bars stay shown.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    Header->setFont(font);
    Header->setLineWrapMode(QPlainTextEdit::NoWrap);
    Header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Header);
}

void TMain::BuildBinHeaderPage()
{
    BinHeaderSheet = AddPage("Bin Header");
    auto* layout = new QVBoxLayout(BinHeaderSheet);
    BinHeader = new Gui::StringGrid(BinHeaderSheet);
    BinHeader->SetColCount(3);
    // 31 rows: row 0 for the column titles and one row for each of the 30 entries of
    // BinHeaderRowTitles.
    BinHeader->SetRowCount(31);
    BinHeader->SetColWidth(0, 300);
    BinHeader->SetEditable(false);
    SetRowTitles(BinHeader, {"Description", "Bytes", "Value"});
    int row = 1;
    for (const char* title : BinHeaderRowTitles)
        BinHeader->SetCell(0, row++, QString::fromUtf8(title));
    layout->addWidget(BinHeader);
}

void TMain::ShowBinaryHeader()
{
    // The binary header is read before any of the reader's values below are used.
    reader_->ReadBinaryHeader(parms_);
    int row = 1;
    // Bytes go to column 1 and values to column 2 from row 1 down, so BinHeaderRows must yield its
    // rows in the order of BinHeaderRowTitles.
    for (const bin_header_row_struct& shown : BinHeaderRows(*reader_)) {
        BinHeader->SetCell(1, row, QString::fromStdString(shown.bytes));
        BinHeader->SetCell(2, row++, QString::fromStdString(shown.value));
    }

    // A display interval the user has set is kept across files; only an empty edit takes the
    // file's interval.
    if (SampleIntervalEdit->text().isEmpty())
        view_.displaySampleInterval = reader_->sampleIntervalMs;
    SampleIntervalEdit->setText(QString::fromStdString(Utils::FloatToText(view_.displaySampleInterval)));

    // The time column, as a running sum so that 0.2 ms steps stay 0.2 apart; nothing of an
    // earlier file's longer column stays behind.
    TraceData->ClearCells();
    SetRowTitles(TraceData, {"Time (ms)", "Raw", "Filtered"});
    double time = 0.0;
    // One row per sample, timed by the file's interval rather than the display one: with 0.5 ms,
    // rows 1 to 3 hold times 0, 0.5 and 1.
    for (int k = 0; k < reader_->samples; ++k) {
        TraceData->SetCell(0, k + 1, QString::fromStdString(Utils::FloatToText(time)));
        time += reader_->sampleIntervalMs;
    }
    NumExtHeadersInFileLabel->setText(QString::number(reader_->extendedHeaderCount));

    ReleaseTraceData();
    ImageScrollBar->setMaximum(reader_->traceCount);
    ResetTraceOrder();

    const int traces = reader_->traceCount;
    // An export end of 0, or one beyond the file, becomes the trace count, so 800 with a 500-trace
    // file becomes 500. A start of 0 becomes 1, and other values are left as the user set them.
    if (parms_.ExportToTrace == 0 || parms_.ExportToTrace > traces)
        ExportToTrace->setText(QString::number(traces));
    if (parms_.ExportFromTrace == 0)
        ExportFromTrace->setText("1");
    DefaultPickCompareRange();
    NumTracesInFileLabel->setText(QString::number(traces));
}

void TMain::ClearFilePages()
{
    Header->clear();
    // Only the file's values are cleared; the bin header descriptions in column 0 and the trace
    // header definitions in columns 0 to 4 stay.
    for (int row = 1; row < BinHeader->RowCount(); ++row)
        for (int col = 1; col < BinHeader->ColCount(); ++col)
            BinHeader->SetCell(col, row, "");
    for (int row = 1; row < TraceHeader->RowCount(); ++row)
        TraceHeader->SetCell(ColumnValue, row, "");
    TraceData->ClearCells();
    // Two rows are left: the titles and one empty row.
    TraceData->SetRowCount(2);
    SetRowTitles(TraceData, {"Time (ms)", "Raw", "Filtered"});
    for (QLabel* fact : {FileFormatLabel, NumExtHeadersInFileLabel, NumTracesInFileLabel})
        fact->clear();
    ImageScrollBar->setMaximum(0);
    // Laid out afresh, the plot's pictures are blank.
    LayoutPlotImages();
}

void TMain::BuildTraceHeaderPage()
{
    TraceHeaderSheet = AddPage("Trace Header");
    auto* layout = new QVBoxLayout(TraceHeaderSheet);

    TraceNumberPanel = new QWidget(TraceHeaderSheet);
    auto* numberLayout = new QGridLayout(TraceNumberPanel);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    TraceNumber = AddLabelledEdit(numberLayout, 0, "Trace");
    PrevNextTrace = new Gui::UpDown(TraceNumberPanel);
    // The up-down control takes the height of the trace edit.
    PrevNextTrace->setFixedSize(18, TraceNumber->sizeHint().height());
    numberLayout->addWidget(PrevNextTrace, 0, 2);
    numberLayout->setColumnStretch(3, 1);
    layout->addWidget(TraceNumberPanel);

    TraceHeader = new Gui::StringGrid(TraceHeaderSheet);
    // Column 0 holds the row number, followed by Description, Byte, Type, Operation and Value at
    // the positions named by DefinitionColumn.
    TraceHeader->SetColCount(6);
    TraceHeader->SetRowCount(2);
    TraceHeader->SetEditable(true);
    for (int col = 2; col <= 5; ++col)
        TraceHeader->SetColWidth(col, 86);
    layout->addWidget(TraceHeader, 1);

    // The type list stays out of the layout. TraceHeaderClick shows it over the current Type cell,
    // and THDataTypeListChange writes its choice into that cell.
    THDataTypeList = new QComboBox(TraceHeaderSheet);
    THDataTypeList->hide();

    auto* buttons = new QHBoxLayout;
    NewTHBtn = new QPushButton("New Field");
    DeleteTHBtn = new QPushButton("Delete Field");
    ApplyTHEditsBtn = new QPushButton("Apply Edits");
    UndoTHEditsBtn = new QPushButton("Undo Edits");
    // Apply and Undo start disabled; the first edit enables them through EnableDefinitionEdits.
    ApplyTHEditsBtn->setEnabled(false);
    UndoTHEditsBtn->setEnabled(false);
    for (QPushButton* button : {NewTHBtn, DeleteTHBtn, ApplyTHEditsBtn, UndoTHEditsBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Both typing and a finished edit enable Apply and Undo.
    connect(TraceHeader, &Gui::StringGrid::CellEditText, this, &TMain::TraceHeaderSetEditText);
    connect(TraceHeader, &Gui::StringGrid::CellEdited, this, &TMain::TraceHeaderSetEditText);
    connect(TraceHeader, &QTableWidget::currentCellChanged, this, &TMain::TraceHeaderClick);
    // Scrolling either way moves the type list along with its cell.
    for (QScrollBar* bar : {TraceHeader->verticalScrollBar(), TraceHeader->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TMain::TraceHeaderTopLeftChanged);
    connect(THDataTypeList, &QComboBox::activated, this, &TMain::THDataTypeListChange);
    connect(NewTHBtn, &QPushButton::clicked, this, &TMain::AddNewParameter1Click);
    connect(DeleteTHBtn, &QPushButton::clicked, this, &TMain::DeleteCurrentParameter1Click);
    connect(ApplyTHEditsBtn, &QPushButton::clicked, this, &TMain::ApplyTHEditsBtnClick);
    connect(UndoTHEditsBtn, &QPushButton::clicked, this, &TMain::UndoTHEditsBtnClick);
    connect(PrevNextTrace, &Gui::UpDown::Changing, this, &TMain::PrevNextTraceChangingEx);
}

QStringList TMain::DefinitionNames() const
{
    QStringList names;
    // Only the first NumTraceHeader definitions are named; the pick time entry that
    // RefillFieldLists adds at that index is left out.
    for (int n = 0; n < parms_.NumTraceHeader; ++n)
        names.append(QString::fromLatin1((*definitions_)[static_cast<std::size_t>(n)].name));
    return names;
}

void TMain::BuildTraceHeaderGrid()
{
    const int count = parms_.NumTraceHeader;
    TraceHeader->SetRowCount(count + 1);
    SetRowTitles(TraceHeader, {"", "Description", "Byte", "Type", "Operation", "Value"});
    for (int n = 0; n < count; ++n) {
        // RepairDefinitionType runs on each definition before its type indexes HEADER_TYPE_NAMES.
        // The definition's index is set to its position, and the field list entries carry that
        // index.
        trace_header_def_struct& definition = (*definitions_)[static_cast<std::size_t>(n)];
        RepairDefinitionType(definition);
        definition.index = n;
        // Grid row n+1 shows definition n, numbered from 0.
        TraceHeader->SetCell(0, n + 1, QString::number(n));
        TraceHeader->SetCell(ColumnName, n + 1, QString::fromLatin1(definition.name));
        TraceHeader->SetCell(ColumnByte, n + 1,
                             QString::fromStdString(Utils::FormatFloat("000", definition.bytePosition)));
        TraceHeader->SetCell(ColumnType, n + 1, HEADER_TYPE_NAMES[static_cast<std::size_t>(definition.type)]);
        TraceHeader->SetCell(ColumnOperation, n + 1, QString::fromLatin1(definition.operation));
    }
    RefillFieldLists();
    FillHeaderFieldLists();
    // The reader's current trace counts from 0, while the edit shows it counting from 1.
    TraceNumber->setText(QString::number(reader_->currentTrace + 1));
    FillSearchConditions();
    // New is enabled only while the table has room. Apply and Undo are disabled because the grid
    // now matches the table.
    NewTHBtn->setEnabled(count < MAX_TRACE_HEADER_DEFINITIONS);
    ApplyTHEditsBtn->setEnabled(false);
    UndoTHEditsBtn->setEnabled(false);
}

void TMain::FillHeaderFieldLists()
{
    const QStringList names = DefinitionNames();
    // The SPS list is refilled outright and loses its choice; the sort and annotation lists keep
    // theirs by position.
    SPSHeaderList->clear();
    SPSHeaderList->addItems(names);
    // The relation type's "User defined constant" item follows the names again.
    SPSTypeSelectorChange();
    RefillKeepingIndex(SortHeaderList, names);
    RefillKeepingIndex(AnnotationHeaderList, names);
}

void TMain::RefillFieldLists()
{
    for (QListWidget* list : {OutputFieldList, OutputList, InputFieldList, InputList})
        list->clear();
    const int count = parms_.NumTraceHeader;
    SetPickTimePseudoField(*definitions_, count);
    // The loop runs up to count inclusive, so the extra entry at index count is the one
    // SetPickTimePseudoField has just set, and the table needs room for count+1 entries. Only the
    // available lists get entries; the chosen lists are left empty, and Apply and Undo rebuild
    // them with RebuildFieldIndexes after this call.
    for (int n = 0; n <= count; ++n) {
        const trace_header_def_struct& definition = (*definitions_)[static_cast<std::size_t>(n)];
        AddFieldEntry(OutputFieldList, definition);
        AddFieldEntry(InputFieldList, definition);
    }
}

bool TMain::LoadTraceHeader(int trace, int slot, bool readAll)
{
    // On a failed read the grid and the imported pick are left untouched and false is returned.
    if (!reader_->ReadTraceHeader(parms_, trace, slot, readAll))
        return false;
    // Only a full read fills the Value column, with AllValue for each definition in the slot; a
    // partial read leaves the grid as it was.
    if (readAll)
        for (int n = 0; n < parms_.NumTraceHeader; ++n)
            TraceHeader->SetCell(ColumnValue, n + 1,
                                 QString::fromStdString(Utils::FloatToText(reader_->AllValue(slot, n))));
    AttachImportedPick(slot);
    return true;
}

// ---- Definition editing ------------------------------------------------------------------------------

void TMain::EnableDefinitionEdits()
{
    ApplyTHEditsBtn->setEnabled(true);
    UndoTHEditsBtn->setEnabled(true);
}

void TMain::TraceHeaderSetEditText()
{
    EnableDefinitionEdits();
}

void TMain::TraceHeaderClick()
{
    const int col = TraceHeader->Col();
    // Type is chosen from the list and Value shows the file's numbers, so neither takes typing.
    // Any click hides the list first.
    TraceHeader->SetEditable(col != ColumnType && col != ColumnValue);
    THDataTypeList->hide();
    if (col != ColumnType)
        return;
    TraceHeaderTopLeftChanged();
    // The list is placed first, then set to the cell's type name; findText gives -1 for a name not
    // in the list, which leaves nothing chosen.
    THDataTypeList->setCurrentIndex(THDataTypeList->findText(TraceHeader->Cell(col, TraceHeader->Row())));
    THDataTypeList->show();
    THDataTypeList->raise();
}

void TMain::TraceHeaderTopLeftChanged()
{
    // The type list lies over the current Type cell.
    if (TraceHeader->Col() == ColumnType)
        Gui::PlaceOverCell(THDataTypeList, *TraceHeader, ColumnType, TraceHeader->Row());
}

void TMain::THDataTypeListChange()
{
    // The list's text goes into whichever cell is current, and TraceHeaderClick only shows the
    // list when that is a Type cell.
    TraceHeader->SetCell(TraceHeader->Col(), TraceHeader->Row(), THDataTypeList->currentText());
    EnableDefinitionEdits();
}

void TMain::ApplyTHEditsBtnClick()
{
    if (RefusedDuringLongRun())
        return;
    // Annotation keys of 1 or more are in use, so any such key forces the plot refresh below.
    const auto keySet = [](std::int32_t key) { return key >= 1; };
    bool refresh = std::any_of(parms_.AnnotationNdx.begin(), parms_.AnnotationNdx.end(), keySet);

    std::vector<definition_row_struct> rows;
    // The cells are read as Latin-1, the same encoding BuildTraceHeaderGrid uses to show them.
    for (int row = 1; row < TraceHeader->RowCount(); ++row)
        rows.push_back({TraceHeader->Cell(ColumnName, row).toLatin1().toStdString(),
                        TraceHeader->Cell(ColumnByte, row).toLatin1().toStdString(),
                        TraceHeader->Cell(ColumnType, row).toLatin1().toStdString(),
                        TraceHeader->Cell(ColumnOperation, row).toLatin1().toStdString()});
    // ApplyDefinitionRows gets the old count. The new count is then taken from the grid's rows,
    // capped at MAX_TRACE_HEADER_DEFINITIONS.
    const bool changed = ApplyDefinitionRows(rows, *definitions_, parms_.NumTraceHeader);
    const int before = parms_.NumTraceHeader;
    parms_.NumTraceHeader = std::min(static_cast<int>(rows.size()), MAX_TRACE_HEADER_DEFINITIONS);
    // A key above the new count is cleared to 0 and forces a refresh: cutting the table from 10
    // definitions to 8 clears keys 9 and 10 but keeps key 8.
    for (std::int32_t& key : parms_.AnnotationNdx) {
        if (key > parms_.NumTraceHeader) {
            key = 0;
            refresh = true;
        }
    }
    // The reader keeps values per definition: a table of another length needs its caches anew.
    if (parms_.NumTraceHeader != before && reader_->IsOpen())
        reader_->RebuildHeaderCaches(parms_);
    ApplyTHEditsBtn->setEnabled(false);
    UndoTHEditsBtn->setEnabled(false);

    // The current trace is read again into the scratch slot with every value, so the Value column
    // matches the applied definitions.
    LoadTraceHeader(reader_->currentTrace, reader_->ScratchSlot(), true);
    if (refresh) {
        RereadCachedHeaders();
        FillTraceInfoRows();
        LayoutPlotImages();
        RedrawPlot();
    }
    RefillFieldLists();
    RebuildFieldIndexes(OutputList);
    RebuildFieldIndexes(InputList);
    FillHeaderFieldLists();
    // A changed table clears allHeadersRead on the reader.
    if (changed)
        reader_->allHeadersRead = false;
}

void TMain::UndoTHEditsBtnClick()
{
    // Undo throws away the grid's edits by rebuilding the grid from the definition table; the type
    // list is hidden first because its cell may change.
    THDataTypeList->hide();
    BuildTraceHeaderGrid();
    RebuildFieldIndexes(OutputList);
    RebuildFieldIndexes(InputList);
}

void TMain::AddNewParameter1Click()
{
    PageControl1->setCurrentWidget(TraceHeaderSheet);
    // The grid has one more row than there are definitions. The new row at index rows is numbered
    // rows-1, like BuildTraceHeaderGrid's numbering from 0: with 4 definitions, new row 5 is
    // numbered 4.
    const int rows = TraceHeader->RowCount();
    // The table holds at most MAX_TRACE_HEADER_DEFINITIONS definitions, whoever asks for another.
    if (rows - 1 >= MAX_TRACE_HEADER_DEFINITIONS)
        return;
    TraceHeader->SetRowCount(rows + 1);
    TraceHeader->SetCell(0, rows, QString::number(rows - 1));
    for (int col = ColumnName; col <= ColumnValue; ++col)
        TraceHeader->SetCell(col, rows, QString());
    // The new row's Description cell becomes current, and New stays enabled only if one more row
    // would still fit. Apply is enabled by the user's first edit, not here.
    TraceHeader->SetCurrentCell(ColumnName, rows);
    NewTHBtn->setEnabled(TraceHeader->RowCount() <= MAX_TRACE_HEADER_DEFINITIONS);
}

void TMain::DeleteCurrentParameter1Click()
{
    const int current = TraceHeader->Row();
    const int last = TraceHeader->RowCount() - 1;
    // Row 0 holds the titles and cannot be deleted, and with no current row nothing happens.
    if (current < 1 || current > last)
        return;
    // Rows below move up one cell at a time in columns 1 to 5 while column 0 keeps its position
    // numbers; the last row is then blanked and dropped.
    for (int row = current; row < last; ++row)
        for (int col = ColumnName; col <= ColumnValue; ++col)
            TraceHeader->SetCell(col, row, TraceHeader->Cell(col, row + 1));
    for (int col = ColumnName; col <= ColumnValue; ++col)
        TraceHeader->SetCell(col, last, QString());
    TraceHeader->SetRowCount(last);
    // A deletion counts as an edit, and it always frees room for New.
    EnableDefinitionEdits();
    NewTHBtn->setEnabled(true);
    FillHeaderFieldLists();
}

bool TMain::SettlePendingEdits()
{
    // An open cell edit is committed first, so its text can enable Apply before the check.
    TraceHeader->CommitEdit();
    if (!ApplyTHEditsBtn->isEnabled())
        return true;
    // Answer 6 applies the edits and 7 undoes them, and both let the caller go on. Any other
    // answer returns false and leaves the edits pending.
    switch (ShowInformation("Apply Edits?", 3)) {
    case 6:
        ApplyTHEditsBtnClick();
        return true;
    case 7:
        UndoTHEditsBtnClick();
        return true;
    default:
        return false;
    }
}

bool TMain::PageControl1Changing()
{
    // Passes on SettlePendingEdits' answer, which is false only when the user neither applied nor
    // undid the pending edits.
    return SettlePendingEdits();
}
