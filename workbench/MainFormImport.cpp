// The Import page: the pick file, the fields of its records, the import run into the imported pick
// store and the matching of traces to its records.
#include "workbench/MainForm.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/LogViewForm.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Stringutils.h"
#include "segy/Segyreader.h"
#include "workbench/Fieldlists.h"
#include "workbench/Fieldlistwidget.h"
#include "workbench/Mainformcontrols.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Builds the Import page and runs an import. The user picks a delimited pick file and orders the
// fields of its records in the Input list; Start Import then reads the records into importedPicks_
// under the import long run. Before the read, the store is purged, the input fields are checked
// for a usable layout and the key fields are made available in the reader's caches. During the
// read, the plot's imported picks are switched off and the event loop keeps running, so a second
// click can ask to stop. Afterwards, each trace already loaded has its header read again and is
// matched against the store by its import keys.
constexpr const char* ImportFileFilter =
    "Comma seperated values (*.csv)|*.csv|Text files (*.txt)|*.txt|All files (*,*)|*.*";

// Joined with newlines in the read-only memo beside the format choice.
const char* const ImportMemoLines[] = {
    "The type and order of fields in each record must ",
    "match those ",
    "specified in the Input list.",
    "",
    "Fields must be delimited by commas, spaces or ",
    "tabs.",
    "",
    "Each record must be terminated by a CR/LF or ",
    "newline character.",
};

} // namespace

void TMain::BuildImportPage()
{
    ImportSheet = AddPage("Import");
    auto* page = new QVBoxLayout(ImportSheet);
    auto* file = new QGridLayout;
    ImportFile = AddLabelledEdit(file, 0, "Import File:");
    BrowseImportFileBtn = new QPushButton("Browse");
    ViewImportFile = new QPushButton("View");
    file->addWidget(BrowseImportFileBtn, 0, 2);
    file->addWidget(ViewImportFile, 0, 3);
    page->addLayout(file);

    auto* format = new QHBoxLayout;
    // Delimited is the only format, so item 0 is set when the page is built.
    ImportFormat = new RadioGroup("Format", {"Delimited"});
    ImportFormat->SetItemIndex(0);
    format->addWidget(ImportFormat);
    ImportPickMemo = new QPlainTextEdit;
    ImportPickMemo->setReadOnly(true);
    QStringList memo;
    for (const char* line : ImportMemoLines)
        memo.append(line);
    ImportPickMemo->setPlainText(memo.join('\n'));
    format->addWidget(ImportPickMemo, 1);
    page->addLayout(format);

    ImportPickPanel = new QWidget;
    auto* lists = new QGridLayout(ImportPickPanel);
    InputFieldList = AddFieldList(lists, 0, "Available");
    InputList = AddFieldList(lists, 1, "Input");
    // Skip Field adds a placeholder to the Input list for a record field that is not read.
    SkipInputFieldBtn = new QPushButton("Skip Field");
    lists->addWidget(SkipInputFieldBtn, 2, 1);
    auto* scale = new QGridLayout;
    PickScale = AddLabelledEdit(scale, 0, "Pick Scale:");
    PickScale->setText("1");
    lists->addLayout(scale, 3, 0, 1, 2);
    page->addWidget(ImportPickPanel, 1);

    auto* run = new QHBoxLayout;
    ImportDataBtn = new QPushButton("Start Import");
    run->addWidget(ImportDataBtn);
    ImportProgressBar = new QProgressBar;
    // The bar counts in thousandths of the file and is set from the read position during an
    // import.
    ImportProgressBar->setRange(0, 1000);
    ImportProgressBar->setTextVisible(false);
    ImportProgressBar->hide();
    run->addWidget(ImportProgressBar, 1);
    // The purge button has the page as its parent but is kept out of the layout and hidden.
    PurgeImportBtn = new QPushButton("Purge Import", ImportSheet);
    PurgeImportBtn->hide();
    page->addLayout(run);

    connect(ImportFile, &QLineEdit::textChanged, this, &TMain::ImportFileChange);
    connect(PickScale, &QLineEdit::textChanged, this, &TMain::PickScaleChange);
    connect(BrowseImportFileBtn, &QPushButton::clicked, this, &TMain::BrowseImportFileBtnClick);
    connect(ViewImportFile, &QPushButton::clicked, this, &TMain::ViewImportFileClick);
    connect(ImportFormat, &RadioGroup::Clicked, this, &TMain::ImportFormatClick);
    connect(SkipInputFieldBtn, &QPushButton::clicked, this, &TMain::SkipInputFieldBtnClick);
    connect(ImportDataBtn, &QPushButton::clicked, this, &TMain::ImportDataBtnClick);
    connect(PurgeImportBtn, &QPushButton::clicked, this, &TMain::PurgeImportBtnClick);
    // The Available and Input lists are wired as one pair of the Input kind.
    ConnectFieldLists({InputFieldList, InputList, static_cast<int>(FieldListKind::Input)});
}

void TMain::ImportFileChange()
{
    parms_.ImportFile = ImportFile->text().toStdString();
}

void TMain::PickScaleChange()
{
    // Text that StrToFloatDot cannot read gives its fallback scale of 0.0.
    parms_.PickScale = StrToFloatDot(PickScale->text().toStdString(), 0.0);
}

void TMain::ImportFormatClick()
{
    // The memo and the field lists are shown only for the delimited format, index 0.
    const bool delimited = ImportFormat->ItemIndex() == 0;
    ImportPickMemo->setVisible(delimited);
    ImportPickPanel->setVisible(delimited);
}

// ---- Field lists -----------------------------------------------------------------------------------

void TMain::InputFieldListDblClick(QListWidget* list)
{
    // This handler and the three below forward list events to the shared field list code, together
    // with the list's pair.
    FieldListDblClick(FieldListPair(list), list);
}

bool TMain::InputFieldListDragOver(QListWidget* target, QListWidget* source)
{
    return FieldListDragOver(FieldListPair(target), target, source);
}

void TMain::InputFieldListDragDrop(QListWidget* target, QListWidget* source, QPoint point)
{
    FieldListDragDrop(FieldListPair(target), target, source, point);
}

void TMain::InputFieldListKeyUp(QListWidget* list, int key, Qt::KeyboardModifiers modifiers)
{
    FieldListKeyUp(FieldListPair(list), list, key, modifiers);
}

void TMain::AddSkipFieldEntry()
{
    // The entry carries SKIP_FIELD_INDEX instead of a definition index, and the list owns it.
    auto* item = new QListWidgetItem(SKIP_FIELD_NAME, InputList);
    item->setData(Qt::UserRole, SKIP_FIELD_INDEX);
}

void TMain::SkipInputFieldBtnClick()
{
    // The Input list holds at most MAX_INPUT_FIELDS entries, skip entries included; after an add,
    // the pair is told of the change.
    if (InputList->count() >= MAX_INPUT_FIELDS)
        return;
    AddSkipFieldEntry();
    FieldListsChanged(FieldListPair(InputList));
}

// ---- The import file ---------------------------------------------------------------------------------

void TMain::BrowseImportFileBtnClick()
{
    QFileDialog dialog(this, "Open Import File");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filter is written as pipe-separated description and pattern pairs, which ToQtNameFilters
    // turns into Qt name filters.
    dialog.setNameFilter(Gui::ToQtNameFilters(ImportFileFilter));
    PrepareOpenDialog(dialog, FolderOfPathAnsi(ImportFile->text().toStdString()), QDir::homePath().toStdString());
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    // A cancelled or empty answer leaves the path as it was; setting the edit also updates parms_
    // through ImportFileChange.
    if (answer.accepted && !answer.files.isEmpty())
        ImportFile->setText(answer.files.front());
}

void TMain::ViewImportFileClick()
{
    const std::string path = ImportFile->text().toStdString();
    std::error_code ec;
    // With an error_code, is_regular_file reports failure as false instead of throwing, so a
    // missing path or a folder gets the message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ShowInformation("Invalid file name", 0);
        return;
    }
    // A window only for a file it loaded: a refused or failed read has told the user why.
    auto view = std::make_unique<TLogView>(this, true, true, false, path);
    // The pointer owns the window until LoadFile succeeds; after a failed load the window is
    // destroyed on return.
    if (view->LoadFile())
        view.release()->show();
}

// ---- The store -----------------------------------------------------------------------------------------

void TMain::PurgeImportBtnClick()
{
    // Purging is refused while any long run is going.
    if (RefusedDuringLongRun())
        return;
    PurgeImportedPicks();
}

void TMain::PurgeImportedPicks()
{
    // Each slot's importedPick is reset to -2 along with the store, so no trace keeps a match into
    // the purged records.
    importedPicks_.Purge();
    for (int slot = 0; slot < reader_->traceCount; ++slot)
        if (trace_info_struct* info = reader_->TraceInfo(slot))
            info->importedPick = -2;
}

bool TMain::ImportLayout(import_layout_struct& layout)
{
    ImportLayoutProblem problem = ImportLayoutProblem::None;
    // The count is clamped to 0..MAX_INPUT_FIELDS so the span stays inside InputField; a negative
    // count gives an empty span.
    const auto count = static_cast<std::size_t>(std::clamp(parms_.NumInputFields, 0, MAX_INPUT_FIELDS));
    layout = ImportLayoutOf(std::span<const std::int32_t>(parms_.InputField.data(), count), parms_.NumTraceHeader,
                            problem);
    // Each problem shows its message and returns false; any other outcome keeps the layout and
    // returns true.
    switch (problem) {
    case ImportLayoutProblem::NoFields:
        ShowError("No input fields defined", 0);
        return false;
    case ImportLayoutProblem::KeyBeyondReach:
        ShowError("Key fields must be among the first 7 fields of the Input list", 0);
        return false;
    default:
        return true;
    }
}

void TMain::UseImportKeys(const import_layout_struct& layout)
{
    // A key whose definition lies outside the table, or is not marked used, needs the caches
    // rebuilt. With no keys, all_of is true and nothing is rebuilt.
    const bool decoded = std::all_of(layout.keys.begin(), layout.keys.end(), [this](const auto& key) {
        return key.definition >= 0 && key.definition < MAX_TRACE_HEADER_DEFINITIONS &&
               (*definitions_)[static_cast<std::size_t>(key.definition)].used;
    });
    if (!decoded && reader_->IsOpen())
        reader_->RebuildHeaderCaches(parms_);
}

void TMain::ImportDataBtnClick()
{
    // The button toggles: during an import it asks to stop, and during any other long run it does
    // nothing.
    if (longRun_.Running(LongRunKind::Import)) {
        AskToStopLongRun();
        return;
    }
    if (longRun_.Running())
        return;

    // The old picks are purged before the layout check, so a refused layout or an unopened file
    // still leaves the store empty.
    PurgeImportedPicks();
    // The import reads from a copy of the parameters, so edits made while events run cannot change
    // the file name or scale in the middle of a read.
    const trazel_parm_struct run = parms_;
    import_layout_struct layout;
    if (!ImportLayout(layout))
        return;
    UseImportKeys(layout);
    std::string error;
    const Utils::Stream file = Utils::OpenStreamForReading(run.ImportFile, error);
    if (!file) {
        ShowFileError(error);
        return;
    }

    TAppStartCursor cursor;
    pick_read_result_struct read;
    {
        // The import long run lasts while running is in scope, up to the end of this block.
        LongRunGuard::Scope running = longRun_.Begin(LongRunKind::Import);
        const std::int64_t size = FileSize64(file.get());
        // The plot shows no imported picks while the store fills.
        const bool plotPicks = PlotExtPicks->isChecked();
        PlotExtPicks->setChecked(false);
        PlotExtPicks->setEnabled(false);
        showImportedPicks_ = false;
        // The same restore runs at a normal end and when the read throws, so the checkbox is not
        // left disabled.
        const auto restorePlotPicks = [this, plotPicks] {
            PlotExtPicks->setEnabled(true);
            PlotExtPicks->setChecked(plotPicks);
            showImportedPicks_ = plotPicks;
        };

        try {
            // The store is begun with the layout and a record capacity estimated from the file and
            // its size.
            importedPicks_.Begin(layout, EstimateRecordCapacity(file.get(), size));
            read = ReadPickRecords(
                file.get(), run.PickScale, importedPicks_,
                [this] {
                    // Returning false ends the read once the long run is asked to stop.
                    // processEvents keeps the window responsive, which is how a second click
                    // reaches AskToStopLongRun.
                    if (!longRun_.Continuing())
                        return false;
                    QCoreApplication::processEvents();
                    return true;
                },
                [this, size](std::int64_t position) {
                    // Progress is in thousandths: at byte 250000 of 1000000 the bar shows 250. A
                    // size of 0 skips the division.
                    if (size > 0)
                        ImportProgressBar->setValue(static_cast<int>(position * 1000 / size));
                });
        } catch (...) {
            restorePlotPicks();
            throw;
        }
        importedPicks_.Finish();
        restorePlotPicks();
    }
    // A refused read purges whatever was stored and shows the reason against the file name; traces
    // are attached and the plot redrawn in either case.
    if (const std::string refusal = PickReadRefusal(read); !refusal.empty()) {
        PurgeImportedPicks();
        ShowFileError(FileErrorText(run.ImportFile, refusal));
    }
    AttachLoadedTraces();
    RedrawPlot();
    CloseIfAskedDuringRun();
}

void TMain::AttachLoadedTraces()
{
    // Each header is read again: the traces read before the import may not hold the values of
    // its key fields.
    for (std::size_t position = 0; position + 1 < traceOrder_.size(); ++position) {
        const int trace = traceOrder_[position];
        const trace_info_struct* info = reader_->TraceInfo(trace);
        // Only traces with samples read are reloaded. The partial read leaves the grid alone, and
        // LoadTraceHeader matches each trace to the store.
        if (info && info->samplesRead > 0)
            LoadTraceHeader(trace, trace, false);
    }
}

void TMain::AttachImportedPick(int slot)
{
    // Nothing is matched for an empty or unimported store, nor while imported picks are hidden
    // outside a pick comparison run; the trace then keeps its earlier importedPick.
    if (importedPicks_.Count() == 0 || !importedPicks_.Imported())
        return;
    if (!PlotExtPicks->isChecked() && !longRun_.Running(LongRunKind::PickComparison))
        return;
    if (trace_info_struct* info = reader_->TraceInfo(slot))
        info->importedPick = importedPicks_.Match(info->importKeys);
}
