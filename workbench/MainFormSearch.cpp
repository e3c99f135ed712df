// Search: the search window's conditions from the project, opening it from the Search menu, and
// Find Next, which walks the display order from the trace shown to the next one whose header
// fields hold the values asked for.
#include "workbench/MainForm.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Hooks.h"
#include "segy/Segyreader.h"
#include "workbench/Loopeventpass.h"
#include "workbench/SearchDialog.h"
#include "workbench/Tracesearch.h"
#include "workbench/Tracesort.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// FindNextTrace asks this before a search while the reader is open, not every header has been read
// and askReadAll is still set.
constexpr const char* ReadAllQuestion = "If repeated searches are to be made then it is recommended\n"
                                        "that all trace headers are read to speed up searching.\n\n"
                                        "Read trace headers now?";

} // namespace

// Condition rows count from 1 and are filled in the order of parms_.SrchNdx. A key outside
// 1..NumTraceHeader is skipped without using up a row, so later keys move up. For example, SrchNdx
// {3, 0, 5} puts field index 2 in row 1 and field index 4 in row 2, and every other row is
// cleared.
void TMain::FillSearchConditions()
{
    int row = 1;
    for (const std::int32_t key : parms_.SrchNdx) {
        if (key >= 1 && key <= parms_.NumTraceHeader) {
            const char* name = (*definitions_)[static_cast<std::size_t>(key - 1)].name;
            Search->SetConditionField(row++, key - 1, QString::fromLatin1(name));
        }
    }
    // Rows the project does not fill name no field: nothing of an earlier project's search stays.
    for (; row <= SEARCH_CONDITION_ROWS; ++row)
        Search->SetConditionField(row, -1, QString());
    // The header list follows the first key; a key of 0 or past the list's end selects nothing
    // (-1).
    const std::int32_t first = parms_.SrchNdx[0];
    Search->HeaderList->setCurrentIndex(first >= 1 && first <= Search->HeaderList->count() ? first - 1 : -1);
}

// The header list is refilled from the current definitions on every opening. Reselecting the
// grid's current row then matches the list to that row, and the Search button is enabled before
// the window is shown and raised.
void TMain::MainMenuSearchSearchClick()
{
    Search->HeaderList->clear();
    Search->HeaderList->addItems(DefinitionNames());
    Search->GridSelectCell(Search->Grid->Row());
    Search->SearchBtn->setEnabled(true);
    Search->show();
    Search->raise();
}

// Returns a position in the display order, not a trace number. On the plot page DisplayTrace
// already holds a 1-based display position, as ShowFoundTrace writes it. On the other pages the
// file trace is looked up in traceOrder_: with order {4, 2, 7} and TraceNumber "3", trace 2 is at
// position 1. The result is -1 when the trace is not in the order.
int TMain::SearchStartPosition(const QWidget* page) const
{
    if (page == PlotSheet)
        return TypedTraceNumber(DisplayTrace->text().toStdString()) - 1;
    // The trace shown on the header and data pages is found at its place in the display order.
    const int trace = TypedTraceNumber(TraceNumber->text().toStdString()) - 1;
    const auto found = std::find(traceOrder_.begin(), traceOrder_.end(), trace);
    return found == traceOrder_.end() ? -1 : static_cast<int>(found - traceOrder_.begin());
}

// On the plot page the position becomes the cursor and the centre trace. Otherwise it is mapped
// back through traceOrder_: position 1 of {4, 2, 7} writes "3", and the change of TraceNumber's
// text loads that trace.
void TMain::ShowFoundTrace(QWidget* page, int position)
{
    PageControl1->setCurrentWidget(page);
    if (page == PlotSheet) {
        cursorTrace_ = position;
        DisplayTrace->setText(QString::number(position + 1));
        ApplyCentreTrace();
    } else {
        TraceNumber->setText(QString::number(traceOrder_[static_cast<std::size_t>(position)] + 1));
    }
}

void TMain::FindNextTrace()
{
    QWidget* page = PageControl1->currentWidget();
    if (page != TraceHeaderSheet && page != TraceDataSheet && page != PlotSheet)
        return;
    // A value still being typed in the grid is committed so it counts in this search.
    Search->Grid->CommitEdit();
    if (reader_->IsOpen() && !reader_->allHeadersRead && Search->askReadAll) {
        // Any answer other than the one that reads the headers clears askReadAll, so later
        // searches go on without asking.
        if (ShowInformation(ReadAllQuestion, 4) == 6)
            ReadAllTraceHeaders(0, reader_->traceCount - 1);
        else
            Search->askReadAll = false;
    }

    std::array<std::string, SEARCH_CONDITION_ROWS> valueTexts;
    const std::array<search_row_struct, SEARCH_CONDITION_ROWS> rows = Search->ConditionRows(valueTexts);
    // The keys are stored back into the project before searching. Header caches are rebuilt when
    // flagging the used key definitions reports a change.
    parms_.SrchNdx = SearchKeys(rows, parms_.NumTraceHeader);
    if (FlagKeyDefinitionsUsed(parms_.SrchNdx, parms_.NumTraceHeader, *definitions_, *reader_) && reader_->IsOpen())
        reader_->RebuildHeaderCaches(parms_);
    const std::vector<search_condition_struct> conditions =
        SearchConditions(rows, parms_.NumTraceHeader, *definitions_);
    const int start = SearchStartPosition(page);

    search_result_struct result;
    {
        // The busy cursor lasts for the inner scope only, and the Search button stays disabled
        // while FindNextPosition runs.
        TAppStartCursor busy;
        Search->SearchBtn->setEnabled(false);
        // A closed reader gives a trace count of 0.
        const int traces = reader_->IsOpen() ? reader_->traceCount : 0;
        result = FindNextPosition(
            traceOrder_, traces, start, conditions, reader_->allHeadersRead, LoopEventPass(),
            [this](int trace) { return LoadTraceHeader(trace, trace, false); },
            [this](int trace, int cacheSlot) { return reader_->UsedValue(trace, cacheSlot); });
        Search->SearchBtn->setEnabled(true);
    }
    switch (result.outcome) {
    case SearchOutcome::NotFound:
        ShowInformation("Not found", 0);
        break;
    case SearchOutcome::Found:
        ShowFoundTrace(page, result.position);
        break;
    // A failed read shows no message here.
    case SearchOutcome::ReadFailed:
        break;
    }
}
