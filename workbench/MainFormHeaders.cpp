// The Text Header, Bin Header and Trace Header pages, and the lists of header fields that the
// definition table feeds on the other pages.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Numbertext.h"
#include "segy/Segyreader.h"
#include "workbench/Mainformcontrols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    list->setCurrentIndex(index < list->count() ? index : -1);
}

void AddFieldEntry(QListWidget* list, const trace_header_def_struct& definition)
{
    auto* item = new QListWidgetItem(QString::fromLatin1(definition.name), list);
    item->setData(Qt::UserRole, definition.index);
}

} // namespace

void TMain::BuildTextHeaderPage()
{
    TextHeaderSheet = AddPage("Text Header");
}

void TMain::BuildBinHeaderPage()
{
    BinHeaderSheet = AddPage("Bin Header");
    auto* layout = new QVBoxLayout(BinHeaderSheet);
    BinHeader = new Gui::StringGrid(BinHeaderSheet);
    BinHeader->SetColCount(3);
    BinHeader->SetRowCount(31);
    BinHeader->SetColWidth(0, 300);
    BinHeader->SetEditable(false);
    SetRowTitles(BinHeader, {"Description", "Bytes", "Value"});
    int row = 1;
    for (const char* title : BinHeaderRowTitles)
        BinHeader->SetCell(0, row++, QString::fromUtf8(title));
    layout->addWidget(BinHeader);
}

void TMain::BuildTraceHeaderPage()
{
    TraceHeaderSheet = AddPage("Trace Header");
    auto* layout = new QVBoxLayout(TraceHeaderSheet);

    TraceNumberPanel = new QWidget(TraceHeaderSheet);
    auto* numberLayout = new QGridLayout(TraceNumberPanel);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    TraceNumber = AddLabelledEdit(numberLayout, 0, "Trace");
    numberLayout->setColumnStretch(2, 1);
    layout->addWidget(TraceNumberPanel);

    TraceHeader = new Gui::StringGrid(TraceHeaderSheet);
    TraceHeader->SetColCount(6);
    TraceHeader->SetRowCount(2);
    for (int col = 2; col <= 5; ++col)
        TraceHeader->SetColWidth(col, 86);
    layout->addWidget(TraceHeader, 1);

    THDataTypeList = new QComboBox(TraceHeaderSheet);
    THDataTypeList->hide();

    auto* buttons = new QHBoxLayout;
    NewTHBtn = new QPushButton("New Field");
    DeleteTHBtn = new QPushButton("Delete Field");
    ApplyTHEditsBtn = new QPushButton("Apply Edits");
    UndoTHEditsBtn = new QPushButton("Undo Edits");
    ApplyTHEditsBtn->setEnabled(false);
    UndoTHEditsBtn->setEnabled(false);
    for (QPushButton* button : {NewTHBtn, DeleteTHBtn, ApplyTHEditsBtn, UndoTHEditsBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

QStringList TMain::DefinitionNames() const
{
    QStringList names;
    for (int n = 0; n < parms_.NumTraceHeader; ++n)
        names.append(QString::fromLatin1((*definitions_)[static_cast<std::size_t>(n)].name));
    return names;
}

void TMain::BuildTraceHeaderGrid()
{
    const int count = parms_.NumTraceHeader;
    TraceHeader->SetRowCount(count + 1);
    SetRowTitles(TraceHeader, {"", "Description", "Byte", "Type", "Operation", "Value"});
    for (QListWidget* list : {OutputFieldList, OutputList, InputFieldList, InputList})
        list->clear();
    for (int n = 0; n < count; ++n) {
        trace_header_def_struct& definition = (*definitions_)[static_cast<std::size_t>(n)];
        RepairDefinitionType(definition);
        definition.index = n;
        TraceHeader->SetCell(0, n + 1, QString::number(n));
        TraceHeader->SetCell(1, n + 1, QString::fromLatin1(definition.name));
        TraceHeader->SetCell(2, n + 1, QString::fromStdString(Utils::FormatFloat("000", definition.bytePosition)));
        TraceHeader->SetCell(3, n + 1, HEADER_TYPE_NAMES[static_cast<std::size_t>(definition.type)]);
        TraceHeader->SetCell(4, n + 1, QString::fromLatin1(definition.operation));
        AddFieldEntry(OutputFieldList, definition);
        AddFieldEntry(InputFieldList, definition);
    }
    SetPickTimePseudoField(*definitions_, count);
    trace_header_def_struct& pickTime = (*definitions_)[static_cast<std::size_t>(count)];
    pickTime.index = count;
    AddFieldEntry(OutputFieldList, pickTime);
    AddFieldEntry(InputFieldList, pickTime);

    FillHeaderFieldLists();
    TraceNumber->setText(QString::number(reader_->currentTrace + 1));
    FillSearchConditions();
    NewTHBtn->setEnabled(count < MAX_TRACE_HEADER_DEFINITIONS);
    ApplyTHEditsBtn->setEnabled(false);
    UndoTHEditsBtn->setEnabled(false);
}

void TMain::FillHeaderFieldLists()
{
    const QStringList names = DefinitionNames();
    SPSHeaderList->clear();
    SPSHeaderList->addItems(names);
    SelectSpsMappingItem();
    RefillKeepingIndex(SortHeaderList, names);
    RefillKeepingIndex(AnnotationHeaderList, names);
}

bool TMain::LoadTraceHeader(int /*trace*/, int /*slot*/, bool /*readAll*/)
{
    // The pages do not read trace headers yet.
    return false;
}

void TMain::FillSearchConditions()
{
    // The program has no search window yet.
}
