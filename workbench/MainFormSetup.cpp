// The Setup page: the SEG-Y file, how to read it, the annotation and sorting keys and the plot's
// colours.
#include "workbench/MainForm.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Messageboxes.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "segy/Filterapplication.h"
#include "segy/Segyreader.h"
#include "workbench/Mainformcontrols.h"
#include "workbench/Recordlength.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

// The filter uses pipe-separated caption and pattern pairs, which Gui::ToQtNameFilters converts
// for the Qt dialog.
constexpr const char* SegyFileFilter = "SEGY files|*.sgy;*.segy|All files|*.*";

// The item order is the format code order, because SampleFormatChange stores index + 1. The first
// item is code 1 and the last item, the 1-byte integer, is code 8.
const QStringList SampleFormatItems = {
    "4-byte IBM floating point",   "4-byte two's complement integer", "2-byte two's complement integer",
    "4-byte fixed point with gain", "4-byte IEEE floating point",     "Unsupported",
    "Unsupported",                  "1-byte two's complement integer",
};

// A one-column grid of key names with the list that chooses them.
Gui::StringGrid* MakeKeyGrid(QWidget* parent, int rows)
{
    // With no fixed rows or columns every row is a key row from row 0. Cells are not editable,
    // because names are chosen from the combo box placed over the current cell.
    auto* grid = new Gui::StringGrid(parent);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(1);
    grid->SetRowCount(rows);
    grid->SetColWidth(0, 500);
    grid->SetEditable(false);
    return grid;
}

} // namespace

void TMain::BuildSetupPage()
{
    SetupSheet = AddPage("Setup");
    auto* page = new QVBoxLayout(SetupSheet);

    auto* file = new QGridLayout;
    SEGYFile = AddLabelledEdit(file, 0, "SEG-Y File:");
    BrowseSEGYFileBtn = new QPushButton("Browse");
    file->addWidget(BrowseSEGYFileBtn, 0, 2);
    // Puts the caption in column 0 and an empty value label in column 1 of the given row, and
    // returns the value label for later filling.
    const auto addInformation = [&](int row, const char* caption) {
        auto* value = new QLabel;
        file->addWidget(new QLabel(caption), row, 0);
        file->addWidget(value, row, 1);
        return value;
    };
    FileFormatLabel = addInformation(1, "File format:");
    NumExtHeadersInFileLabel = addInformation(2, "Number of extended headers found in file:");
    NumTracesInFileLabel = addInformation(3, "Number of traces found in file:");
    file->addWidget(new QLabel("Sample format:"), 4, 0);
    SampleFormat = new QComboBox;
    SampleFormat->addItems(SampleFormatItems);
    file->addWidget(SampleFormat, 4, 1);
    RecordLengthEdit = AddLabelledEdit(file, 5, "Record Length (ms):");
    ApplyRecordLengthBtn = new QPushButton("Apply");
    ApplyRecordLengthBtn->setEnabled(false);
    file->addWidget(ApplyRecordLengthBtn, 5, 2);
    file->setColumnStretch(1, 1);
    // Both boxes are created checked and hidden. They stay outside the layout but keep their click
    // handlers, which are connected below.
    BigEndian = new QCheckBox("Big Endian", SetupSheet);
    BigEndian->setChecked(true);
    BigEndian->hide();
    CGGV = new QCheckBox("CGGV", SetupSheet);
    CGGV->setChecked(true);
    CGGV->hide();
    page->addLayout(file);

    auto* keys = new QHBoxLayout;
    TraceAnnotationGroup = new QGroupBox("Trace Annotation");
    auto* annotation = new QVBoxLayout(TraceAnnotationGroup);
    AnnotationGrid = MakeKeyGrid(TraceAnnotationGroup, ANNOTATION_LABEL_COUNT);
    // The list is a child of the grid's viewport so that it can be placed over a cell and scroll
    // with it.
    AnnotationHeaderList = new QComboBox(AnnotationGrid->viewport());
    ApplyAnnotationBtn = new QPushButton("Apply Changes");
    ApplyAnnotationBtn->setEnabled(false);
    annotation->addWidget(AnnotationGrid);
    annotation->addWidget(ApplyAnnotationBtn);
    keys->addWidget(TraceAnnotationGroup);

    TraceSortingGroup = new QGroupBox("Trace Sorting");
    auto* sorting = new QVBoxLayout(TraceSortingGroup);
    SortGrid = MakeKeyGrid(TraceSortingGroup, 10);
    SortHeaderList = new QComboBox(SortGrid->viewport());
    ApplySortBtn = new QPushButton("Apply Changes");
    ApplySortBtn->setEnabled(false);
    UseTraceSorting = new QCheckBox("Use trace sorting");
    sorting->addWidget(SortGrid);
    sorting->addWidget(UseTraceSorting);
    sorting->addWidget(ApplySortBtn);
    keys->addWidget(TraceSortingGroup);
    page->addLayout(keys, 1);

    auto* colours = new QGroupBox("Trace Plot");
    auto* swatches = new QGridLayout(colours);
    // Each swatch takes two grid columns, caption then panel. The fourth swatch, at column 3,
    // fills cells 6 and 7.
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
    connect(BrowseSEGYFileBtn, &QPushButton::clicked, this, &TMain::BrowseSEGYFileBtnClick);
    // activated is emitted only on a user's choice, so setting the index from code does not change
    // the project's sample format.
    connect(SampleFormat, &QComboBox::activated, this, &TMain::SampleFormatChange);
    connect(RecordLengthEdit, &QLineEdit::textChanged, this, &TMain::RecordLengthEditChange);
    // Pressing Enter in the record length box applies the length as the button does.
    connect(RecordLengthEdit, &QLineEdit::returnPressed, this, &TMain::ApplyRecordLengthBtnClick);
    connect(ApplyRecordLengthBtn, &QPushButton::clicked, this, &TMain::ApplyRecordLengthBtnClick);
    connect(CGGV, &QCheckBox::clicked, this, &TMain::CGGVClick);
    connect(BigEndian, &QCheckBox::clicked, this, &TMain::BigEndianClick);
    ConnectKeyGroups();
}

void TMain::SEGYFileChange()
{
    // Typing opens nothing until the text names a file.
    std::error_code ec;
    // The error_code overload does not throw for a path that cannot be checked; such a path opens
    // nothing.
    if (std::filesystem::is_regular_file(SEGYFile->text().toStdString(), ec))
        OpenAndShowSEGYFile();
}

void TMain::OpenAndShowSEGYFile()
{
    // Opening the file filters and redraws more than once: as one action, a filter that fails
    // with a maths error shows its box once.
    Gui::RunEndingMathErrors([this] {
        OpenSEGYFile();
        ParametersToControls();
    });
}

void TMain::BrowseSEGYFileBtnClick()
{
    const std::string path = SEGYFile->text().toStdString();
    QFileDialog dialog(this, "Open SEG-Y File");
    // The current file is preselected only when it exists. Accepting sets SEGYFile's text, and
    // SEGYFileChange then opens the file.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Gui::ToQtNameFilters(SegyFileFilter));
    PrepareOpenDialog(dialog, path, "");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        dialog.selectFile(SEGYFile->text());
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (answer.accepted && !answer.files.isEmpty())
        SEGYFile->setText(answer.files.front());
}

void TMain::OpenSEGYFile()
{
    // No new file is opened while a long run is active.
    if (RefusedDuringLongRun())
        return;
    reader_->busy = false;
    const std::string path = SEGYFile->text().toStdString();
    std::string error;
    // On failure the error text from Open is shown after the previous file's pages have been
    // cleared.
    if (!reader_->Open(path, &error)) {
        // The reader holds no file now: nothing may go on indexing or showing the previous file.
        CloseSEGYFile();
        ShowFileError(error);
        return;
    }
    TWaitCursor waitCursor;
    parms_.SegyFile = path;
    ShowTextHeaders();
    ShowBinaryHeader();
    FileFormatLabel->setText("SEG-Y rev. 1");
    // The export range is reset to the whole new file, from 1 to its trace count.
    parms_.ExportFromTrace = 1;
    parms_.ExportToTrace = reader_->traceCount;

    // LoadTraceSamples writes TraceNumber's text, so TraceNumberChange is kept disconnected while
    // the first trace is loaded and reconnected before "1" is set.
    disconnect(traceNumberChange_);
    reader_->currentTrace = 0;
    // The trace header grid and the field indexes of both lists are built only when the grid's
    // first value cell is still empty.
    if (TraceHeader->Cell(1, 1).isEmpty()) {
        BuildTraceHeaderGrid();
        RebuildFieldIndexes(OutputList);
        RebuildFieldIndexes(InputList);
    }
    // Trace 0 is read into the scratch slot, filtered if the project asks for it, and shown on the
    // Trace Data page.
    const int scratch = reader_->ScratchSlot();
    LoadTraceHeader(0, scratch, true);
    LoadTraceSamples(0, scratch);
    FilterScratchTrace();
    ShowTraceSamples();
    traceNumberChange_ = connect(TraceNumber, &QLineEdit::textChanged, this, &TMain::TraceNumberChange);
    TraceNumber->setText("1");

    if (const std::string warning = NoUsableSamplesText(path, reader_->sampleInterval, reader_->samplesPerTrace);
        !warning.empty())
        ShowWarning(warning, 0);

    // The plot is laid out again for the new file, its time window starts over and it is redrawn;
    // a hidden window is shown.
    LayoutPlotImages();
    ResetPlotTimeWindow();
    RedrawPlot();
    if (!isVisible())
        show();
}

void TMain::CloseSEGYFile()
{
    // The reader is closed first, then its trace data is released and the pages showing the file
    // are cleared.
    reader_->Close();
    ReleaseTraceData();
    ClearFilePages();
}

void TMain::ShowTextHeaders()
{
    QString text;
    // Lines are joined with newlines and no trailing newline, and each byte is read as Latin-1.
    // The cursor returns to the start so the first line is in view.
    for (const std::string& line : reader_->ReadTextHeaders(parms_)) {
        if (!text.isEmpty())
            text += '\n';
        text += QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    }
    Header->setPlainText(text);
    Header->moveCursor(QTextCursor::Start);
}

void TMain::ResetPlotTimeWindow()
{
    view_.startTime = 0.0;
    // The window always starts at 0 ms; its end comes from the plot and used record lengths.
    view_.endTime = PlotTimeWindow(parms_.RecLenPlot, parms_.RecLenUsed);
}

void TMain::FilterScratchTrace()
{
    // The record, not the box: while the controls are refreshed the box may still show the project
    // shown before.
    if (!parms_.FilterOn)
        return;
    const int scratch = reader_->ScratchSlot();
    // A filter that fails with a maths error leaves the trace unfiltered.
    Gui::RunEndingMathErrors([&] {
        // Only the scratch slot is filtered, passed as a one-element span. No spectrum leaves the
        // trace as read.
        if (const std::optional<filter_spectrum_struct> spectrum = BuildFilterSpectrum(parms_, reader_->sampleIntervalMs))
            FilterTraces(0, 0, *spectrum, *reader_, std::span<const int>(&scratch, 1));
    });
}

void TMain::SampleFormatChange(int index)
{
    parms_.SampleFormat = index + 1;
    // Samples decoded in the old format are released so the redraw reads them again with the new
    // format code.
    reader_->ReleaseSampleArrays();
    RedrawPlot();
}

void TMain::CGGVClick()
{
    parms_.Cggv = CGGV->isChecked();
}

void TMain::RecordLengthEditChange()
{
    // Apply is enabled only when the leading integer typed differs from the length in use. For
    // example, "2000 ms" counts as 2000.
    ApplyRecordLengthBtn->setEnabled(Utils::LeadingInteger(RecordLengthEdit->text().toStdString()) !=
                                     parms_.RecLenUsed);
}

void TMain::ApplyRecordLengthBtnClick()
{
    if (RefusedDuringLongRun())
        return;
    // The typed value is checked against the file's own record length, and the edit is set to the
    // length actually applied.
    const std::int32_t length = RecordLengthToApply(Utils::LeadingInteger(RecordLengthEdit->text().toStdString()),
                                                    reader_->recordLengthMs);
    RecordLengthEdit->setText(QString::number(length));
    parms_.RecLenUsed = length;
    ApplyRecordLengthBtn->setEnabled(false);
    ResetPlotTimeWindow();
    // samplesUsed follows the new length. The trace data, display order and trace arrays are then
    // released and built again before the redraw.
    reader_->samplesUsed = SamplesInRecordLength(length, reader_->sampleIntervalMs);
    ReleaseTraceData();
    ResetTraceOrder();
    reader_->FreeTraceArrays();
    reader_->AllocateTraceArrays(parms_);
    RedrawPlot();
}

void TMain::BigEndianClick()
{
    // The byte order is refused during a long run. A change re-shows the binary header, passes
    // through TraceNumberChange and redraws the plot.
    if (RefusedDuringLongRun())
        return;
    parms_.BigEndian = BigEndian->isChecked();
    ShowBinaryHeader();
    TraceNumberChange();
    RedrawPlot();
}
