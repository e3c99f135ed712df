// The Plot page: its toolbar, the picture area and the collapsible parameter panels with their
// handlers. The picture itself and the mouse on it are in MainFormPlotView.cpp.
#include "workbench/MainForm.h"

#include "framework/gui/Dialogseam.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Scrollcodes.h"
#include "framework/gui/Updown.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "segy/Segyreader.h"
#include "workbench/Mainformcontrols.h"
#include "workbench/Plotimageview.h"
#include "workbench/Plotpanels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Builds the Plot page and wires its controls to handlers that copy what the user sets into parms_
// or view_ and then redraw. The left column holds collapsible panels, and the three filter slot
// panels are children of the Filter panel, stacked under its general part. A slot's height
// therefore flows up into the Filter panel through SetPanelHeight and FilterPanelHeight. Typed
// values are read with the leading-number helpers, clamped where a clamp exists, written back to
// their edit and applied, while up-down steps go through the Step functions. Building must finish
// before ConnectPlotControls, which needs every widget.
constexpr int PanelWidth = 210;
// This is the fixed height of the Filter panel's general part, so the first filter slot starts
// right under it, at 160.
constexpr int FilterGeneralHeight = 160;
// Slot rows start at FilterRowTop and go down FilterRowStep per shown row, with FilterRowsBottom
// as padding under the last row: three rows give 68 + 3 × 24 + 10 = 150.
constexpr int FilterRowTop = 68;
constexpr int FilterRowStep = 24;
constexpr int FilterRowsBottom = 10;
constexpr int EditWidth = 74;
constexpr int UpDownWidth = 16;

// The designed heights of the panels, in panel order.
constexpr std::array<int, PLOT_PANEL_COUNT> PanelDesignedHeights = {248, 134, 910, 250, 250, 250, 355, 151};

// Indexed by the panel constants, so this order must match theirs and PanelDesignedHeights; the
// texts become the header button captions.
const char* const PanelCaptions[PLOT_PANEL_COUNT] = {"Display",  "AGC",      "Filter",  "Filter 1",
                                                     "Filter 2", "Filter 3", "FB Pick", "LMO"};

QCheckBox* PlaceCheckBox(QWidget* panel, const char* caption, int top)
{
    auto* box = new QCheckBox(caption, panel);
    // The box spans the panel width less 8 pixels on each side.
    box->setGeometry(8, top, PanelWidth - 16, 20);
    return box;
}

QPushButton* PlaceButton(QWidget* panel, const char* caption, int left, int top)
{
    auto* button = new QPushButton(caption, panel);
    button->setGeometry(left, top, 80, 24);
    return button;
}

// A labelled edit with an up-down control at its right end; the edit shows text.
Gui::UpDown* PlaceEditWithUpDown(QWidget* panel, const char* caption, int left, int top, const char* text,
                                 const char* hint, QLineEdit*& edit)
{
    // The edit comes back through the reference parameter and the up-down as the return value. The
    // up-down is placed against the edit's right edge at the edit's height, so moving the edit
    // later does not move it.
    edit = PlaceLabelledEdit(panel, caption, left, top, EditWidth);
    edit->setText(text);
    auto* upDown = new Gui::UpDown(panel);
    upDown->setGeometry(edit->x() + edit->width(), edit->y(), UpDownWidth, edit->height());
    upDown->setToolTip(hint);
    return upDown;
}

QToolButton* MakeToolButton(const char* caption, bool checkable)
{
    auto* button = new QToolButton;
    button->setText(caption);
    button->setCheckable(checkable);
    return button;
}

double EditNumber(const QLineEdit* edit)
{
    // Both helpers read the edit's current text through std::string; EditInteger serves the parms_
    // fields that are int32.
    return Utils::LeadingNumber(edit->text().toStdString());
}

std::int32_t EditInteger(const QLineEdit* edit)
{
    return Utils::LeadingInteger(edit->text().toStdString());
}

QString Pattern(const char* pattern, double value)
{
    return QString::fromStdString(Utils::FormatFloat(pattern, value));
}

} // namespace

// ---- Building the page -----------------------------------------------------------------------------

void TMain::BuildPlotPage()
{
    PlotSheet = AddPage("Plot");
    auto* page = new QHBoxLayout(PlotSheet);

    PlotParmsScrollBox = new QScrollArea(PlotSheet);
    // The parameter panels are built first, then the toolbar and picture area, so every widget
    // exists before the controls are connected.
    PlotParmsScrollBox->setWidget(BuildPlotParameterPanels());
    PlotParmsScrollBox->setWidgetResizable(true);
    // The scroll area is fixed 24 pixels wider than PanelWidth, and the picture column, added with
    // stretch 1, takes all the remaining width.
    PlotParmsScrollBox->setFixedWidth(PanelWidth + 24);
    page->addWidget(PlotParmsScrollBox);

    auto* plot = new QVBoxLayout;
    BuildPlotToolbar(plot);
    BuildPlotArea(plot);
    page->addLayout(plot, 1);
    // This call must come last, because it connects widgets from all three builders.
    ConnectPlotControls();
}

void TMain::BuildPlotToolbar(QBoxLayout* plot)
{
    auto* toolbar = new QHBoxLayout;
    PanBtn = MakeToolButton("Pan", true);
    ZoomWindowBtn = MakeToolButton("Zoom window", true);
    ZoomExtentsBtn = MakeToolButton("Zoom extents", false);
    FillBtn = MakeToolButton("Fill", true);
    PolarityBtn = MakeToolButton("Polarity", true);
    TimeLinesBtn = MakeToolButton("Time lines", true);
    TraceInfoBtn = MakeToolButton("Attributes", true);
    // Pan and Zoom window form an exclusive pair for the mouse mode, with Pan chosen at start. The
    // other checkable buttons toggle on their own, and Zoom extents is a plain push.
    auto* mouseMode = new QButtonGroup(PlotSheet);
    mouseMode->setExclusive(true);
    mouseMode->addButton(PanBtn);
    mouseMode->addButton(ZoomWindowBtn);
    PanBtn->setChecked(true);
    for (QToolButton* button : {PanBtn, ZoomWindowBtn, ZoomExtentsBtn, FillBtn, PolarityBtn, TimeLinesBtn, TraceInfoBtn})
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    plot->addLayout(toolbar);
}

void TMain::BuildPlotArea(QBoxLayout* plot)
{
    // The annotation band's left end with the field names over the time axis, the band over the
    // picture, the scroll bar under it.
    auto* area = new QGridLayout;
    // A spacing of zero makes the band, the picture and the scroll bar meet with no gaps.
    area->setSpacing(0);
    AnnotationPanel = new QWidget(PlotSheet);
    // Each label starts with a space, right aligned and in the annotation colour, and is kept in
    // annotationLabels_ for later text.
    for (int row = 0; row < ANNOTATION_LABEL_COUNT; ++row) {
        auto* label = new QLabel(" ", AnnotationPanel);
        label->setAlignment(Qt::AlignRight);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Gui::ToQColor(PLOT_ANNOTATION_LABEL_COLOUR));
        label->setPalette(palette);
        annotationLabels_[static_cast<std::size_t>(row)] = label;
    }
    Xbase = new PlotImageView(PlotSheet);
    Ybase = new PlotImageView(PlotSheet);
    SetAnnotationColumnWidth(PLOT_ANNOTATION_COLUMN_WIDTH);
    ImageBase = new PlotImageView(PlotSheet);
    ImageBase->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ImageScrollBar = new QScrollBar(Qt::Horizontal, PlotSheet);
    // The text label is a child of the scroll bar, so it is drawn over the bar.
    ScrollBarText = new QLabel(ImageScrollBar);
    area->addWidget(AnnotationPanel, 0, 0);
    area->addWidget(Xbase, 0, 1);
    area->addWidget(Ybase, 1, 0);
    area->addWidget(ImageBase, 1, 1);
    area->addWidget(ImageScrollBar, 2, 1);
    // Only row 1 and column 1 stretch, so the picture takes any extra room while the annotation
    // column and band keep their size.
    area->setRowStretch(1, 1);
    area->setColumnStretch(1, 1);
    plot->addLayout(area, 1);
}

QWidget* TMain::BuildPlotParameterPanels()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    for (int panel = 0; panel < PLOT_PANEL_COUNT; ++panel) {
        // The filter slots lie inside the Filter panel, under its general part.
        const bool slotPanel = panel >= PanelFilter1 && panel <= PanelFilter3;
        // This relies on the Filter panel being made before its slots in the loop, because each
        // slot takes PlotPanels[PanelFilter] as its parent. The other panels get no parent until
        // the column layout adopts them.
        auto* frame = new QFrame(slotPanel ? PlotPanels[PanelFilter] : nullptr);
        frame->setFrameShape(QFrame::StyledPanel);
        QWidget* header = frame;
        // For the Filter panel, the header button goes on FilterGeneralPanel, which also holds the
        // general filter controls; the slots sit below it in the same frame.
        if (panel == PanelFilter) {
            FilterGeneralPanel = new QFrame(frame);
            FilterGeneralPanel->setFixedHeight(FilterGeneralHeight);
            FilterGeneralPanel->setGeometry(0, 0, PanelWidth, FilterGeneralHeight);
            header = FilterGeneralPanel;
        }
        auto* button = new QToolButton(header);
        button->setText(PanelCaptions[panel]);
        button->setCheckable(true);
        // Every panel starts open.
        button->setChecked(true);
        button->setGeometry(0, 0, PanelWidth, PLOT_PANEL_HEADER_HEIGHT);
        PlotPanels[static_cast<std::size_t>(panel)] = frame;
        PlotPanelButtons[static_cast<std::size_t>(panel)] = button;
        // Each button sits on its own panel and opens or closes that panel alone.
        connect(button, &QToolButton::clicked, this, [this, panel] { PlotParmBtnClick(panel); });
    }
    // Kept under its own name for PlotParmBtnClick's check of whether the Filter panel is open.
    PlotFilterParmsBtn = PlotPanelButtons[PanelFilter];

    QFrame* display = PlotPanels[PanelDisplay];
    // The up-downs land in the named members and the edits in the last argument; these six edits
    // start empty.
    Gain = PlaceEditWithUpDown(display, "Gain", 8, 44, "", "Gain", GainEdit);
    TracePitch = PlaceEditWithUpDown(display, "Trc/cm", 8, 84, "", "Traces", TracesPerCmEdit);
    Traces = PlaceEditWithUpDown(display, "Trc/page", 8, 124, "", "Traces", TracesPerPageEdit);
    Time = PlaceEditWithUpDown(display, "Time", 110, 44, "", "Time", TimeEdit);
    Sample = PlaceEditWithUpDown(display, "Sample", 110, 84, "", "Sample Interval", SampleIntervalEdit);
    TracePage = PlaceEditWithUpDown(display, "Go to Trace", 110, 124, "", "Previous/next page", DisplayTrace);
    // These tooltips go on the edits, in addition to the hints given to their up-downs above.
    GainEdit->setToolTip("Global gain");
    SampleIntervalEdit->setToolTip("Sample interval");
    DisplayTrace->setToolTip("Centre trace");
    InterTrace = PlaceCheckBox(display, "Inter Trace", 160);
    DisplayApplyBtn = PlaceButton(display, "Apply", 8, 196);

    QFrame* agc = PlotPanels[PanelAgc];
    AGC = PlaceCheckBox(agc, "Apply", 26);
    // The starting texts of 500, 1.0 and 1.0 reach parms_ only when Enter is pressed in the edit
    // or a step runs.
    AGCGate = PlaceEditWithUpDown(agc, "Gate", 8, 66, "500", "AGC gate length", AGCGateEdit);
    AGCLevel = PlaceEditWithUpDown(agc, "Level", 8, 106, "1.0", "AGC level", AGCLevelEdit);
    AGCFactor = PlaceEditWithUpDown(agc, "Factor", 110, 106, "1.0", "AGC factor", AGCFactorEdit);

    // The general filter controls are placed on FilterGeneralPanel, not on the Filter frame
    // itself.
    FilterOn = PlaceCheckBox(FilterGeneralPanel, "Apply", 26);
    FilterLength = PlaceLabelledEdit(FilterGeneralPanel, "Length (sec)", 8, 66, 90);
    FilterLength->setText("0.5");
    FilterMP = PlaceCheckBox(FilterGeneralPanel, "Minimum phasing", 96);
    FilterApplyBtn = PlaceButton(FilterGeneralPanel, "Apply", 8, 124);
    // Each slot gets a combo listing every FILTER_KINDS text, an Apply button at its right, and
    // FILTER_SLOT_PARAMETERS label and edit rows at their designed tops; FilterChange later hides
    // rows and moves them.
    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        QFrame* slotPanel = PlotPanels[static_cast<std::size_t>(PanelFilter1 + slot)];
        auto* combo = new QComboBox(slotPanel);
        for (const filter_kind_struct& kind : FILTER_KINDS)
            combo->addItem(kind.text);
        combo->setGeometry(8, 28, PanelWidth - 100, 24);
        FilterCombos[static_cast<std::size_t>(slot)] = combo;
        FiltApplyBtns[static_cast<std::size_t>(slot)] = PlaceButton(slotPanel, "Apply", PanelWidth - 88, 28);
        for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row) {
            auto* label = new QLabel(slotPanel);
            label->setGeometry(8, FilterRowTop + FilterRowStep * row, 100, 21);
            auto* edit = new QLineEdit(slotPanel);
            edit->setGeometry(110, FilterRowTop + FilterRowStep * row, 90, 21);
            // The buddy link lets the label's shortcut move focus to its edit.
            label->setBuddy(edit);
            FilterLabels[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)] = label;
            FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)] = edit;
        }
    }

    QFrame* pick = PlotPanels[PanelFbPick];
    PlotFBPicks = PlaceCheckBox(pick, "Plot Picks", 26);
    PlotExtPicks = PlaceCheckBox(pick, "Plot Imported Picks", 48);
    NoiseWinFixed = PlaceCheckBox(pick, "Fixed len noise win", 70);
    FBNoiseWindow = PlaceLabelledEdit(pick, "Noise win (ms)", 8, 110, 90);
    FBSignalWindow = PlaceLabelledEdit(pick, "Signal win (ms)", 8, 150, 90);
    FBMinSNRatio = PlaceLabelledEdit(pick, "Min SNR", 8, 190, 90);
    FBMinTime = PlaceLabelledEdit(pick, "Min time (ms)", 110, 110, 90);
    FBMaxTime = PlaceLabelledEdit(pick, "Max time (ms)", 110, 150, 90);
    FBConstrainVelocity = PlaceCheckBox(pick, "Constrain velocity", 220);
    FBMinVelocity = PlaceLabelledEdit(pick, "Min velocity (m/s):", 8, 262, 90);
    FBMaxVelocity = PlaceLabelledEdit(pick, "Max velocity (m/s):", 8, 302, 90);
    PlotFBApplyBtn = PlaceButton(pick, "Apply", 110, 296);

    QFrame* lmo = PlotPanels[PanelLmo];
    ApplyLMO = PlaceCheckBox(lmo, "Apply", 26);
    LMOVelocity = PlaceLabelledEdit(lmo, "Velocity (m/s)", 8, 66, 90);
    LMOOffset = PlaceLabelledEdit(lmo, "Offset (ms)", 8, 106, 90);
    PlotLMOApplyBtn = PlaceButton(lmo, "Apply", 110, 100);

    // Only these five go into the column layout. The slot panels live inside the Filter frame and
    // are placed by SetPanelHeight's geometry, not by the layout.
    for (int panel : {PanelDisplay, PanelAgc, PanelFilter, PanelFbPick, PanelLmo})
        layout->addWidget(PlotPanels[static_cast<std::size_t>(panel)]);
    layout->addStretch(1);
    // Setting the designed heights, the slots included, also stacks the slots. With 250 each, they
    // sit at tops 160, 410 and 660, and 160 + 3 × 250 = 910 matches the Filter panel's own
    // designed height.
    for (int panel = 0; panel < PLOT_PANEL_COUNT; ++panel)
        SetPanelHeight(panel, PanelDesignedHeight(panel));
    return column;
}

void TMain::ConnectPlotControls()
{
    // These are helpers for the two common links: Enter in an edit, and a step from an up-down
    // that carries its direction.
    const auto onEnter = [this](QLineEdit* edit, void (TMain::*handler)()) {
        connect(edit, &QLineEdit::returnPressed, this, handler);
    };
    const auto onStep = [this](Gui::UpDown* upDown, void (TMain::*handler)(int)) {
        connect(upDown, &Gui::UpDown::Changing, this, handler);
    };

    // Display.
    connect(InterTrace, &QCheckBox::clicked, this, &TMain::InterTraceClick);
    connect(DisplayApplyBtn, &QPushButton::clicked, this, [this] { ApplyPlotDisplaySettings(DisplayApplyBtn); });
    // Enter in any display edit applies the whole display panel. The edit is passed as sender, so
    // only DisplayTrace or the Apply button move the cursor trace.
    for (QLineEdit* edit : {GainEdit, TracesPerCmEdit, TracesPerPageEdit, DisplayTrace, TimeEdit, SampleIntervalEdit})
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { ApplyPlotDisplaySettings(edit); });
    onStep(Gain, &TMain::GainChangingEx);
    onStep(TracePitch, &TMain::TracePitchChangingEx);
    onStep(Traces, &TMain::TracesChangingEx);
    onStep(TracePage, &TMain::TracePageChangingEx);
    onStep(Time, &TMain::TimeChangingEx);
    onStep(Sample, &TMain::SampleChangingEx);

    // AGC.
    connect(AGC, &QCheckBox::clicked, this, &TMain::AGCClick);
    onEnter(AGCGateEdit, &TMain::AGCGateEditKeyPress);
    onEnter(AGCLevelEdit, &TMain::AGCLevelEditKeyPress);
    onEnter(AGCFactorEdit, &TMain::AGCFactorEditKeyPress);
    onStep(AGCGate, &TMain::AGCGateChangingEx);
    onStep(AGCLevel, &TMain::AGCLevelChangingEx);
    onStep(AGCFactor, &TMain::AGCFactorChangingEx);

    // Filter.
    connect(FilterOn, &QCheckBox::clicked, this, &TMain::FilterOnClick);
    connect(FilterMP, &QCheckBox::clicked, this, &TMain::FilterMPClick);
    connect(FilterApplyBtn, &QPushButton::clicked, this, &TMain::FiltApplyBtnClick);
    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        // QComboBox emits activated only on a user's choice, not on setCurrentIndex, so setting a
        // combo from code does not run FilterChange.
        connect(FilterCombos[static_cast<std::size_t>(slot)], &QComboBox::activated, this,
                [this, slot] { FilterChange(slot); });
        // Every slot's Apply does the same as the general Apply: rebuild all slots and redraw.
        connect(FiltApplyBtns[static_cast<std::size_t>(slot)], &QPushButton::clicked, this, &TMain::FiltApplyBtnClick);
        for (QLineEdit* edit : FilterEdits[static_cast<std::size_t>(slot)])
            onEnter(edit, &TMain::FilterParameterKeyPress);
    }

    // FB Pick.
    connect(PlotFBPicks, &QCheckBox::clicked, this, &TMain::PlotFBPicksClick);
    connect(PlotExtPicks, &QCheckBox::clicked, this, &TMain::PlotExtPicksClick);
    connect(NoiseWinFixed, &QCheckBox::clicked, this, &TMain::NoiseWinFixedClick);
    connect(FBConstrainVelocity, &QCheckBox::clicked, this, &TMain::FBConstrainVelocityClick);
    connect(PlotFBApplyBtn, &QPushButton::clicked, this, &TMain::PlotFBApplyBtnClick);
    // Enter in any pick edit applies all pick values at once.
    for (QLineEdit* edit :
         {FBNoiseWindow, FBSignalWindow, FBMinSNRatio, FBMinTime, FBMaxTime, FBMinVelocity, FBMaxVelocity})
        onEnter(edit, &TMain::PlotFBApplyBtnClick);

    // LMO.
    connect(ApplyLMO, &QCheckBox::clicked, this, &TMain::ApplyLMOClick);
    // The checkbox, its Apply button and Enter in either edit all run the same full LMO apply.
    connect(PlotLMOApplyBtn, &QPushButton::clicked, this, &TMain::ApplyLMOClick);
    onEnter(LMOVelocity, &TMain::ApplyLMOClick);
    onEnter(LMOOffset, &TMain::ApplyLMOClick);

    // Toolbar, picture and scroll bar.
    connect(FillBtn, &QToolButton::clicked, this, &TMain::FillBtnClick);
    connect(PolarityBtn, &QToolButton::clicked, this, &TMain::PolarityBtnClick);
    connect(TimeLinesBtn, &QToolButton::clicked, this, &TMain::TimeLinesBtnClick);
    connect(ZoomExtentsBtn, &QToolButton::clicked, this, &TMain::ZoomExtentsBtnClick);
    // The picture's mouse signals are unpacked into x and y for the mouse handlers.
    connect(ImageBase, &PlotImageView::MousePressed, this,
            [this](Qt::MouseButton button, QPoint point) { ImageMouseDown(button, point.x(), point.y()); });
    connect(ImageBase, &PlotImageView::MouseMoved, this, [this](QPoint point) { ImageMouseMove(point.x(), point.y()); });
    connect(ImageBase, &PlotImageView::MouseReleased, this,
            [this](Qt::MouseButton button, QPoint point) { ImageMouseUp(button, point.x(), point.y()); });
    connect(ImageBase, &PlotImageView::Resized, this, &TMain::FollowPlotArea);
    Gui::ConnectScrollCodes(ImageScrollBar, this,
                            [this](Gui::ScrollCode code, int position) { ImageScrollBarScroll(code, position); });
    // This is an application-wide filter: every event of every object passes through this window's
    // eventFilter first.
    QCoreApplication::instance()->installEventFilter(this);

    // The colour swatches of the Setup page.
    for (ColourPanel* swatch : {FillColour, TraceColour, InternalPickColour, ExternalPickColour})
        connect(swatch, &ColourPanel::Clicked, this, [this, swatch] { SetupColourClick(swatch); });
}

// ---- Panels ----------------------------------------------------------------------------------------

int TMain::PanelDesignedHeight(int panel)
{
    // The panel must be a valid index below PLOT_PANEL_COUNT.
    return PanelDesignedHeights[static_cast<std::size_t>(panel)];
}

void TMain::SetPanelHeight(int panel, int height)
{
    // setFixedHeight sets both the minimum and the maximum, so maximumHeight reads back the height
    // set here; FilterPanelHeight and the stacking below rely on that.
    PlotPanels[static_cast<std::size_t>(panel)]->setFixedHeight(height);
    // Only a change to a filter slot needs the slots restacked.
    if (panel < PanelFilter1 || panel > PanelFilter3)
        return;
    // The filter slots stand one below the other under the Filter panel's general part.
    int top = FilterGeneralHeight;
    for (int slot = PanelFilter1; slot <= PanelFilter3; ++slot) {
        QFrame* slotPanel = PlotPanels[static_cast<std::size_t>(slot)];
        // All three slots are restacked, not just the changed one, because a change in one moves
        // those below it. Heights of 126, 250 and 150 put the tops at 160, 286 and 536.
        slotPanel->setGeometry(0, top, PanelWidth, slotPanel->maximumHeight());
        top += slotPanel->maximumHeight();
    }
}

int TMain::FilterPanelHeight() const
{
    // The fixed heights are summed, and a collapsed slot counts at header height, so the Filter
    // panel shrinks with it.
    int height = FilterGeneralPanel->maximumHeight();
    for (int slot = PanelFilter1; slot <= PanelFilter3; ++slot)
        height += PlotPanels[static_cast<std::size_t>(slot)]->maximumHeight();
    return height;
}

void TMain::PlotParmBtnClick(int tag)
{
    // The button's checked state after the click decides the height: checked restores the height
    // remembered in panelHeights_, unchecked shrinks the panel to its header.
    const bool down = PlotPanelButtons[static_cast<std::size_t>(tag)]->isChecked();
    SetPanelHeight(tag, down ? panelHeights_[static_cast<std::size_t>(tag)] : PLOT_PANEL_HEADER_HEIGHT);
    // While the Filter panel is open, it is refitted to its parts, so a slot opening or closing
    // grows or shrinks it. When tag is the Filter panel itself, this overrides the height just set
    // with the sum.
    if (PlotFilterParmsBtn->isChecked())
        SetPanelHeight(PanelFilter, FilterPanelHeight());
}

// ---- Display panel ---------------------------------------------------------------------------------

std::string TMain::FormatGainText(double gain)
{
    // The :: reaches the namespace-scope function of the same name, which this member would
    // otherwise hide.
    return ::FormatGainText(gain);
}

int TMain::VisibleTracesPerScreen() const
{
    // The count is taken on the image view's current width, whereas SetViewFromParameters takes it
    // on a third of the picture's width.
    return TracesPerScreen(parms_.TracesPerCm, ImageBase->width(), FormPixelsPerInch(ImageBase));
}

void TMain::SetViewFromParameters()
{
    ResetPlotTimeWindow();
    view_.tracesPerScreen = TracesPerScreen(parms_.TracesPerCm, pictures_.picture.width() / 3.0,
                                            FormPixelsPerInch(ImageBase));
    // The window starts one position before the first trace and reaches tracesPerScreen.
    view_.firstPosition = -1.0;
    view_.lastPosition = view_.tracesPerScreen;
    // Both steps are kept at 1 or more, even when a count is zero or negative.
    ImageScrollBar->setSingleStep(std::max(1, view_.tracesPerScreen));
    ImageScrollBar->setPageStep(std::max(1, parms_.TracesPerPage));
}

void TMain::CentreOnPitch()
{
    // Recentres on the count that fits the view now, and makes one scroll bar step move a whole
    // screen.
    CentreWindow(view_, VisibleTracesPerScreen());
    ImageScrollBar->setSingleStep(std::max(1, view_.tracesPerScreen));
}

void TMain::InterTraceClick()
{
    // While the controls are refreshed, the other display edits may still show another project.
    if (loading_ || refreshingControls_ > 0)
        return;
    ApplyPlotDisplaySettings(InterTrace);
}

void TMain::ApplyPlotDisplaySettings(const QObject* sender)
{
    parms_.Gain = EditNumber(GainEdit);
    // Each clamped value is written back, so the edit shows what was applied; traces per cm are
    // shown with one decimal.
    parms_.TracesPerCm = ClampTracesPerCm(EditNumber(TracesPerCmEdit));
    TracesPerCmEdit->setText(Pattern("0.0", parms_.TracesPerCm));
    // The pitch must be settled before recentring, because CentreOnPitch counts traces from
    // parms_.TracesPerCm.
    CentreOnPitch();

    parms_.TracesPerPage = ClampTracesPerPage(EditInteger(TracesPerPageEdit));
    ImageScrollBar->setPageStep(parms_.TracesPerPage);

    // The plotted length is clamped against the used record length, and the clamped value becomes
    // the end of the time axis.
    parms_.RecLenPlot = ClampRecLenPlot(EditInteger(TimeEdit), parms_.RecLenUsed);
    TimeEdit->setText(QString::number(parms_.RecLenPlot));
    view_.endTime = parms_.RecLenPlot;

    const double previous = view_.displaySampleInterval;
    view_.displaySampleInterval = EditNumber(SampleIntervalEdit);
    if (view_.displaySampleInterval != std::trunc(previous))
        SnapDisplayInterval();

    parms_.InterTrace = InterTrace->isChecked();
    // Only the trace edit or the Apply button move the cursor; cursorTrace_ takes
    // TypedTraceNumber's result less one.
    if (sender == DisplayTrace || sender == DisplayApplyBtn)
        cursorTrace_ = TypedTraceNumber(DisplayTrace->text().toStdString()) - 1;
    ApplyCentreTrace();
}

void TMain::SnapDisplayInterval()
{
    const double dt = reader_->sampleIntervalMs;
    // Writing the test as !(dt > 0.0) also turns away NaN, which a plain dt <= 0.0 test would let
    // through.
    if (!(dt > 0.0))
        return;
    view_.displaySampleInterval = ::SnapDisplayInterval(view_.displaySampleInterval, dt);
    SampleIntervalEdit->setText(QString::fromStdString(Utils::FloatToText(view_.displaySampleInterval)));
}

void TMain::GainChangingEx(int direction)
{
    parms_.Gain = StepGain(parms_.Gain, direction);
    GainEdit->setText(QString::fromStdString(FormatGainText(parms_.Gain)));
    RedrawPlot();
}

void TMain::TracePitchChangingEx(int direction)
{
    parms_.TracesPerCm = StepTracesPerCm(parms_.TracesPerCm, direction);
    // Unlike the Apply path, a step redraws at once, and the page step is refreshed from the
    // clamped traces per page.
    TracesPerCmEdit->setText(Pattern("0.0", parms_.TracesPerCm));
    CentreOnPitch();
    ImageScrollBar->setPageStep(ClampTracesPerPage(parms_.TracesPerPage));
    RedrawPlot();
}

void TMain::TracesChangingEx(int direction)
{
    parms_.TracesPerPage = StepTracesPerPage(parms_.TracesPerPage, direction);
    // Only the stored count and its edit change here; there is no redraw and no new page step.
    TracesPerPageEdit->setText(QString::number(parms_.TracesPerPage));
}

void TMain::TracePageChangingEx(int direction)
{
    // The page size comes from the edit's text rather than parms_, so a typed but unapplied count
    // is used; the file's trace count is passed in to bound the move.
    StepTracePage(view_, EditInteger(TracesPerPageEdit), reader_->traceCount, direction);
    RedrawPlot();
}

void TMain::TimeChangingEx(int direction)
{
    // The stepped end is given the used record length, and parms_ keeps it truncated to a whole
    // number.
    view_.endTime = StepTimeSpan(view_.startTime, view_.endTime, direction, parms_.RecLenUsed);
    parms_.RecLenPlot = static_cast<std::int32_t>(view_.endTime);
    TimeEdit->setText(QString::number(parms_.RecLenPlot));
    RedrawPlot();
}

void TMain::SampleChangingEx(int direction)
{
    const double dt = reader_->sampleIntervalMs;
    if (!(dt > 0.0))
        return;
    // The step gives a raw interval, which SnapDisplayInterval then fits to the file's interval
    // and writes into the edit.
    view_.displaySampleInterval = StepDisplayInterval(view_.displaySampleInterval, dt, direction);
    SnapDisplayInterval();
    RedrawPlot();
}

// ---- AGC panel -------------------------------------------------------------------------------------

void TMain::AGCClick()
{
    parms_.Agc = AGC->isChecked();
    RedrawPlot();
}

void TMain::AGCGateEditKeyPress()
{
    // Each AGC edit is applied by Enter alone and redraws; the gate is read as an integer, the
    // level and factor as decimals.
    parms_.AgcGate = EditInteger(AGCGateEdit);
    RedrawPlot();
}

void TMain::AGCLevelEditKeyPress()
{
    parms_.AgcLevel = EditNumber(AGCLevelEdit);
    RedrawPlot();
}

void TMain::AGCFactorEditKeyPress()
{
    parms_.AgcFactor = EditNumber(AGCFactorEdit);
    RedrawPlot();
}

void TMain::AGCGateChangingEx(int direction)
{
    // The gate step is given the used record length.
    parms_.AgcGate = StepAgcGate(parms_.AgcGate, direction, parms_.RecLenUsed);
    AGCGateEdit->setText(QString::number(parms_.AgcGate));
    RedrawPlot();
}

void TMain::AGCLevelChangingEx(int direction)
{
    parms_.AgcLevel = StepAgcScale(parms_.AgcLevel, direction);
    // Level and factor share one step rule and are shown with three decimals.
    AGCLevelEdit->setText(Pattern("0.000", parms_.AgcLevel));
    RedrawPlot();
}

void TMain::AGCFactorChangingEx(int direction)
{
    parms_.AgcFactor = StepAgcScale(parms_.AgcFactor, direction);
    AGCFactorEdit->setText(Pattern("0.000", parms_.AgcFactor));
    RedrawPlot();
}

// ---- Filter panels ---------------------------------------------------------------------------------

std::array<filter_slot_input_struct, FILTER_SLOTS> TMain::FilterSlotInputs() const
{
    std::array<filter_slot_input_struct, FILTER_SLOTS> inputs{};
    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        filter_slot_input_struct& input = inputs[static_cast<std::size_t>(slot)];
        // currentIndex is -1 for an empty combo, and max turns that into item 0.
        input.item = std::max(0, FilterCombos[static_cast<std::size_t>(slot)]->currentIndex());
        // Every row is read, hidden ones included, with whatever text their edits hold.
        for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row)
            input.parameters[static_cast<std::size_t>(row)] =
                EditNumber(FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)]);
    }
    return inputs;
}

void TMain::RebuildFilters()
{
    // The block is rebuilt from the widgets each time, so the combo items, the edits, the length
    // and the minimum phasing box are all read together.
    RebuildFilterBlock(parms_.FilterParms, FilterSlotInputs(), EditNumber(FilterLength), FilterMP->isChecked());
}

void TMain::FilterChange(int slot)
{
    const int item = std::max(0, FilterCombos[static_cast<std::size_t>(slot)]->currentIndex());
    // The combo index picks the filter description, and its captions decide which rows are shown.
    const filter_struct& description = filters_[static_cast<std::size_t>(item)];
    int shown = 0;
    for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row) {
        const std::string& caption = description.captions[static_cast<std::size_t>(row)];
        QLabel* label = FilterLabels[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)];
        QLineEdit* edit = FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)];
        label->setText(QString::fromStdString(caption));
        // An empty caption hides its row, and the shown rows close up so no gap is left.
        const bool visible = !caption.empty();
        label->setVisible(visible);
        edit->setVisible(visible);
        if (!visible)
            continue;
        // shown counts only visible rows, so the third visible row sits at 68 + 24 × 2 = 116.
        const int top = FilterRowTop + FilterRowStep * shown++;
        label->move(label->x(), top);
        edit->move(edit->x(), top);
    }
    const int panel = PanelFilter1 + slot;
    // The new height is remembered, so collapsing and reopening the slot restores it: two visible
    // rows give 68 + 48 + 10 = 126.
    panelHeights_[static_cast<std::size_t>(panel)] = FilterRowTop + FilterRowStep * shown + FilterRowsBottom;
    SetPanelHeight(panel, panelHeights_[static_cast<std::size_t>(panel)]);
    // The Filter panel is refitted after the slot, because its height is the sum of its parts.
    SetPanelHeight(PanelFilter, FilterPanelHeight());
    // Changing a slot's kind rebuilds the filter block but does not redraw; Apply or Enter does
    // that.
    RebuildFilters();
}

void TMain::FiltApplyBtnClick()
{
    RebuildFilters();
    RedrawPlot();
}

void TMain::FilterParameterKeyPress()
{
    // Enter in any slot edit does the same as Apply.
    FiltApplyBtnClick();
}

void TMain::FilterOnClick()
{
    // The on flag is stored before the rebuild and redraw.
    parms_.FilterOn = FilterOn->isChecked();
    FiltApplyBtnClick();
}

void TMain::FilterMPClick()
{
    // The flag is stored straight into the filter block as 1 or 0, and the next rebuild reads it
    // again from the box.
    parms_.FilterParms.FilterMP = FilterMP->isChecked() ? 1 : 0;
    RedrawPlot();
}

// ---- FB Pick and LMO panels ------------------------------------------------------------------------

void TMain::PlotFBPicksClick()
{
    showComputedPicks_ = PlotFBPicks->isChecked();
    RedrawPlot();
}

void TMain::PlotExtPicksClick()
{
    showImportedPicks_ = PlotExtPicks->isChecked();
    RedrawPlot();
}

void TMain::NoiseWinFixedClick()
{
    parms_.NoiseWinFixed = NoiseWinFixed->isChecked();
    // The noise window edit is usable only while the window is fixed, and the picture is redrawn
    // only when computed picks are shown.
    FBNoiseWindow->setEnabled(parms_.NoiseWinFixed);
    if (PlotFBPicks->isChecked())
        RedrawPlot();
}

void TMain::FBConstrainVelocityClick()
{
    parms_.FbConstrainVelocity = FBConstrainVelocity->isChecked();
    // Both velocity edits are usable only while velocity is constrained.
    FBMinVelocity->setEnabled(parms_.FbConstrainVelocity);
    FBMaxVelocity->setEnabled(parms_.FbConstrainVelocity);
    RedrawPlot();
}

void TMain::PlotFBApplyBtnClick()
{
    // All pick values are read together, but only the two velocities are clamped and written back
    // to their edits.
    parms_.FbNoiseWin = EditInteger(FBNoiseWindow);
    parms_.FbSignalWin = EditInteger(FBSignalWindow);
    parms_.FbMinTime = EditInteger(FBMinTime);
    parms_.FbMaxTime = EditInteger(FBMaxTime);
    parms_.FbMinSnRatio = EditNumber(FBMinSNRatio);
    parms_.FbMinVelocity = ClampMinVelocity(EditInteger(FBMinVelocity));
    parms_.FbMaxVelocity = ClampMaxVelocity(EditInteger(FBMaxVelocity));
    FBMinVelocity->setText(QString::number(parms_.FbMinVelocity));
    FBMaxVelocity->setText(QString::number(parms_.FbMaxVelocity));
    RedrawPlot();
}

void TMain::ApplyLMOClick()
{
    const double velocity = EditNumber(LMOVelocity);
    // A rejected velocity that equals the stored one is left as it is, without a warning.
    if (AcceptLmoVelocity(velocity)) {
        parms_.NmoVelocity = velocity;
    } else if (velocity != parms_.NmoVelocity) {
        // A velocity of 0 or below would divide by nothing: the stored one stays.
        ShowWarning(LMO_VELOCITY_MESSAGE, 0);
        LMOVelocity->setText(Pattern("0", parms_.NmoVelocity));
    }
    // The offset and the on flag are applied whatever happened to the velocity.
    parms_.NmoOffset = EditInteger(LMOOffset);
    showLmo_ = ApplyLMO->isChecked();
    RedrawPlot();
}

// ---- Toolbar and colours ---------------------------------------------------------------------------

void TMain::FillBtnClick()
{
    parms_.WiggleFill = FillBtn->isChecked();
    RedrawPlot();
}

void TMain::PolarityBtnClick()
{
    // Checked reverses the polarity to -1; unchecked gives 1.
    parms_.Polarity = PolarityBtn->isChecked() ? -1 : 1;
    RedrawPlot();
}

void TMain::TimeLinesBtnClick()
{
    parms_.TimeLines = TimeLinesBtn->isChecked();
    RedrawPlot();
}

void TMain::SetupColourClick(ColourPanel* swatch)
{
    // The working colour starts at the swatch's own, and the swatch changes only when ChooseColour
    // returns true.
    std::uint32_t colour = swatch->Colour();
    if (Gui::ChooseColour(this, colour))
        swatch->SetColour(colour);
    // All four colours are read again and the plot is redrawn even when the choice was cancelled.
    parms_.TraceColour = TraceColour->Colour();
    parms_.FillColour = FillColour->Colour();
    parms_.InternalPickColour = InternalPickColour->Colour();
    parms_.ExternalPickColour = ExternalPickColour->Colour();
    RedrawPlot();
}
