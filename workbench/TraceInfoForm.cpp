/*
 * Builds the stay-on-top tool window: a two-column grid fills it, with one 18-pixel row per
 * read-out row, no scroll bars and no focus. When the window closes, it releases the owner's
 * toggle button.
 */
#include "workbench/TraceInfoForm.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Stringgrid.h"
#include "workbench/Traceinforeadout.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHeaderView>

TTraceInfo::TTraceInfo(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), Grid(new Gui::StringGrid(this))
{
    setObjectName("TraceInfo");
    setWindowTitle("Trace Attributes");
    constexpr int RowHeight = 18;
    // The height fits every row exactly: 13 x 18 = 234 pixels. The two columns take 130 + 149 =
    // 279 of the 281-pixel width.
    setFixedSize(281, TRACE_INFO_ROWS * RowHeight);

    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(TRACE_INFO_ROWS);
    Grid->SetColWidth(0, 130);
    Grid->SetColWidth(1, 149);
    Grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    Grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setFocusPolicy(Qt::NoFocus);
    QFont font = Grid->font();
    font.setPixelSize(11);
    Grid->setFont(font);
    Grid->setGeometry(rect());
    PlaceFormAtScreenCentre(this);
}

void TTraceInfo::closeEvent(QCloseEvent* event)
{
    // The button may be unset. When it is set, it is unchecked so that it matches the closed
    // window.
    if (TraceInfoBtn)
        TraceInfoBtn->setChecked(false);
    QWidget::closeEvent(event);
}
