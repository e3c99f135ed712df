// The Multiplot window's form: tool bar, rows, info panel, series and scale boxes, menus, popup
// and timers.
#include "multiplot/Multiplot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Guimediators.h"
#include "framework/gui/Updown.h"
#include "multiplot/Colourswatch.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// INFO_HEIGHT is the fixed height of the info scroll area. Its content widget is made 20 pixels
// shorter, which leaves room below the labels while the vertical scroll bar stays off.
constexpr int INFO_HEIGHT = 85;
// BOTTOM_HEIGHT is the fixed height of the strip that holds the series and scale boxes, so
// resizing the window changes only the plot rows.
constexpr int BOTTOM_HEIGHT = 48;

// ToolPanel adds a framed sub-panel to the bar through the bar's own layout, so the bar must
// already have a layout. Panels line up left to right in the order they are made.
QWidget* ToolPanel(QWidget* bar)
{
    auto* panel = new QFrame(bar);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    bar->layout()->addWidget(panel);
    return panel;
}

// Paint sets the palette's Window colour and turns on auto-fill. Without auto-fill a plain widget
// would not paint its background, and the colour change would not show.
void Paint(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

// MenuItem sets an object name only when one is given, so named items can be looked up by name.
// The checked argument has effect only when checkable is true.
QAction* MenuItem(QMenu* menu, const QString& caption, const char* name = nullptr, bool checkable = false,
                  bool checked = false)
{
    QAction* item = menu->addAction(caption);
    if (name)
        item->setObjectName(name);
    item->setCheckable(checkable);
    item->setChecked(checked);
    return item;
}

} // namespace

// data_ is created in the member initialiser, before BuildForm runs. WA_DeleteOnClose makes
// closing the window destroy it, so nothing may keep a pointer to it after close.
TMultiplot::TMultiplot(QWidget* owner) : QMainWindow(owner, Qt::Window), data_(std::make_unique<MultiplotData>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Multiplot");
    SetControlFont(this, 8, false);
    BuildForm();
    hint_ = std::make_unique<Gui::HintWindowMediator>(this);
}

// AddButton needs a panel that already has a layout. NoFocus keeps a click from taking keyboard
// focus from the window, so navigation keys keep reaching the form.
QToolButton* TMultiplot::AddButton(QWidget* panel, const char* name, const char* hint, const QString& caption,
                                   bool checkable)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(caption);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    panel->layout()->addWidget(button);
    return button;
}

// The central column is stacked top to bottom in the order of the addWidget calls: tool bar, plot
// rows, info panel and bottom bar. Only the rows get a stretch factor, so only they take up extra
// height.
void TMultiplot::BuildForm()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    auto* bar = new QWidget(central);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    barLayout->setSpacing(4);
    BuildToolBar(bar);
    // The stretch is added after the tool panels, so it pushes all of them to the left end of the
    // bar.
    barLayout->addStretch(1);
    column->addWidget(bar);

    auto* rows = new QWidget(central);
    auto* rowsLayout = new QHBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    ordinatePanel_ = new QWidget(rows);
    ordinatePanel_->setObjectName("OrdinatePanel");
    // The ordinate panel stays at MIN_ORDINATE_WIDTH whatever the window width, so only the plot
    // box to its right grows or shrinks.
    ordinatePanel_->setFixedWidth(MIN_ORDINATE_WIDTH);
    plotBox_ = new QScrollArea(rows);
    plotBox_->setObjectName("PlotBox");
    plotBox_->setFrameShape(QFrame::NoFrame);
    // Both scroll bars are hidden, but the horizontal one is still moved from code: RebuildRows
    // and SetPlotsPerScreen read and restore its value.
    plotBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plotBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With widgetResizable false, plotContent_ keeps the size set for it instead of being
    // stretched to fit the viewport.
    plotBox_->setWidgetResizable(false);
    // The viewport and the content are both painted, so any part of the box the content does not
    // cover has the same colour. PaintPlotBox repaints both for the same reason.
    Paint(plotBox_->viewport(), Qt::black);
    plotBox_->viewport()->setCursor(Qt::CrossCursor);
    plotContent_ = new QWidget;
    Paint(plotContent_, Qt::black);
    plotBox_->setWidget(plotContent_);
    rowsLayout->addWidget(ordinatePanel_);
    rowsLayout->addWidget(plotBox_, 1);
    column->addWidget(rows, 1);

    BuildInfoPanel();
    column->addWidget(info_);

    auto* bottom = new QWidget(central);
    bottom->setFixedHeight(BOTTOM_HEIGHT);
    BuildBottomBar(bottom);
    column->addWidget(bottom);

    BuildMenus();
    ConnectDerivedControls();
    // clock_ is a single-shot timer of 1 ms that runs RebuildPlots. Starting it again before it
    // fires restarts it, so several requests made in a row give one rebuild.
    clock_ = new QTimer(this);
    clock_->setObjectName("Clock");
    clock_->setInterval(1);
    clock_->setSingleShot(true);
    connect(clock_, &QTimer::timeout, this, &TMultiplot::RebuildPlots);
    auto* zoomTimer = new QTimer(this);
    zoomTimer->setObjectName("ZoomTimer");
    zoomTimer->setInterval(10);
    // WireInteraction runs last, after every widget, menu and timer above exists.
    WireInteraction();
}

void TMultiplot::BuildToolBar(QWidget* bar)
{
    // Four framed panels are made in this order: files, zoom, navigation and series. Only Exit and
    // Print are connected here.
    QWidget* files = ToolPanel(bar);
    QToolButton* closeBtn = AddButton(files, "CloseBtn", "Exit", "Exit");
    QToolButton* printBtn = AddButton(files, "PrintBtn", "Print Highlighted Plot", "Print");
    connect(closeBtn, &QToolButton::clicked, this, &TMultiplot::MainMenuFileExitClick);
    // The Print button passes true, the same as the Print Current menu item, so it prints only the
    // highlighted plot.
    connect(printBtn, &QToolButton::clicked, this, [this] { MainMenuFilePrintClick(true); });

    QWidget* zoom = ToolPanel(bar);
    AddButton(zoom, "ZoomInBtn", "Zoom In", "+");
    // Zoom Out and Zoom Original start disabled.
    AddButton(zoom, "ZoomOutBtn", "Zoom Out", "-")->setEnabled(false);
    AddButton(zoom, "ZoomOriginalBtn", "Zoom Original", "1:1")->setEnabled(false);
    AddButton(zoom, "ZoomWindowBtn", "Enable Zoom Window", "[ ]", true);
    AddButton(zoom, "ZoomInYBtn", "Zoom In Y", "Y+");
    AddButton(zoom, "ZoomOutYBtn", "Zoom Out Y", "Y-");
    AddButton(zoom, "ZoomInXBtn", "Zoom In X", "X+");
    AddButton(zoom, "ZoomOutXBtn", "Zoom Out X", "X-");
    AddButton(zoom, "BitBtn1", "Pan Up", QString::fromUtf8("\u2191"));
    AddButton(zoom, "BitBtn2", "Pan Down", QString::fromUtf8("\u2193"));
    AddButton(zoom, "LeftBtn", "Pan Left", "<");
    AddButton(zoom, "RightBtn", "Pan Right", ">");

    QWidget* navigation = ToolPanel(bar);
    // Plot Up and Page Up start disabled. UpdateNavigationButtons later sets all four navigation
    // buttons from the row state.
    AddButton(navigation, "UpBtn", "Plot Up", QString::fromUtf8("\u25B2"))->setEnabled(false);
    AddButton(navigation, "DownBtn", "Plot Down", QString::fromUtf8("\u25BC"));
    AddButton(navigation, "PageUpBtn", "Page Up", QString::fromUtf8("\u21C8"))->setEnabled(false);
    AddButton(navigation, "PageDownBtn", "Page Down", QString::fromUtf8("\u21CA"));

    QWidget* series = ToolPanel(bar);
    // The checkable series buttons are kept in members so their states can be read and set later.
    // A-B and Overlay are not kept in members.
    shot_TimeBtn_ = AddButton(series, "Shot_TimeBtn", "X=Time", "T", true);
    deltaBtn_ = AddButton(series, "DeltaBtn", "Delta", "D", true);
    rocBtn_ = AddButton(series, "ROCBtn", "Rate of Change", "R", true);
    accBtn_ = AddButton(series, "AccBtn", "Acceleration", "A", true);
    polyDeltaBtn_ = AddButton(series, "PolyDeltaBtn", "Polynomial Delta", "5", true);
    // The UpDown is added straight to the panel layout, so it sits between the Polynomial Delta
    // button and A-B.
    dPolyOrderUpDown_ = new Gui::UpDown(series);
    dPolyOrderUpDown_->setObjectName("DPolyOrderUpDown");
    series->layout()->addWidget(dPolyOrderUpDown_);
    AddButton(series, "DeltaABBtn", "Comparison", "A-B");
    AddButton(series, "OverlayBtn", "Overlay", "Ov");
    plotPointsBtn_ = AddButton(series, "PlotPointsBtn", "Plot Points", "+.", true);
    nominalBtn_ = AddButton(series, "NominalBtn", "Plot Nominal", "N", true);
    AddButton(series, "ViewListBtn", "List", "List", true);
}

// The labels are placed by absolute position on infoContent_, which has no layout, so x and y are
// pixels in the 1040-wide content. A positive width fixes the width and takes the height from the
// size hint; for example, Mean gets 90 pixels at (742, 6). Otherwise adjustSize fits the label to
// its caption.
QLabel* TMultiplot::AddInfoLabel(const char* name, const QString& caption, int x, int y, int width)
{
    auto* label = new QLabel(caption, infoContent_);
    if (name)
        label->setObjectName(name);
    label->move(x, y);
    if (width > 0)
        label->resize(width, label->sizeHint().height());
    else
        label->adjustSize();
    return label;
}

void TMultiplot::BuildInfoPanel()
{
    // info_ is created without a parent. It gets one when BuildForm adds it to the column layout,
    // so BuildInfoPanel must run before that call.
    info_ = new QScrollArea;
    info_->setObjectName("Info");
    info_->setFrameShape(QFrame::NoFrame);
    info_->setFixedHeight(INFO_HEIGHT);
    info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    infoContent_ = new QWidget;
    infoContent_->resize(1040, INFO_HEIGHT - 20);
    info_->setWidget(infoContent_);

    // The labels form two text lines, at y = 6 and y = 40.
    constexpr int line1 = 6;
    constexpr int line2 = 40;
    AddInfoLabel(nullptr, "Plot:", 4, line1);
    plotLabel_ = AddInfoLabel("PlotLabel", "", 40, line1, 168);
    plotLabel_->setWordWrap(true);
    plotLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The plot label is resized to 30 pixels tall after word wrap is turned on, so a long plot
    // name can wrap onto a second line.
    plotLabel_->resize(168, 30);
    activeColour_ = new ColourSwatch(infoContent_, ColourSwatch::Shape::Circle);
    activeColour_->setObjectName("ActiveColour");
    activeColour_->setGeometry(212, line1 + 2, 10, 10);
    AddInfoLabel(nullptr, "Series:", 228, line1);
    seriesType_ = AddInfoLabel("SeriesType", "", 270, line1, 150);
    xLabel_ = AddInfoLabel("XLabel", "SP:", 428, line1, 36);
    AddInfoLabel("Xcoord", "", 466, line1, 100);
    AddInfoLabel(nullptr, "Value:", 572, line1);
    AddInfoLabel("Ycoord", "", 610, line1, 90);
    AddInfoLabel(nullptr, "Mean:", 706, line1);
    mean_ = AddInfoLabel("Mean", "", 742, line1, 90);
    AddInfoLabel(nullptr, "Stdev:", 840, line1);
    stdev_ = AddInfoLabel("Stdev", "", 878, line1, 90);

    label0_ = AddInfoLabel("Label0", "", 4, line2, 34);
    info0_ = AddInfoLabel("Info0", "", 40, line2, 168);
    AddInfoLabel(nullptr, "No. Obs:", 228, line2);
    infoNumObs_ = AddInfoLabel("InfoNumObs", "", 280, line2, 100);
    timeLabel_ = AddInfoLabel("TimeLabel", "Time:", 428, line2, 36);
    timeValue_ = AddInfoLabel("TimeValue", "", 466, line2, 230);
    // Time and TimeValue start hidden. They share the x positions of XLabel and Xcoord, one line
    // lower.
    timeLabel_->hide();
    timeValue_->hide();
    AddInfoLabel(nullptr, "Point:", 706, line2);
    // Info5 is the Point value. ShowDataTable reads it by this object name to choose the first
    // table row, so the name must not change.
    AddInfoLabel("Info5", "", 742, line2, 90);
}

void TMultiplot::BuildBottomBar(QWidget* bar)
{
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(4);

    // The series box takes the spare width. Its apply panel is added after a stretch, so the apply
    // panel sits at the right end of the box.
    seriesBox_ = new QGroupBox("Series", bar);
    seriesBox_->setObjectName("SeriesBox");
    auto* seriesLayout = new QHBoxLayout(seriesBox_);
    seriesLayout->setContentsMargins(0, 0, 2, 2);
    seriesLayout->addStretch(1);
    auto* seriesApply = new QWidget(seriesBox_);
    seriesApply->setObjectName("SeriesApplyPanel");
    seriesApply->setFixedWidth(49);
    auto* seriesApplyLayout = new QHBoxLayout(seriesApply);
    seriesApplyLayout->setContentsMargins(2, 0, 2, 0);
    applySeriesAllBtn_ = AddButton(seriesApply, "ApplySeriesAllBtn", "Apply to all plots", "All");
    // All applies the series selection to every plot (true). A check-box change applies it with
    // false.
    connect(applySeriesAllBtn_, &QToolButton::clicked, this, [this] { ApplySeriesSelection(true); });
    seriesLayout->addWidget(seriesApply);
    layout->addWidget(seriesBox_, 1);

    scaleBox_ = new QGroupBox("Scale", bar);
    scaleBox_->setObjectName("ScaleBox");
    // The scale box keeps a fixed width of 365.
    scaleBox_->setFixedWidth(365);
    auto* scaleLayout = new QHBoxLayout(scaleBox_);
    scaleLayout->setContentsMargins(4, 0, 2, 2);
    scaleLayout->setSpacing(4);
    scaleBy_ = new QComboBox(scaleBox_);
    scaleBy_->setObjectName("ScaleBy");
    scaleBy_->setMinimumWidth(110);
    scaleLayout->addWidget(scaleBy_);

    auto* scaleValuePanel = new QWidget(scaleBox_);
    scaleValuePanel->setObjectName("ScaleByValuePanel");
    auto* valueLayout = new QHBoxLayout(scaleValuePanel);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    auto* valueLabel = new QLabel(scaleValuePanel);
    valueLabel->setObjectName("ScaleByValueLabel");
    // The scale value starts at "10", and Min and Max start at "0".
    auto* value = new QLineEdit("10", scaleValuePanel);
    value->setObjectName("ScaleByValue");
    value->setFixedWidth(50);
    valueLayout->addWidget(valueLabel);
    valueLayout->addWidget(value);
    auto* minMax = new QWidget(scaleValuePanel);
    minMax->setObjectName("ScaleMinMaxPanel");
    auto* minMaxLayout = new QHBoxLayout(minMax);
    minMaxLayout->setContentsMargins(0, 0, 0, 0);
    // The caption is chosen by comparing with std::string. Comparing two const char* values would
    // compare pointers, not text.
    for (const char* name : {"ScaleMin", "ScaleMax"}) {
        minMaxLayout->addWidget(new QLabel(name == std::string("ScaleMin") ? "Min:" : "Max:", minMax));
        auto* edit = new QLineEdit("0", minMax);
        edit->setObjectName(name);
        edit->setFixedWidth(50);
        minMaxLayout->addWidget(edit);
    }
    valueLayout->addWidget(minMax);
    // The value, min and max panel starts hidden.
    scaleValuePanel->hide();
    scaleLayout->addWidget(scaleValuePanel);
    scaleLayout->addStretch(1);

    auto* scaleApply = new QWidget(scaleBox_);
    scaleApply->setObjectName("ScaleApplyPanel");
    scaleApply->setFixedWidth(92);
    auto* scaleApplyLayout = new QHBoxLayout(scaleApply);
    scaleApplyLayout->setContentsMargins(2, 0, 2, 0);
    AddButton(scaleApply, "ApplyScaleSelectedBtn", "Apply to selected plot", "Select");
    AddButton(scaleApply, "ApplyScaleAllBtn", "Apply to all plots", "All");
    scaleLayout->addWidget(scaleApply);
    layout->addWidget(scaleBox_, 0, Qt::AlignRight); // also with the series box hidden
}

void TMultiplot::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    // Print Current passes true and Print passes false, choosing between the highlighted plot and
    // the full print.
    connect(MenuItem(file, "Print &Current", "MainMenuFilePrintCurrent"), &QAction::triggered, this,
            [this] { MainMenuFilePrintClick(true); });
    connect(MenuItem(file, "&Print", "MainMenuFilePrint"), &QAction::triggered, this,
            [this] { MainMenuFilePrintClick(false); });
    connect(MenuItem(file, "Printer &Setup", "MainMenuFilePrinterSetup"), &QAction::triggered, this,
            &TMultiplot::MainMenuFilePrinterSetupClick);
    file->addSeparator();
    // Each bitmap item passes its flag to MainMenuFileSaveBitmapClick: false saves the current
    // plot, true grabs the whole central widget.
    connect(MenuItem(file, "Save Selected Plot &Bitmap", "MainMenuFileSaveBitmap"), &QAction::triggered, this,
            [this] { MainMenuFileSaveBitmapClick(false); });
    connect(MenuItem(file, "Save &Form Bitmap", "MainMenuFileSaveFormBitmap"), &QAction::triggered, this,
            [this] { MainMenuFileSaveBitmapClick(true); });
    connect(MenuItem(file, "Save Plot Data to CSV File", "MainMenuFileSavePlotstoCSV"), &QAction::triggered, this,
            &TMultiplot::MainMenuFileSavePlotstoCSVClick);
    file->addSeparator();
    connect(MenuItem(file, "E&xit", "MainMenuFileExit"), &QAction::triggered, this, &TMultiplot::MainMenuFileExitClick);

    QMenu* view = menuBar()->addMenu("&View");
    MenuItem(view, "Zoom &Factor", "MainMenuViewZoomFactor");
    view->addSeparator();
    gridLinesItem_ = MenuItem(view, "&Grid Lines", "MainMenuViewGridLines", true, true);
    QMenu* cursor = view->addMenu("C&ursor");
    cursorHorizontalItem_ = MenuItem(cursor, "&Horizontal", "MainMenuViewCursorHorizontal", true, false);
    cursorVerticalItem_ = MenuItem(cursor, "&Vertical", "MainMenuViewCursorVertical", true, true);
    QMenu* perScreen = view->addMenu("&Plots per Screen");
    auto* perScreenGroup = new QActionGroup(this);
    // The items for 1 to 10 carry their count as data and form an exclusive group. Item n is
    // stored at index n - 1, which ChoosePlotsPerScreen relies on. None is checked here.
    for (int n = 1; n <= 10; ++n) {
        QAction* item = MenuItem(perScreen, QString::number(n), nullptr, true, false);
        item->setData(n);
        perScreenGroup->addAction(item);
        plotsPerScreenItems_.push_back(item);
    }
    colourMenu_ = view->addMenu("&Colour");
    plotNamesItem_ = MenuItem(view, "Plot Names", "MainMenuViewPlotNames", true, true);
    markersItem_ = MenuItem(view, "Markers", "MainMenuViewMarkers", true, true);
    view->addSeparator();
    MenuItem(view, "&List", "MainMenuViewList");

    QMenu* options = menuBar()->addMenu("&Options");
    MenuItem(options, "&Load Palette", "MainMenuOptionsLoadPalette");
    MenuItem(options, "&Save Palette", "MainMenuOptionsSavePalette");
    QMenu* wheel = options->addMenu("Mouse Wheel");
    auto* wheelGroup = new QActionGroup(this);
    // The two wheel modes are exclusive, and Page Up/Down starts checked. MouseWheel moves one
    // plot per step only when Plot Up/Down is checked.
    wheelGroup->addAction(MenuItem(wheel, "Plot Up/Down", "MainMenuOptionsMouseWheelPlotUpDown", true, false));
    wheelGroup->addAction(MenuItem(wheel, "Page Up/Down", "MainMenuOptionsMouseWheelPageUpDown", true, true));

    // The popup's first item is a disabled title with an empty caption. Table opens ShowDataTable.
    auto* popupMenu = new QMenu(this);
    popupMenu->setObjectName("QCPopupMenu");
    MenuItem(popupMenu, "", "QCPopupTitle")->setEnabled(false);
    connect(MenuItem(popupMenu, "Table", "EditPopupMenuTable"), &QAction::triggered, this, &TMultiplot::ShowDataTable);
    popupMenu->addSeparator();
    MenuItem(popupMenu, "Overlay Key", "EditPopupMenuOverlayKey");
    popupZoomOut_ = MenuItem(popupMenu, "Zoom Out", "PlotZoomOut1");
    MenuItem(popupMenu, "Reset", "EditPopupMenuReset");
}

// The colour arrives as a packed 32-bit value and is converted with Gui::ToQColor. Both the
// viewport and the content are painted, as in BuildForm.
void TMultiplot::PaintPlotBox(std::uint32_t colour)
{
    Paint(plotBox_->viewport(), Gui::ToQColor(colour));
    Paint(plotContent_, Gui::ToQColor(colour));
}

void TMultiplot::MainMenuFileExitClick()
{
    // Because of WA_DeleteOnClose, closing also deletes the window.
    close();
}
