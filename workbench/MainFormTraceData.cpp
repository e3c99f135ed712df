// The Trace Data page: the samples of one trace, raw and filtered; the choice of the trace shown
// on the Trace Header and Trace Data pages; the reads through which the window reads traces; the
// changes of the main window's page.
#include "workbench/MainForm.h"

#include "framework/app/Uselog.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Versioninfoutils.h"
#include "segy/Segyreader.h"
#include "workbench/SearchDialog.h"
#include "workbench/Traceprogress.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace {

QString SampleText(double value)
{
    // Every raw and filtered sample is written with this same pattern.
    return QString::fromStdString(Utils::FormatFloat("0.000 000", value));
}

// The trace number typed: a text that is not a whole number counts as 0.
std::int32_t TypedTraceNumber(const QLineEdit* edit)
{
    // A text that is not a whole number gives 0, which TraceNumberChange turns into trace 1.
    std::int32_t number = 0;
    return Utils::ParseInteger(edit->text().toStdString(), number) ? number : 0;
}

} // namespace

void TMain::BuildTraceDataPage()
{
    TraceDataSheet = AddPage("Trace Data");
    auto* layout = new QVBoxLayout(TraceDataSheet);
    TraceData = new Gui::StringGrid(TraceDataSheet);
    TraceData->SetColCount(3);
    // Row 0 holds the captions; ShowTraceSamples grows the grid to one row per used sample.
    TraceData->SetRowCount(2);
    TraceData->SetEditable(false);
    for (int col = 0; col < 3; ++col)
        TraceData->SetColWidth(col, 150);
    TraceData->SetCell(0, 0, "Time (ms)");
    TraceData->SetCell(1, 0, "Raw");
    TraceData->SetCell(2, 0, "Filtered");
    layout->addWidget(TraceData, 1);
}

// ---- Reading traces ----------------------------------------------------------------------------------

bool TMain::LoadTraceSamples(int trace, int slot)
{
    const bool read = reader_->ReadTraceSamples(parms_, trace, slot);
    // The text comes from reader_->currentTrace, not from the trace argument. While
    // TraceNumberChange is connected, writing it can start a change of the trace shown.
    TraceNumber->setText(QString::number(reader_->currentTrace + 1));
    return read;
}

void TMain::ReadAllTraceHeaders(int first, int last)
{
    // Already-read headers return at once. Each header is loaded into its own trace slot, and the
    // flag is set only when the whole range completes.
    if (reader_->allHeadersRead)
        return;
    TraceRunProgress progress("Reading Trace Headers", this);
    const bool complete = ReadTraceRange(
        first, last, [this](int trace) { return LoadTraceHeader(trace, trace, false); },
        [&progress](std::int64_t done, std::int64_t total) { progress.Report(done, total); });
    if (complete)
        reader_->allHeadersRead = true;
}

void TMain::RereadCachedHeaders()
{
    // Only slots that already hold trace info are read again, each into its own slot.
    for (int slot = 0; slot < reader_->traceCount; ++slot)
        if (reader_->TraceInfo(slot))
            LoadTraceHeader(slot, slot, false);
}

void TMain::ShowTraceSamples()
{
    const int scratch = reader_->ScratchSlot();
    const std::span<const double> raw = reader_->RawSamples(scratch);
    const std::span<const double> processed = reader_->ProcessedSamples(scratch);
    // A negative samplesUsed shows no rows. Samples past the end of either array are shown as 0.
    const int samples = std::max(reader_->samplesUsed, 0);
    TraceData->SetRowCount(samples + 1);
    for (int i = 0; i < samples; ++i) {
        const auto at = static_cast<std::size_t>(i);
        TraceData->SetCell(1, i + 1, SampleText(at < raw.size() ? raw[at] : 0.0));
        TraceData->SetCell(2, i + 1, SampleText(at < processed.size() ? processed[at] : 0.0));
    }
}

// ---- Trace navigation --------------------------------------------------------------------------------

void TMain::TraceNumberChange()
{
    // Nothing is done while loading or when the text equals the trace already shown, which also
    // stops rewrites of the same number from reloading it.
    if (loading_ || TraceNumber->text() == QString::number(lastShownTraceNumber_))
        return;
    // When pending edits cannot be settled, the text returns to the trace shown.
    if (!SettlePendingEdits()) {
        TraceNumber->setText(QString::number(lastShownTraceNumber_));
        return;
    }
    reader_->currentTrace = TypedTraceNumber(TraceNumber) - 1;
    // For 0 or a text that is not a number, "1" is written. That change of text runs this method
    // again for trace 1 unless trace 1 is already shown.
    if (reader_->currentTrace < 0) {
        TraceNumber->setText("1");
        reader_->currentTrace = 0;
        return;
    }
    const int scratch = reader_->ScratchSlot();
    // A failed header or sample read returns before lastShownTraceNumber_ is updated.
    if (!LoadTraceHeader(reader_->currentTrace, scratch, true))
        return;
    if (!LoadTraceSamples(reader_->currentTrace, scratch))
        return;
    FilterScratchTrace();
    ShowTraceSamples();
    lastShownTraceNumber_ = reader_->currentTrace + 1;
}

void TMain::PrevNextTraceChangingEx(int direction)
{
    if (!SettlePendingEdits())
        return;
    // The step is done in 64 bits and clamped to 1..traceCount. "0" stepped back gives 1, and "50"
    // stepped forward with 50 traces stays 50. The new text then loads the trace.
    const std::int64_t stepped = std::int64_t{TypedTraceNumber(TraceNumber)} + (direction > 0 ? 1 : -1);
    const std::int64_t number = std::max<std::int64_t>(std::min<std::int64_t>(stepped, reader_->traceCount), 1);
    TraceNumber->setText(QString::number(number));
}

// ---- Pages ---------------------------------------------------------------------------------------------

void TMain::PageControl1Change(int index)
{
    QWidget* page = PageControl1->widget(index);
    if (page == TraceHeaderSheet || page == TraceDataSheet) {
        // One trace number panel is shared by two pages; it is moved to the top of whichever one
        // is shown.
        TraceNumberPanel->parentWidget()->layout()->removeWidget(TraceNumberPanel);
        static_cast<QBoxLayout*>(page->layout())->insertWidget(0, TraceNumberPanel);
        TraceNumberPanel->show();
    }
    // Search works only on the header, data and plot pages; elsewhere its menu item is disabled
    // and its window hidden.
    const bool searchable = page == TraceHeaderSheet || page == TraceDataSheet || page == PlotSheet;
    MainMenuSearchSearch->setEnabled(searchable);
    if (!searchable)
        Search->hide();
    // Each page change is logged with the product name and the tab's caption.
    WriteUseLog(ProductNameText().c_str(), PageControl1->tabText(index).toLatin1().constData());
}
