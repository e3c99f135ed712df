/*
 * Shows a Multiplot window's plot names in a tool dialog and reports the row the user settles on.
 * Mouse releases on the list's viewport and key releases on the list reach eventFilter, which
 * calls NotifySelection; that reports only a row that differs from lastNotified_. Typing in the
 * search box moves to the next match without reporting, while Return and the arrow buttons search
 * and report. EnableMultiSelect swaps the search panel for OK/Cancel/All/None and lets reject and
 * close end the dialog; otherwise Escape is ignored and closing simply accepts. The stored
 * placement is applied in showEvent and written back in closeEvent.
 */
#include "multiplot/Plotlistwindow.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Winparms.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

std::int32_t FindPlotListRow(const QStringList& rows, std::int32_t from, const QString& text, bool forward)
{
    // An empty search finds nothing, so clearing the box leaves the selection where it is.
    if (text.isEmpty())
        return -1;
    const QString wanted = text.toLower();
    const std::int32_t count = static_cast<std::int32_t>(rows.size());
    const std::int32_t step = forward ? 1 : -1;
    // Starts next to from, so the current row itself is never matched; from -1 going forward
    // starts at row 0. Example: rows {"a", "b", "ab"}, from 0, "B", forward gives 1; backward
    // gives -1.
    for (std::int32_t row = from + step; row >= 0 && row < count; row += step) {
        if (rows[row].toLower().contains(wanted))
            return row;
    }
    return -1;
}

win_parms_struct KeepPlotListOnScreen(win_parms_struct p, std::int32_t screenWidth, std::int32_t screenHeight)
{
    // Clamps value into [low, high]. Example: a screen 1000 high keeps top in [-5, 995] and height
    // in [200, 1000].
    const auto keep = [](std::int32_t value, std::int32_t low, std::int32_t high) {
        return std::min(std::max(value, low), high);
    };
    p.top = keep(p.top, -5, screenHeight - 5);
    p.left = keep(p.left, -5, screenWidth - 5);
    p.height = keep(p.height, screenHeight / 5, screenHeight);
    p.width = keep(p.width, screenWidth / 20, screenWidth);
    return p;
}

namespace {

QToolButton* SearchButton(QWidget* parent, const char* name, const char* hint, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    return button;
}

QPushButton* PanelButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Off, so these buttons do not become the dialog's default button when they take focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TPlotListWindow::TPlotListWindow(QWidget* owner, TPlotListWindowObserver* observer, const QString& caption)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), observer_(observer)
{
    // Closing deletes the window, so no one may use its pointer after PlotListClosed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("PlotListWindow");
    setWindowTitle(caption);
    SetControlFont(this, 8, false);
    resize(176, 299);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    list_ = new QListWidget(this);
    list_->setObjectName("List");
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->installEventFilter(this);
    // Mouse releases arrive at the viewport and key releases at the list itself, so both are
    // filtered.
    list_->viewport()->installEventFilter(this);
    column->addWidget(list_, 1);

    searchPanel_ = new QWidget(this);
    searchPanel_->setObjectName("SearchPanel");
    searchPanel_->setFixedHeight(27);
    auto* search = new QHBoxLayout(searchPanel_);
    search->setContentsMargins(2, 2, 2, 2);
    search->setSpacing(2);
    searchString_ = new QLineEdit(searchPanel_);
    searchString_->setObjectName("SearchString");
    searchString_->setToolTip("Enter search string");
    QToolButton* previous = SearchButton(searchPanel_, "FindPreviousBtn", "Find previous", Qt::UpArrow);
    QToolButton* next = SearchButton(searchPanel_, "FindNextBtn", "Find next", Qt::DownArrow);
    search->addWidget(searchString_, 1);
    search->addWidget(previous);
    search->addWidget(next);
    column->addWidget(searchPanel_);
    // Searches after the current row without reporting. Once "a" has selected a row containing
    // "ab", typing "b" moves on to the next match.
    connect(searchString_, &QLineEdit::textChanged, this, [this] { FindNext(false); });
    // Return reports the row the typing found.
    connect(searchString_, &QLineEdit::returnPressed, this, &TPlotListWindow::NotifySelection);
    connect(previous, &QToolButton::clicked, this, [this] { FindPrevious(true); });
    connect(next, &QToolButton::clicked, this, [this] { FindNext(true); });

    multiselectPanel_ = new QWidget(this);
    multiselectPanel_->setObjectName("MultiselectPanel");
    multiselectPanel_->setFixedHeight(80);
    auto* buttons = new QGridLayout(multiselectPanel_);
    QPushButton* ok = PanelButton(multiselectPanel_, "OkButton", "OK");
    QPushButton* cancel = PanelButton(multiselectPanel_, "CancelButton", "Cancel");
    QPushButton* all = PanelButton(multiselectPanel_, "AllButton", "All");
    QPushButton* none = PanelButton(multiselectPanel_, "NoneButton", "None");
    buttons->addWidget(all, 0, 0);
    buttons->addWidget(none, 0, 1);
    buttons->addWidget(ok, 1, 0);
    buttons->addWidget(cancel, 1, 1);
    column->addWidget(multiselectPanel_);
    // Hidden until EnableMultiSelect.
    multiselectPanel_->hide();
    // reject is overridden below and closes only in multiple-selection mode.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &TPlotListWindow::SelectAll);
    connect(none, &QPushButton::clicked, this, &TPlotListWindow::ClearSelection);
}

void TPlotListWindow::SetPlotNames(const std::vector<std::string>& names, std::int32_t index)
{
    list_->clear();
    for (const std::string& name : names)
        list_->addItem(QString::fromStdString(name));
    // setCurrentRow does not pass through eventFilter, so nothing is reported and lastNotified_
    // stays as it was.
    SelectPlot(index);
}

void TPlotListWindow::SelectPlot(std::int32_t index)
{
    list_->setCurrentRow(index);
}

void TPlotListWindow::EnableMultiSelect()
{
    multiSelect_ = true;
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    searchPanel_->hide();
    multiselectPanel_->show();
    SelectAll();
}

std::vector<std::int32_t> TPlotListWindow::GetSelectedIndices() const
{
    std::vector<std::int32_t> rows;
    // Walked in row order, which gives the ascending result.
    for (std::int32_t row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

void TPlotListWindow::NotifySelection()
{
    const std::int32_t row = list_->currentRow();
    // lastNotified_ starts at -1, so while no row is current nothing is reported.
    if (row == lastNotified_)
        return;
    if (observer_)
        observer_->PlotListRowSelected(row);
    // Updated after the call, so a listener that reenters and selects the same row again sees it
    // reported again.
    lastNotified_ = row;
}

void TPlotListWindow::SelectAll()
{
    // Updates are off while all rows are selected, so the list repaints once.
    list_->setUpdatesEnabled(false);
    list_->selectAll();
    list_->setUpdatesEnabled(true);
}

void TPlotListWindow::ClearSelection()
{
    list_->clearSelection();
}

void TPlotListWindow::Find(bool forward, bool notify)
{
    QStringList rows;
    for (std::int32_t row = 0; row < list_->count(); ++row)
        rows << list_->item(row)->text();
    const std::int32_t found = FindPlotListRow(rows, list_->currentRow(), searchString_->text(), forward);
    // No match leaves the current row and reports nothing.
    if (found < 0)
        return;
    list_->setCurrentRow(found);
    if (notify)
        NotifySelection();
}

void TPlotListWindow::FindPrevious(bool notify)
{
    Find(false, notify);
}

void TPlotListWindow::FindNext(bool notify)
{
    Find(true, notify);
}

void TPlotListWindow::StorePlacement()
{
    // Without a placement there is nothing to keep.
    if (!placement_)
        return;
    const win_parms_struct now = CaptureWinParms(this);
    // Only the four position and size fields are written; the placement's other fields keep their
    // values.
    placement_->top = now.top;
    placement_->left = now.left;
    placement_->height = now.height;
    placement_->width = now.width;
}

void TPlotListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A placement is applied only when IsWindowRectOnScreen accepts it; otherwise the window keeps
    // the 176 by 299 size set in the constructor.
    if (!placement_ || !IsWindowRectOnScreen(*placement_, true))
        return;
    // Clamped against the primary screen's size, whichever screen the placement lies on.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const win_parms_struct p = KeepPlotListOnScreen(*placement_, screen.width(), screen.height());
    move(p.left, p.top);
    resize(p.width, p.height);
}

void TPlotListWindow::closeEvent(QCloseEvent* event)
{
    // The placement is stored and the listener told in both modes, before the close goes on.
    StorePlacement();
    if (observer_)
        observer_->PlotListClosed();
    // A dialog's own close would reject, which leaves the plot list open.
    if (multiSelect_)
        QDialog::closeEvent(event);
    else
        event->accept();
}

void TPlotListWindow::reject()
{
    // Escape closes only a modal choice; the plot list stays open.
    if (multiSelect_)
        QDialog::reject();
}

bool TPlotListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A release anywhere in the viewport reports, including on empty space; NotifySelection drops
    // a row that is unchanged.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease)
        NotifySelection();
    else if (watched == list_ && event->type() == QEvent::KeyRelease)
        NotifySelection();
    return QDialog::eventFilter(watched, event);
}
