// The Trace Data page: the samples of one trace, raw and filtered.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"

#include <QVBoxLayout>

void TMain::BuildTraceDataPage()
{
    TraceDataSheet = AddPage("Trace Data");
    auto* layout = new QVBoxLayout(TraceDataSheet);
    TraceData = new Gui::StringGrid(TraceDataSheet);
    TraceData->SetColCount(3);
    TraceData->SetRowCount(2);
    TraceData->SetEditable(false);
    for (int col = 0; col < 3; ++col)
        TraceData->SetColWidth(col, 150);
    TraceData->SetCell(0, 0, "Time (ms)");
    TraceData->SetCell(1, 0, "Raw");
    TraceData->SetCell(2, 0, "Filtered");
    layout->addWidget(TraceData);
}
