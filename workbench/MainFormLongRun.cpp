// The long runs of the main window (export, import, pick comparison): one at a time, each with its
// stop question, and what stays unavailable while one runs.
#include "workbench/MainForm.h"

#include "framework/utils/Hooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Keeps the main window's long runs (export, import, pick comparison) one at a time through the
// shared longRun_ guard. AskToStopLongRun puts the running kind's stop question, and
// RefusedDuringLongRun turns other actions away with a notice. UpdateLongRunControls takes a kind
// and whether it started, and sets the buttons, project menus and SEG-Y file controls to match.
const char* StopQuestion(LongRunKind kind)
{
    switch (kind) {
    case LongRunKind::Export: return "Stop export?";
    case LongRunKind::Import: return "Stop import?";
    case LongRunKind::PickComparison: return "Stop computing pick comparisons?";
    default: return "";
    }
}

} // namespace

bool TMain::AskToStopLongRun()
{
    // Nothing is requested when no run is active or the reply to the question is anything but 6.
    if (!longRun_.Running() || ShowInformation(StopQuestion(longRun_.Active()), 4) != 6)
        return false;
    longRun_.RequestStop();
    return true;
}

bool TMain::RefusedDuringLongRun()
{
    if (!longRun_.Running())
        return false;
    // The notice names the active kind through LongRunGuard::Name.
    ShowInformation(std::string("Not available while ") + LongRunGuard::Name(longRun_.Active()) + " is running.", 0);
    return true;
}

void TMain::CloseIfAskedDuringRun()
{
    // The close is posted with a zero-delay timer, so it runs after the current handler returns
    // rather than from inside it.
    if (longRun_.TakeCloseRequest())
        QTimer::singleShot(0, this, &QWidget::close);
}

void TMain::UpdateLongRunControls(LongRunKind kind, bool started)
{
    const bool idle = !started;
    // While a run is active, only the running kind's own button stays enabled, so it can serve as
    // its stop button.
    ExportDataBtn->setEnabled(idle || kind == LongRunKind::Export);
    ImportDataBtn->setEnabled(idle || kind == LongRunKind::Import);
    PickCompareBtn->setEnabled(idle || kind == LongRunKind::PickComparison);
    for (QAction* action : {MainMenuFileNewProject, MainMenuFileOpenProject})
        action->setEnabled(idle);
    MainMenuFileRecentProjects->setEnabled(idle);
    // The SEG-Y file edit becomes read-only instead of disabled.
    SEGYFile->setReadOnly(started);
    BrowseSEGYFileBtn->setEnabled(idle);

    switch (kind) {
    case LongRunKind::Export:
        ExportDataBtn->setText(started ? "Stop Export" : "Start Export");
        // Export hides its progress bar and time only when it ends.
        if (idle) {
            ExportProgressBar->hide();
            ExportTime->hide();
        }
        break;
    case LongRunKind::Import:
        ImportDataBtn->setText(started ? "Stop Import" : "Start Import");
        ImportProgressBar->setVisible(started);
        break;
    case LongRunKind::PickComparison:
        PickCompareBtn->setText(started ? "Stop" : "Start");
        ShowComparisonProgress(started);
        // Plot stays off during a comparison, and afterwards it is on only if comparison_ holds a
        // result.
        PickComparePlotBtn->setEnabled(idle && comparison_);
        break;
    default:
        break;
    }
}
