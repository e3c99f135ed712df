// The export run of the Export page: Start/Stop Export, its files (CSV and pick report, or SPS),
// the traces of the range with progress and remaining time, and the written files opened in text
// viewers at the end.
#include "workbench/MainForm.h"

#include "framework/app/Clock.h"
#include "framework/gui/Cursorguards.h"
#include "framework/gui/LogViewForm.h"
#include "framework/gui/Messageboxes.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Textfilewriter.h"
#include "segy/Segyreader.h"
#include "workbench/Exportrun.h"
#include "workbench/Plotfilters.h"
#include "workbench/Traceprogress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

// What one export run holds from its start to its end.
struct export_run_struct {
    trazel_parm_struct parms; // the run's copy of the working parameters
    bool csv = true;
    std::string csvCaption;   // the export file's name as typed
    Utils::TextFileWriter csvFile;
    Utils::TextFileWriter reportFile;
    bool reportWritten = false;
    std::array<Utils::TextFileWriter, 3> spsFiles;
    std::vector<export_field_struct> fields;
    int first = 0;
    int last = 0;
    App::DateTime start = 0.0;
    int failedTrace = 0; // the trace whose samples could not be read
    bool writeFailed = false;
};

namespace {

// The export file's name without its extension, followed by ext.
std::string CompanionName(const std::string& exportFile, const char* ext)
{
    std::string buffer = exportFile.substr(0, exportFile.find('\0'));
    buffer.resize(std::strlen(StripExtension(buffer.data())));
    return buffer + ext;
}

std::string PickReportName(const trazel_parm_struct& p)
{
    return CompanionName(p.ExportFile, ".report.txt");
}

// The SPS file of each record type; "" for a type that is not chosen.
std::array<std::string, 3> SpsFileNames(const trazel_parm_struct& p)
{
    const std::array<bool, 3> chosen = {p.ExportSpsSource, p.ExportSpsReceiver, p.ExportSpsRelation};
    std::array<std::string, 3> names;
    for (std::size_t type = 0; type < names.size(); ++type)
        if (chosen[type])
            names[type] = CompanionName(p.ExportFile, SPS_FILE_EXTENSIONS[type]);
    return names;
}

// The files the run writes, in the order they are opened: the CSV file and, with a pick column,
// the pick report; or the SPS file of each chosen record type.
std::vector<std::string> ExportFileNames(const export_run_struct& run)
{
    if (run.csv) {
        std::vector<std::string> names = {run.parms.ExportFile};
        if (HasPickColumn(run.fields))
            names.push_back(PickReportName(run.parms));
        return names;
    }
    std::vector<std::string> names;
    for (const std::string& name : SpsFileNames(run.parms))
        if (!name.empty())
            names.push_back(name);
    return names;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Asks before an existing file is replaced; true to go on.
bool MayReplace(const std::string& path, bool append)
{
    return append || !Exists(path) ||
           ShowWarning(Utils::FormatPrintf("File exists\n\n%s\n\nReplace?", path), 4) == 6;
}

// The file-error box for a writer's failure.
void ReportWriterError(const Utils::TextFileWriter& file)
{
    ShowFileError(file.Error());
}

// A trace number typed into a range edit: 0 when it is not a number, then within 1 .. traces.
int RangeEnd(const QLineEdit* edit, int traces)
{
    std::int32_t number = 0;
    if (!Utils::ParseInteger(edit->text().toStdString(), number))
        number = 0;
    return std::min(std::max(number, 1), traces);
}

} // namespace

void TMain::ExportDataBtnClick()
{
    if (longRun_.Running(LongRunKind::Export)) {
        AskToStopLongRun();
        return;
    }
    if (longRun_.Running())
        return;
    // A maths error (a filter that cannot be designed) ends the run in the exception box, without
    // the question about the files; the run's scope has put the page back.
    Gui::RunEndingMathErrors([this] { RunExport(); });
    CloseIfAskedDuringRun();
}

void TMain::RunExport()
{
    export_run_struct run;
    run.parms = parms_;
    run.csv = run.parms.ExportFormat != 1;
    run.fields = ExportFieldsOf(run.parms, *definitions_);
    // Every file is looked at before any question is asked or any file opened: only a regular
    // file, or a new one, and never the open SEG-Y file.
    for (const std::string& name : ExportFileNames(run))
        if (!CheckFileKind(name))
            return;
    if (!OpenExportFiles(run))
        return;
    if (run.csv && HasPickColumn(run.fields))
        WritePickReport(run);

    std::string endQuestion;
    {
        TAppStartCursor cursor;
        LongRunGuard::Scope running = longRun_.Begin(LongRunKind::Export);

        TraceExporter exporter(*reader_, run.parms, *definitions_);
        if (run.csv)
            exporter.SetCsv(run.fields, &run.csvFile);
        else
            exporter.SetSps({run.spsFiles[SpsSource].IsOpen() ? &run.spsFiles[SpsSource] : nullptr,
                             run.spsFiles[SpsReceiver].IsOpen() ? &run.spsFiles[SpsReceiver] : nullptr,
                             run.spsFiles[SpsRelation].IsOpen() ? &run.spsFiles[SpsRelation] : nullptr});
        if (run.parms.FilterOn)
            exporter.SetFilter(BuildFilterSpectrum(run.parms, reader_->sampleIntervalMs));

        const int traces = reader_->traceCount;
        run.first = RangeEnd(ExportFromTrace, traces);
        run.last = RangeEnd(ExportToTrace, traces);
        ExportFromTrace->setText(QString::number(run.first));
        ExportToTrace->setText(QString::number(run.last));
        parms_.ExportFromTrace = run.first;
        parms_.ExportToTrace = run.last;
        if (run.csv && run.parms.ExportHeaderRow)
            run.csvFile.Write(CsvHeaderRows(run.fields));

        if (ExportProgressBar->parentWidget() != ExportSheet)
            ExportSheet->layout()->addWidget(ExportProgressBar);
        ExportProgressBar->setValue(0);
        ExportProgressBar->show();
        ExportTime->setText("00:00");
        ExportTime->show();
        run.start = App::Now();

        std::int64_t done = 0;
        for (int t = run.first; traces > 0 && t <= run.last && longRun_.Continuing(); ++t) {
            Gui::ProcessEventsAsOwnActions();
            const TraceExportResult result = exporter.ExportTrace(t - 1);
            if (result == TraceExportResult::OutsideFile) {
                TraceNumber->setText(QString::number(reader_->currentTrace + 1));
                break;
            }
            if (++done % PROGRESS_INTERVAL == 0)
                ShowRunProgress(std::int64_t{t} - run.first, std::int64_t{run.last} - run.first + 1, run.start);
            if (result == TraceExportResult::SamplesUnread) {
                run.failedTrace = t;
                break;
            }
            if (run.csvFile.Failed() || std::any_of(run.spsFiles.begin(), run.spsFiles.end(),
                                                    [](const Utils::TextFileWriter& f) { return f.Failed(); }))
                break;
        }
        exporter.Finish();
        const bool stopped = !longRun_.Continuing();
        CloseExportFiles(run);

        const int scratch = reader_->ScratchSlot();
        LoadTraceHeader(reader_->currentTrace, scratch, false);
        LoadTraceSamples(reader_->currentTrace, scratch);

        if (run.writeFailed)
            endQuestion = "Export incomplete: unable to write file(s) - open file(s)?";
        else if (run.failedTrace > 0)
            endQuestion = Utils::FormatPrintf("Export stopped at trace %d: unable to read samples - open file(s)?",
                                              run.failedTrace);
        else if (stopped)
            endQuestion = "Export aborted - open file(s)?";
        else
            endQuestion = "Export complete - open file(s)?";
    }
    // A close asked during the run goes before the question about the files.
    if (!longRun_.CloseRequested() && ShowInformation(endQuestion, 4) == 6)
        OpenExportViewers(run);
}

bool TMain::OpenExportFiles(export_run_struct& run)
{
    const trazel_parm_struct& p = run.parms;
    if (run.csv) {
        run.csvCaption = ExportFile->text().toStdString();
        if (!MayReplace(p.ExportFile, p.ExportAppend))
            return false;
        if (!run.csvFile.Open(p.ExportFile, p.ExportAppend)) {
            ReportWriterError(run.csvFile);
            return false;
        }
        return true;
    }
    const std::array<std::string, 3> names = SpsFileNames(p);
    // Every question comes before any file is opened, so that a No leaves every file as it was.
    for (const std::string& name : names)
        if (!name.empty() && !MayReplace(name, p.ExportAppend))
            return false;
    for (std::size_t type = 0; type < names.size(); ++type) {
        if (!names[type].empty() && !run.spsFiles[type].Open(names[type], p.ExportAppend)) {
            ReportWriterError(run.spsFiles[type]);
            for (Utils::TextFileWriter& file : run.spsFiles)
                file.Close();
            return false;
        }
    }
    return true;
}

pick_report_struct TMain::PickReportInputs() const
{
    pick_report_struct report;
    App::DateTimeParts now;
    App::DecodeDateTime(App::Now(), now);
    const QDateTime time(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second));
    report.dateTime = QLocale::c().toString(time, "dddd dd MMMM yyyy - hh:mmap").toStdString();
    report.filterOn = FilterOn->isChecked();
    report.filterLength = FilterLength->text().toStdString();
    report.minimumPhase = FilterMP->isChecked();
    for (std::size_t k = 0; k < report.filters.size(); ++k) {
        pick_report_struct::filter_slot& slot = report.filters[k];
        slot.written = FilterItemOfCode(parms_.FilterParms.FilterType[k]) >= 0;
        slot.filter = FilterCombos[k]->currentText().toStdString();
        for (std::size_t row = 0; row < FilterEdits[k].size(); ++row)
            if (!FilterEdits[k][row]->isHidden())
                slot.parameters.emplace_back(FilterLabels[k][row]->text().toStdString(),
                                             FilterEdits[k][row]->text().toStdString());
    }
    report.noiseWindowFixed = NoiseWinFixed->isChecked();
    report.noiseWindow = FBNoiseWindow->text().toStdString();
    report.signalWindow = FBSignalWindow->text().toStdString();
    report.minSnr = FBMinSNRatio->text().toStdString();
    report.minTime = FBMinTime->text().toStdString();
    report.maxTime = FBMaxTime->text().toStdString();
    report.minVelocity = FBMinVelocity->text().toStdString();
    report.maxVelocity = FBMaxVelocity->text().toStdString();
    return report;
}

void TMain::WritePickReport(export_run_struct& run)
{
    // The run goes on without a report that cannot be written, and ends as incomplete.
    if (run.reportFile.Open(PickReportName(run.parms), false)) {
        run.reportFile.Write(PickReportText(PickReportInputs()));
        run.reportWritten = run.reportFile.Close();
    }
    if (!run.reportWritten) {
        run.writeFailed = true;
        ReportWriterError(run.reportFile);
    }
}

void TMain::ShowRunProgress(std::int64_t done, std::int64_t total, App::DateTime start)
{
    constexpr double SecondsPerDay = 86400.0;
    const trace_progress_struct progress = RunProgress(done, total, (App::Now() - start) * SecondsPerDay);
    ExportProgressBar->setValue(progress.barPosition);
    if (!progress.remainingTime.empty())
        ExportTime->setText(QString::fromStdString(progress.remainingTime));
}

void TMain::CloseExportFiles(export_run_struct& run)
{
    for (Utils::TextFileWriter* file : {&run.csvFile, &run.spsFiles[0], &run.spsFiles[1], &run.spsFiles[2]}) {
        if (!file->IsOpen())
            continue;
        if (!file->Close()) {
            run.writeFailed = true;
            ReportWriterError(*file);
        }
    }
}

void TMain::OpenExportViewers(const export_run_struct& run)
{
    const auto open = [this](const std::string& caption, const std::string& path) {
        auto* view = new TLogView(this);
        view->setWindowTitle(QString::fromStdString(caption));
        view->ShowFile(path);
        view->show();
        return view;
    };
    if (run.csv) {
        open(run.csvCaption, run.csvFile.Path());
        if (run.reportWritten) {
            TLogView* report = open(run.reportFile.Path(), run.reportFile.Path());
            report->move(report->pos() + QPoint(20, 20));
        }
        return;
    }
    for (const Utils::TextFileWriter& file : run.spsFiles)
        if (!file.Path().empty())
            open(file.Path(), file.Path());
}
