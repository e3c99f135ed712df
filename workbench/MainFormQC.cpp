// The QC page: the comparison of computed with imported picks over a range of traces, and its
// result shown in Multiplot windows.
#include "workbench/MainForm.h"

#include "framework/app/Clock.h"
#include "framework/gui/Messageboxes.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Pathutils.h"
#include "segy/Filterapplication.h"
#include "segy/Segyreader.h"
#include "workbench/Mainformcontrols.h"
#include "workbench/Multiplothandover.h"
#include "workbench/Tracepicking.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The row of the Pick Compare group that holds the progress bar while a comparison runs.
constexpr int ProgressRow = 1;

// A comparison run's trace reads and event passes through the main window.
class WindowComparisonSteps : public PickComparisonSteps {
public:
    WindowComparisonSteps(TMain& main, std::function<void(std::int64_t, std::int64_t)> progress)
        : main_(main), progress_(std::move(progress))
    {
    }

    bool Continuing() override
    {
        Gui::ProcessEventsAsOwnActions();
        return main_.LongRun().Continuing();
    }
    void Progress(std::int64_t done, std::int64_t total) override { progress_(done, total); }
    bool ReadHeader(int trace) override { return main_.LoadTraceHeader(trace, main_.Reader().ScratchSlot(), false); }
    bool ReadSamples(int trace) override { return main_.LoadTraceSamples(trace, main_.Reader().ScratchSlot()); }

private:
    TMain& main_;
    std::function<void(std::int64_t, std::int64_t)> progress_;
};

} // namespace

void TMain::BuildQCPage()
{
    QCSheet = AddPage("QC");
    auto* layout = new QVBoxLayout(QCSheet);
    PickCompareGroup = new QGroupBox("Pick Compare");
    auto* group = new QGridLayout(PickCompareGroup);
    PickCompareFromTrace = AddLabelledEdit(group, 0, "From trace no.");
    PickCompareToTrace = AddLabelledEdit(group, 0, "To trace no.", 2);
    PickCompareBtn = new QPushButton("Compute");
    group->addWidget(PickCompareBtn, 0, 4);
    PickComparePlotBtn = new QPushButton("Plot");
    PickComparePlotBtn->setEnabled(false);
    group->addWidget(PickComparePlotBtn, 0, 5);
    group->setColumnStretch(6, 1);
    layout->addWidget(PickCompareGroup);
    layout->addStretch(1);

    for (QLineEdit* edit : {PickCompareFromTrace, PickCompareToTrace})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { FromTraceChange(edit); });
    connect(PickCompareBtn, &QPushButton::clicked, this, &TMain::PickCompareBtnClick);
    connect(PickComparePlotBtn, &QPushButton::clicked, this, &TMain::PickComparePlotBtnClick);
}

void TMain::DefaultPickCompareRange()
{
    const int traces = reader_->traceCount;
    if (Utils::LeadingInteger(PickCompareToTrace->text().toStdString()) == 0)
        PickCompareToTrace->setText(QString::number(traces));
    if (Utils::LeadingInteger(PickCompareFromTrace->text().toStdString()) == 0)
        PickCompareFromTrace->setText("1");
}

void TMain::ShowComparisonProgress(bool started)
{
    if (started) {
        static_cast<QGridLayout*>(PickCompareGroup->layout())->addWidget(ExportProgressBar, ProgressRow, 0, 1, 6);
        ExportProgressBar->show();
        ExportTime->show();
        return;
    }
    // Back on the Export page the bar stays with its last position.
    ExportSheet->layout()->addWidget(ExportProgressBar);
    ExportProgressBar->show();
    ExportTime->hide();
}

void TMain::PickCompareBtnClick()
{
    if (longRun_.Running(LongRunKind::PickComparison)) {
        AskToStopLongRun();
        return;
    }
    if (longRun_.Running())
        return;
    // A store read from an Input list without the pick time has no picks to compare.
    if (!importedPicks_.Imported() || importedPicks_.Count() == 0 || importedPicks_.Layout().pickValuePosition < 0) {
        ShowInformation("No picks have been imported\n\nImport picks first", 0);
        return;
    }
    // A maths error (a filter that cannot be designed) ends the run in the exception box.
    Gui::RunEndingMathErrors([this] {
        // The run's state (caption, progress, the busy marker that makes every header read match
        // an imported record) is undone by the scope's end, also when an exception ends the run.
        LongRunGuard::Scope running = longRun_.Begin(LongRunKind::PickComparison);
        const App::DateTime start = App::Now();

        const trazel_parm_struct run = parms_;
        SlotTracePicker picker(*reader_, run, false);
        if (run.FilterOn)
            picker.SetFilter(BuildFilterSpectrum(run, reader_->sampleIntervalMs));

        ReleasePickComparison();
        comparison_ = std::make_unique<pick_comparison_struct>(reader_->traceCount);

        const int traces = reader_->traceCount;
        const int first = std::max(Utils::LeadingInteger(PickCompareFromTrace->text().toStdString()), 1);
        const int last = std::min(Utils::LeadingInteger(PickCompareToTrace->text().toStdString()), traces);
        WindowComparisonSteps steps(
            *this, [this, start](std::int64_t done, std::int64_t total) { ShowRunProgress(done, total, start); });
        RunPickComparison(*comparison_, first, last, *reader_, importedPicks_, picker, steps);
    });
    CloseIfAskedDuringRun();
}

void TMain::PickComparePlotBtnClick()
{
    if (!comparison_)
        return;
    const std::string segyFile = SEGYFile->text().toStdString();
    const multiplot_parms_struct request = PickComparisonRequest(*comparison_, segyFile);
    // The plot's files are found from the SEG-Y file's folder, which stays the current folder.
    const std::string folder = FolderOf(segyFile);
    if (!folder.empty())
        QDir::setCurrent(QString::fromStdString(folder));
    OpenMultiplotWindow(this, request);
}
