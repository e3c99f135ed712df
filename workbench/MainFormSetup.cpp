// The Setup page: the SEG-Y file, how to read it, the annotation and sorting keys and the plot's
// colours.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Numbertext.h"
#include "workbench/Mainformcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

const QStringList SampleFormatItems = {
    "4-byte IBM floating point",   "4-byte two's complement integer", "2-byte two's complement integer",
    "4-byte fixed point with gain", "4-byte IEEE floating point",     "Unsupported",
    "Unsupported",                  "1-byte two's complement integer",
};

// A one-column grid of key names with the list that chooses them.
Gui::StringGrid* MakeKeyGrid(QWidget* parent, int rows)
{
    auto* grid = new Gui::StringGrid(parent);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(1);
    grid->SetRowCount(rows);
    grid->SetColWidth(0, 500);
    grid->SetEditable(false);
    return grid;
}

// Selects the list's item of a 1-based key; none for 0 or a key past the list.
void SelectKeyItem(QComboBox* list, int key)
{
    list->setCurrentIndex(key >= 1 && key <= list->count() ? key - 1 : -1);
}

} // namespace

void TMain::BuildSetupPage()
{
    SetupSheet = AddPage("Setup");
    auto* page = new QVBoxLayout(SetupSheet);

    auto* file = new QGridLayout;
    SEGYFile = AddLabelledEdit(file, 0, "SEG-Y File:");
    file->addWidget(new QLabel("Sample format:"), 1, 0);
    SampleFormat = new QComboBox;
    SampleFormat->addItems(SampleFormatItems);
    file->addWidget(SampleFormat, 1, 1);
    RecordLengthEdit = AddLabelledEdit(file, 2, "Record Length (ms):");
    ApplyRecordLengthBtn = new QPushButton("Apply");
    ApplyRecordLengthBtn->setEnabled(false);
    file->addWidget(ApplyRecordLengthBtn, 2, 2);
    CGGV = new QCheckBox("CGGV", SetupSheet);
    CGGV->setChecked(true);
    CGGV->hide();
    page->addLayout(file);

    auto* keys = new QHBoxLayout;
    TraceAnnotationGroup = new QGroupBox("Trace Annotation");
    auto* annotation = new QVBoxLayout(TraceAnnotationGroup);
    AnnotationGrid = MakeKeyGrid(TraceAnnotationGroup, ANNOTATION_LABEL_COUNT);
    AnnotationHeaderList = new QComboBox;
    annotation->addWidget(AnnotationHeaderList);
    annotation->addWidget(AnnotationGrid);
    keys->addWidget(TraceAnnotationGroup);

    TraceSortingGroup = new QGroupBox("Trace Sorting");
    auto* sorting = new QVBoxLayout(TraceSortingGroup);
    SortGrid = MakeKeyGrid(TraceSortingGroup, 10);
    SortHeaderList = new QComboBox;
    ApplySortBtn = new QPushButton("Apply Changes");
    ApplySortBtn->setEnabled(false);
    UseTraceSorting = new QCheckBox("Use trace sorting");
    sorting->addWidget(SortHeaderList);
    sorting->addWidget(SortGrid);
    sorting->addWidget(UseTraceSorting);
    sorting->addWidget(ApplySortBtn);
    keys->addWidget(TraceSortingGroup);
    page->addLayout(keys, 1);

    auto* colours = new QGroupBox("Trace Plot");
    auto* swatches = new QGridLayout(colours);
    const auto addSwatch = [&](int column, const char* caption) {
        auto* swatch = new ColourPanel;
        swatches->addWidget(new QLabel(caption), 0, 2 * column);
        swatches->addWidget(swatch, 0, 2 * column + 1);
        return swatch;
    };
    FillColour = addSwatch(0, "Fill:");
    TraceColour = addSwatch(1, "Trace:");
    InternalPickColour = addSwatch(2, "Computed pick:");
    ExternalPickColour = addSwatch(3, "Imported pick:");
    page->addWidget(colours);

    connect(SEGYFile, &QLineEdit::textChanged, this, &TMain::SEGYFileChange);
    connect(RecordLengthEdit, &QLineEdit::textChanged, this, &TMain::RecordLengthEditChange);
    connect(CGGV, &QCheckBox::clicked, this, &TMain::CGGVClick);
    connect(UseTraceSorting, &QCheckBox::clicked, this, &TMain::UseTraceSortingClick);
    connect(ApplySortBtn, &QPushButton::clicked, this, &TMain::ApplySortBtnClick);
}

void TMain::SEGYFileChange()
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(SEGYFile->text().toStdString(), ec))
        return;
    OpenSEGYFile();
    ParametersToControls();
}

void TMain::OpenSEGYFile()
{
    // The pages do not read SEG-Y files yet.
}

void TMain::CGGVClick()
{
    parms_.Cggv = CGGV->isChecked();
}

void TMain::RecordLengthEditChange()
{
    ApplyRecordLengthBtn->setEnabled(Utils::LeadingInteger(RecordLengthEdit->text().toStdString()) !=
                                     parms_.RecLenUsed);
}

void TMain::UseTraceSortingClick()
{
    parms_.TraceSorting = UseTraceSorting->isChecked();
    if (!loading_)
        ApplySortBtnClick();
}

void TMain::ApplySortBtnClick()
{
    // Traces are not sorted yet.
}

void TMain::ShowSortAndAnnotationKeys()
{
    const int count = parms_.NumTraceHeader;
    const auto keyName = [&](int key) {
        return key > 0 && key <= count ? QString::fromLatin1(Definitions()[key - 1].name) : QString();
    };
    for (int row = 0; row < static_cast<int>(parms_.SortNdx.size()); ++row)
        SortGrid->SetCell(0, row, keyName(parms_.SortNdx[static_cast<std::size_t>(row)]));
    SelectKeyItem(SortHeaderList, parms_.SortNdx[0]);
    for (int row = 0; row < static_cast<int>(parms_.AnnotationNdx.size()); ++row) {
        std::int32_t& key = parms_.AnnotationNdx[static_cast<std::size_t>(row)];
        if (key > count)
            key = 0;
        AnnotationGrid->SetCell(0, row, keyName(key));
    }
    SelectKeyItem(AnnotationHeaderList, parms_.AnnotationNdx[0]);
}
