// The trace attribute window and the status bar: the read-out of the trace and sample under the
// mouse on the plot. Also the creation of the search window, which the main window owns alike.
#include "workbench/MainForm.h"

#include "framework/gui/Stringgrid.h"
#include "segy/Segyreader.h"
#include "workbench/SearchDialog.h"
#include "workbench/TraceInfoForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

// Builds and fills the read-out that follows the mouse over the plot. BuildReadoutAndSearch makes
// the trace attribute window, the search window and the status bar labels. FillTraceInfoRows
// writes the row titles into column 0 of the attribute grid, and ShowCursorReadout writes one
// trace's values into column 1 and into the status panels. BuildReadoutAndSearch must run before
// the other two, which use the window and labels it makes.
void TMain::BuildReadoutAndSearch()
{
    TraceInfo = new TTraceInfo(this);
    TraceInfo->TraceInfoBtn = TraceInfoBtn;
    // Toggling the toolbar button shows or hides the attribute window.
    connect(TraceInfoBtn, &QToolButton::toggled, TraceInfo, &QWidget::setVisible);

    Search = new TSearch(this);
    connect(Search, &TSearch::FindNext, this, &TMain::FindNextTrace);
    connect(MainMenuSearchSearch, &QAction::triggered, this, &TMain::MainMenuSearchSearchClick);
    connect(ConcatenateV1, &QAction::triggered, this, &TMain::ConcatenateV1Click);

    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setFixedWidth(i == 0 ? 207 : 100);
        statusBar()->addWidget(StatusPanels[i]);
    }
}

void TMain::FillTraceInfoRows()
{
    const trace_info_rows titles = TraceInfoRowTitles(parms_, *definitions_);
    for (int row = 0; row < TRACE_INFO_ROWS; ++row) {
        TraceInfo->Grid->SetCell(0, row, QString::fromLatin1(titles[static_cast<std::size_t>(row)]));
    }
}

void TMain::ShowCursorReadout(int position, int sample)
{
    // A plot position is mapped through traceOrder_ to a trace number; a position outside the
    // reader's trace count or the order table changes nothing, so the last read-out stays on
    // screen.
    if (position < 0 || position >= reader_->traceCount || static_cast<std::size_t>(position) >= traceOrder_.size())
        return;
    const int trace = traceOrder_[static_cast<std::size_t>(position)];
    const std::optional<cursor_readout_struct> readout =
        CursorReadout({parms_, *definitions_, trace, reader_->TraceInfo(trace), reader_->ProcessedSamples(trace),
                       reader_->samplesUsed, reader_->sampleIntervalMs, showLmo_, showComputedPicks_,
                       reader_->WorkArray()},
                      sample);
    // With no read-out, the grid and the panels keep their earlier text.
    if (!readout)
        return;
    for (int row = 0; row < TRACE_INFO_ROWS; ++row) {
        TraceInfo->Grid->SetCell(1, row, QString::fromLatin1(readout->values[static_cast<std::size_t>(row)]));
    }
    for (std::size_t panel = 0; panel < StatusPanels.size(); ++panel)
        StatusPanels[panel]->setText(QString::fromLatin1(readout->panels[panel]));
}
