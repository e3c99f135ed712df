// The Multiplot window's controls wired to what they do: the zoom and pan buttons with their
// timer, the scale box, the navigation buttons, the View and Options menus and the plot popup;
// the window's key and wheel events.
#include "multiplot/Multiplot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// The axis zoom and pan buttons and their step codes.
struct zoom_button_struct {
    const char* name;
    std::int32_t code;
};
constexpr zoom_button_struct ZOOM_BUTTONS[] = {
    {"ZoomInYBtn", ZOOM_IN_Y}, {"ZoomOutYBtn", ZOOM_OUT_Y}, {"ZoomInXBtn", ZOOM_IN_X}, {"ZoomOutXBtn", ZOOM_OUT_X},
    {"BitBtn1", PAN_UP},       {"BitBtn2", PAN_DOWN},       {"LeftBtn", PAN_LEFT},     {"RightBtn", PAN_RIGHT},
};

} // namespace

void TMultiplot::WireInteraction()
{
    xcoord_ = findChild<QLabel*>("Xcoord");
    ycoord_ = findChild<QLabel*>("Ycoord");
    info5_ = findChild<QLabel*>("Info5");
    WireZoomButtons();
    WireNavigation();
    WireMenus();
    // Keys and the wheel belong to the window whichever of its controls has them.
    qApp->installEventFilter(this);
}

void TMultiplot::WireZoomButtons()
{
    zoomInBtn_ = findChild<QToolButton*>("ZoomInBtn");
    zoomOutBtn_ = findChild<QToolButton*>("ZoomOutBtn");
    zoomOriginalBtn_ = findChild<QToolButton*>("ZoomOriginalBtn");
    zoomWindowBtn_ = findChild<QToolButton*>("ZoomWindowBtn");
    connect(zoomInBtn_, &QToolButton::clicked, this, &TMultiplot::ZoomIn);
    connect(zoomOutBtn_, &QToolButton::clicked, this, &TMultiplot::ZoomOut);
    connect(zoomOriginalBtn_, &QToolButton::clicked, this, &TMultiplot::ZoomOriginal);
    connect(zoomWindowBtn_, &QToolButton::toggled, this, [this](bool down) {
        zoomWindowBtn_->setToolTip(down ? "Disable Zoom Window" : "Enable Zoom Window");
    });

    // A click makes one step; while a button is held the timer makes one every 10 ms.
    zoomTimer_ = findChild<QTimer*>("ZoomTimer");
    connect(zoomTimer_, &QTimer::timeout, this, [this] { ZoomStep(currentPlot_, zoomTimerTag_); });
    for (const zoom_button_struct& b : ZOOM_BUTTONS) {
        QToolButton* button = findChild<QToolButton*>(b.name);
        const std::int32_t code = b.code;
        connect(button, &QToolButton::pressed, this, [this, code] {
            zoomTimerTag_ = code;
            zoomTimer_->start();
        });
        connect(button, &QToolButton::released, zoomTimer_, &QTimer::stop);
        connect(button, &QToolButton::clicked, this, [this, code] { ZoomStep(currentPlot_, code); });
    }

    connect(scaleBy_, &QComboBox::activated, this, &TMultiplot::SelectScaleClick);
    scaleValuePanel_ = findChild<QWidget*>("ScaleByValuePanel");
    scaleMinMaxPanel_ = findChild<QWidget*>("ScaleMinMaxPanel");
    scaleByValueLabel_ = findChild<QLabel*>("ScaleByValueLabel");
    scaleByValue_ = findChild<QLineEdit*>("ScaleByValue");
    scaleMin_ = findChild<QLineEdit*>("ScaleMin");
    scaleMax_ = findChild<QLineEdit*>("ScaleMax");
    for (QLineEdit* edit : {scaleByValue_, scaleMin_, scaleMax_})
        connect(edit, &QLineEdit::returnPressed, this, [this] { ApplyScale(false); });
    connect(findChild<QToolButton*>("ApplyScaleSelectedBtn"), &QToolButton::clicked, this, [this] { ApplyScale(false); });
    connect(findChild<QToolButton*>("ApplyScaleAllBtn"), &QToolButton::clicked, this, [this] { ApplyScale(true); });
}

void TMultiplot::WireNavigation()
{
    upBtn_ = findChild<QToolButton*>("UpBtn");
    downBtn_ = findChild<QToolButton*>("DownBtn");
    pageUpBtn_ = findChild<QToolButton*>("PageUpBtn");
    pageDownBtn_ = findChild<QToolButton*>("PageDownBtn");
    viewListBtn_ = findChild<QToolButton*>("ViewListBtn");
    connect(upBtn_, &QToolButton::clicked, this, &TMultiplot::PlotUp);
    connect(downBtn_, &QToolButton::clicked, this, &TMultiplot::PlotDown);
    connect(pageUpBtn_, &QToolButton::clicked, this, &TMultiplot::PageUp);
    connect(pageDownBtn_, &QToolButton::clicked, this, &TMultiplot::PageDown);
    connect(viewListBtn_, &QToolButton::clicked, this, &TMultiplot::ShowPlotList);
}

void TMultiplot::WireMenus()
{
    connect(findChild<QAction*>("MainMenuViewZoomFactor"), &QAction::triggered, this, &TMultiplot::AskZoomFactor);
    connect(gridLinesItem_, &QAction::triggered, this, &TMultiplot::RedrawVisibleRows);
    connect(plotNamesItem_, &QAction::triggered, this, [this](bool checked) {
        marginTop_ = checked ? 20 : 9;
        RecreateVisibleRows();
    });
    connect(markersItem_, &QAction::triggered, this, &TMultiplot::RecreateVisibleRows);
    for (QAction* item : plotsPerScreenItems_)
        connect(item, &QAction::triggered, this, [this, item] { ChoosePlotsPerScreen(item); });
    connect(findChild<QAction*>("MainMenuViewList"), &QAction::triggered, this, [this] { ShowPlotList(true); });
    wheelPlotUpDownItem_ = findChild<QAction*>("MainMenuOptionsMouseWheelPlotUpDown");

    popup_ = findChild<QMenu*>("QCPopupMenu");
    popupTitle_ = findChild<QAction*>("QCPopupTitle");
    popupTitle_->setVisible(false);
    connect(findChild<QAction*>("EditPopupMenuOverlayKey"), &QAction::triggered, this, &TMultiplot::ShowOverlayKey);
    connect(popupZoomOut_, &QAction::triggered, this, &TMultiplot::EndPlotZoom);
}

// ---- Keys and the wheel ----------------------------------------------------------------------

bool TMultiplot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return FilterKey(watched, event);
    if (event->type() == QEvent::Wheel)
        return FilterWheel(watched, event);
    return QMainWindow::eventFilter(watched, event);
}

bool TMultiplot::FilterKey(QObject* watched, QEvent* event)
{
    // A key goes first to the control with the focus, or to the window when none has it, and then
    // up to the window: it is handled on its first stop only, and left to the control.
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus && isAncestorOf(focus);
    if (watched == (focusHere ? focus : static_cast<QObject*>(this)))
        HandleNavigationKey(static_cast<QKeyEvent*>(event)->key());
    return false;
}

bool TMultiplot::FilterWheel(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Shift turns the wheel sideways on some desktops.
    const QPoint delta = wheel->angleDelta();
    wheelRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0)
        MouseWheel(steps, wheel->modifiers(), wheel->buttons(), wheel->globalPosition().toPoint());
    wheel->accept();
    return true;
}
