// The Plot page: the toolbar, the picture area and the collapsible parameter panels.
#include "workbench/MainForm.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Numbertext.h"
#include "segy/Segyreader.h"
#include "workbench/Mainformcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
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

constexpr int PanelWidth = 210;
constexpr int FilterGeneralHeight = 160;
constexpr int FilterRowTop = 68;
constexpr int FilterRowStep = 24;
constexpr int FilterRowsBottom = 10;

// The designed heights of the panels, in panel order.
constexpr std::array<int, PLOT_PANEL_COUNT> PanelDesignedHeights = {248, 134, 910, 250, 250, 250, 355, 151};

const char* const PanelCaptions[PLOT_PANEL_COUNT] = {"Display",  "AGC",      "Filter",  "Filter 1",
                                                     "Filter 2", "Filter 3", "FB Pick", "LMO"};

QCheckBox* PlaceCheckBox(QWidget* panel, const char* caption, int top)
{
    auto* box = new QCheckBox(caption, panel);
    box->setGeometry(8, top, PanelWidth - 16, 20);
    return box;
}

QPushButton* PlaceButton(QWidget* panel, const char* caption, int left, int top)
{
    auto* button = new QPushButton(caption, panel);
    button->setGeometry(left, top, 80, 24);
    return button;
}

QToolButton* MakeToolButton(const char* caption)
{
    auto* button = new QToolButton;
    button->setText(caption);
    button->setCheckable(true);
    return button;
}

double EditNumber(const QLineEdit* edit)
{
    return Utils::LeadingNumber(edit->text().toStdString());
}

std::int32_t EditInteger(const QLineEdit* edit)
{
    return Utils::LeadingInteger(edit->text().toStdString());
}

} // namespace

void TMain::BuildPlotPage()
{
    PlotSheet = AddPage("Plot");
    auto* page = new QHBoxLayout(PlotSheet);

    PlotParmsScrollBox = new QScrollArea(PlotSheet);
    PlotParmsScrollBox->setWidget(BuildPlotParameterPanels());
    PlotParmsScrollBox->setWidgetResizable(true);
    PlotParmsScrollBox->setFixedWidth(PanelWidth + 24);
    page->addWidget(PlotParmsScrollBox);

    auto* plot = new QVBoxLayout;
    auto* toolbar = new QHBoxLayout;
    FillBtn = MakeToolButton("Fill");
    PolarityBtn = MakeToolButton("Polarity");
    TimeLinesBtn = MakeToolButton("Time lines");
    TraceInfoBtn = MakeToolButton("Attributes");
    for (QToolButton* button : {FillBtn, PolarityBtn, TimeLinesBtn, TraceInfoBtn})
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    plot->addLayout(toolbar);

    AnnotationPanel = new QWidget(PlotSheet);
    AnnotationPanel->setMinimumHeight(8);
    for (int row = 0; row < ANNOTATION_LABEL_COUNT; ++row) {
        auto* label = new QLabel(" ", AnnotationPanel);
        label->setAlignment(Qt::AlignRight);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::green);
        label->setPalette(palette);
        label->adjustSize();
        label->move(34, 2 + 14 * row);
        label->show();
        annotationLabels_[static_cast<std::size_t>(row)] = label;
    }
    plot->addWidget(AnnotationPanel);

    ImageBase = new QWidget(PlotSheet);
    ImageBase->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    plot->addWidget(ImageBase, 1);
    ImageScrollBar = new QScrollBar(Qt::Horizontal, PlotSheet);
    ScrollBarText = new QLabel(ImageScrollBar);
    plot->addWidget(ImageScrollBar);
    page->addLayout(plot, 1);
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
        auto* frame = new QFrame(slotPanel ? PlotPanels[PanelFilter] : nullptr);
        frame->setFrameShape(QFrame::StyledPanel);
        QWidget* header = frame;
        if (panel == PanelFilter) {
            FilterGeneralPanel = new QFrame(frame);
            FilterGeneralPanel->setFixedHeight(FilterGeneralHeight);
            FilterGeneralPanel->setGeometry(0, 0, PanelWidth, FilterGeneralHeight);
            header = FilterGeneralPanel;
        }
        auto* button = new QToolButton(header);
        button->setText(PanelCaptions[panel]);
        button->setCheckable(true);
        button->setChecked(true);
        button->setGeometry(0, 0, PanelWidth, PLOT_PANEL_HEADER_HEIGHT);
        PlotPanels[static_cast<std::size_t>(panel)] = frame;
        PlotPanelButtons[static_cast<std::size_t>(panel)] = button;
        connect(button, &QToolButton::clicked, this, [this, panel] {
            // The header buttons form one group in which at most one is down.
            if (PlotPanelButtons[static_cast<std::size_t>(panel)]->isChecked())
                for (QToolButton* other : PlotPanelButtons)
                    if (other != PlotPanelButtons[static_cast<std::size_t>(panel)])
                        other->setChecked(false);
            PlotParmBtnClick(panel);
        });
    }
    PlotFilterParmsBtn = PlotPanelButtons[PanelFilter];

    QFrame* display = PlotPanels[PanelDisplay];
    GainEdit = PlaceLabelledEdit(display, "Gain", 8, 44, 90);
    GainEdit->setToolTip("Global gain");
    TracesPerCmEdit = PlaceLabelledEdit(display, "Trc/cm", 8, 84, 90);
    TracesPerPageEdit = PlaceLabelledEdit(display, "Trc/page", 8, 124, 90);
    TimeEdit = PlaceLabelledEdit(display, "Time", 110, 44, 90);
    SampleIntervalEdit = PlaceLabelledEdit(display, "Sample", 110, 84, 90);
    SampleIntervalEdit->setToolTip("Sample interval");
    DisplayTrace = PlaceLabelledEdit(display, "Go to Trace", 110, 124, 90);
    DisplayTrace->setToolTip("Centre trace");
    InterTrace = PlaceCheckBox(display, "Inter Trace", 160);
    DisplayApplyBtn = PlaceButton(display, "Apply", 8, 196);

    QFrame* agc = PlotPanels[PanelAgc];
    AGC = PlaceCheckBox(agc, "Apply", 26);
    AGCGateEdit = PlaceLabelledEdit(agc, "Gate", 8, 66, 90);
    AGCLevelEdit = PlaceLabelledEdit(agc, "Level", 8, 106, 90);
    AGCFactorEdit = PlaceLabelledEdit(agc, "Factor", 110, 106, 90);

    FilterOn = PlaceCheckBox(FilterGeneralPanel, "Apply", 26);
    FilterLength = PlaceLabelledEdit(FilterGeneralPanel, "Length (sec)", 8, 66, 90);
    FilterMP = PlaceCheckBox(FilterGeneralPanel, "Minimum phasing", 96);
    FilterApplyBtn = PlaceButton(FilterGeneralPanel, "Apply", 8, 124);
    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        QFrame* slotPanel = PlotPanels[static_cast<std::size_t>(PanelFilter1 + slot)];
        auto* combo = new QComboBox(slotPanel);
        for (const filter_kind_struct& kind : FILTER_KINDS)
            combo->addItem(kind.text);
        combo->setGeometry(8, 28, PanelWidth - 16, 24);
        FilterCombos[static_cast<std::size_t>(slot)] = combo;
        for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row) {
            auto* label = new QLabel(slotPanel);
            label->setGeometry(8, FilterRowTop + FilterRowStep * row, 100, 21);
            auto* edit = new QLineEdit(slotPanel);
            edit->setGeometry(110, FilterRowTop + FilterRowStep * row, 90, 21);
            label->setBuddy(edit);
            FilterLabels[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)] = label;
            FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)] = edit;
        }
        connect(combo, &QComboBox::activated, this, [this, slot] { FilterChange(slot); });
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

    QFrame* lmo = PlotPanels[PanelLmo];
    ApplyLMO = PlaceCheckBox(lmo, "Apply", 26);
    LMOVelocity = PlaceLabelledEdit(lmo, "Velocity (m/s)", 8, 66, 90);
    LMOOffset = PlaceLabelledEdit(lmo, "Offset (ms)", 8, 106, 90);

    for (int panel : {PanelDisplay, PanelAgc, PanelFilter, PanelFbPick, PanelLmo})
        layout->addWidget(PlotPanels[static_cast<std::size_t>(panel)]);
    layout->addStretch(1);
    for (int panel = 0; panel < PLOT_PANEL_COUNT; ++panel)
        SetPanelHeight(panel, PanelDesignedHeight(panel));

    connect(InterTrace, &QCheckBox::clicked, this, &TMain::InterTraceClick);
    connect(DisplayApplyBtn, &QPushButton::clicked, this, [this] { ApplyPlotDisplaySettings(DisplayApplyBtn); });
    connect(AGC, &QCheckBox::clicked, this, &TMain::AGCClick);
    connect(FilterOn, &QCheckBox::clicked, this, &TMain::FilterOnClick);
    connect(FilterMP, &QCheckBox::clicked, this, &TMain::FilterMPClick);
    connect(FilterApplyBtn, &QPushButton::clicked, this, &TMain::FiltApplyBtnClick);
    connect(NoiseWinFixed, &QCheckBox::clicked, this, &TMain::NoiseWinFixedClick);
    connect(FBConstrainVelocity, &QCheckBox::clicked, this, &TMain::FBConstrainVelocityClick);
    return column;
}

// ---- Panels ----------------------------------------------------------------------------------------

int TMain::PanelDesignedHeight(int panel)
{
    return PanelDesignedHeights[static_cast<std::size_t>(panel)];
}

void TMain::SetPanelHeight(int panel, int height)
{
    PlotPanels[static_cast<std::size_t>(panel)]->setFixedHeight(height);
    if (panel < PanelFilter1 || panel > PanelFilter3)
        return;
    // The filter slots stand one below the other under the Filter panel's general part.
    int top = FilterGeneralHeight;
    for (int slot = PanelFilter1; slot <= PanelFilter3; ++slot) {
        QFrame* slotPanel = PlotPanels[static_cast<std::size_t>(slot)];
        slotPanel->setGeometry(0, top, PanelWidth, slotPanel->maximumHeight());
        top += slotPanel->maximumHeight();
    }
}

int TMain::FilterPanelHeight() const
{
    int height = FilterGeneralPanel->maximumHeight();
    for (int slot = PanelFilter1; slot <= PanelFilter3; ++slot)
        height += PlotPanels[static_cast<std::size_t>(slot)]->maximumHeight();
    return height;
}

void TMain::PlotParmBtnClick(int tag)
{
    const bool down = PlotPanelButtons[static_cast<std::size_t>(tag)]->isChecked();
    SetPanelHeight(tag, down ? panelHeights_[static_cast<std::size_t>(tag)] : PLOT_PANEL_HEADER_HEIGHT);
    if (PlotFilterParmsBtn->isChecked())
        SetPanelHeight(PanelFilter, FilterPanelHeight());
}

// ---- Display panel ---------------------------------------------------------------------------------

std::string TMain::FormatGainText(double gain)
{
    return Utils::FormatFloat(gain >= 0.0001 ? "0.0###" : "0.0###E+0##", gain);
}

int TMain::TracesPerScreen() const
{
    const int pixelsPerInch = std::max(1, FormPixelsPerInch(ImageBase));
    return static_cast<int>(std::trunc(parms_.TracesPerCm * ImageBase->width() * 2.54 / pixelsPerInch));
}

void TMain::SetViewFromParameters()
{
    const bool plotWindow = parms_.RecLenPlot > 10 && parms_.RecLenPlot <= parms_.RecLenUsed;
    view_.startTime = 0.0;
    view_.endTime = plotWindow ? parms_.RecLenPlot : parms_.RecLenUsed;
    view_.tracesPerScreen = TracesPerScreen();
    view_.firstPosition = -1.0;
    view_.lastPosition = view_.tracesPerScreen;
    ImageScrollBar->setSingleStep(std::max(0, view_.tracesPerScreen));
    ImageScrollBar->setPageStep(std::max(0, parms_.TracesPerPage));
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
    parms_.TracesPerCm = std::clamp(EditNumber(TracesPerCmEdit), 0.5, 100.0);
    TracesPerCmEdit->setText(QString::fromStdString(Utils::FormatFloat("0.0", parms_.TracesPerCm)));

    const int centre = static_cast<int>(std::trunc((view_.firstPosition + view_.lastPosition) / 2));
    view_.tracesPerScreen = TracesPerScreen();
    view_.lastPosition = centre + view_.tracesPerScreen / 2;
    view_.firstPosition = centre - view_.tracesPerScreen / 2;
    ImageScrollBar->setSingleStep(std::max(0, view_.tracesPerScreen));

    parms_.TracesPerPage = std::clamp(EditInteger(TracesPerPageEdit), 1, 4000);
    ImageScrollBar->setPageStep(parms_.TracesPerPage);

    // A record length of 0 means the whole record: only the floor applies then.
    std::int32_t time = EditInteger(TimeEdit);
    if (parms_.RecLenUsed > 0)
        time = std::min(time, parms_.RecLenUsed);
    parms_.RecLenPlot = std::max(time, 10);
    TimeEdit->setText(QString::number(parms_.RecLenPlot));
    view_.endTime = parms_.RecLenPlot;

    const double previous = view_.displaySampleInterval;
    view_.displaySampleInterval = EditNumber(SampleIntervalEdit);
    if (view_.displaySampleInterval != std::trunc(previous))
        SnapDisplayInterval();

    parms_.InterTrace = InterTrace->isChecked();
    if (sender == DisplayTrace || sender == DisplayApplyBtn)
        view_.cursorTrace = EditInteger(DisplayTrace) - 1;
    ApplyCentreTrace();
}

void TMain::SnapDisplayInterval()
{
    const double dt = reader_->sampleIntervalMs;
    if (!(dt > 0.0))
        return;
    const double interval = std::max(view_.displaySampleInterval, dt);
    // A small allowance keeps 0.6 on 0.2 ms data at 0.6 despite binary rounding.
    view_.displaySampleInterval = std::trunc(interval / dt + 1e-9) * dt;
    SampleIntervalEdit->setText(QString::fromStdString(Utils::FloatToText(view_.displaySampleInterval)));
}

void TMain::ApplyCentreTrace()
{
    // The plot is not drawn yet.
}

bool TMain::RedrawPlot()
{
    // The plot is not drawn yet.
    return false;
}

void TMain::LayoutPlotImages()
{
    // The plot is not drawn yet.
}

void TMain::FillTraceInfoRows()
{
    // The program has no trace attribute window yet.
}

// ---- AGC, Filter, FB Pick --------------------------------------------------------------------------

void TMain::AGCClick()
{
    parms_.Agc = AGC->isChecked();
    RedrawPlot();
}

std::array<filter_slot_input_struct, FILTER_SLOTS> TMain::FilterSlotInputs() const
{
    std::array<filter_slot_input_struct, FILTER_SLOTS> inputs{};
    for (int slot = 0; slot < FILTER_SLOTS; ++slot) {
        filter_slot_input_struct& input = inputs[static_cast<std::size_t>(slot)];
        input.item = std::max(0, FilterCombos[static_cast<std::size_t>(slot)]->currentIndex());
        for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row)
            input.parameters[static_cast<std::size_t>(row)] =
                EditNumber(FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)]);
    }
    return inputs;
}

void TMain::RebuildFilters()
{
    RebuildFilterBlock(parms_.FilterParms, FilterSlotInputs(), EditNumber(FilterLength), FilterMP->isChecked());
}

void TMain::FilterChange(int slot)
{
    const int item = std::max(0, FilterCombos[static_cast<std::size_t>(slot)]->currentIndex());
    const filter_struct& description = filters_[static_cast<std::size_t>(item)];
    int shown = 0;
    for (int row = 0; row < FILTER_SLOT_PARAMETERS; ++row) {
        const std::string& caption = description.captions[static_cast<std::size_t>(row)];
        QLabel* label = FilterLabels[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)];
        QLineEdit* edit = FilterEdits[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)];
        label->setText(QString::fromStdString(caption));
        const bool visible = !caption.empty();
        label->setVisible(visible);
        edit->setVisible(visible);
        if (!visible)
            continue;
        const int top = FilterRowTop + FilterRowStep * shown++;
        label->move(label->x(), top);
        edit->move(edit->x(), top);
    }
    const int panel = PanelFilter1 + slot;
    panelHeights_[static_cast<std::size_t>(panel)] = FilterRowTop + FilterRowStep * shown + FilterRowsBottom;
    SetPanelHeight(panel, panelHeights_[static_cast<std::size_t>(panel)]);
    SetPanelHeight(PanelFilter, FilterPanelHeight());
    RebuildFilters();
}

void TMain::FiltApplyBtnClick()
{
    RebuildFilters();
    RedrawPlot();
}

void TMain::FilterOnClick()
{
    parms_.FilterOn = FilterOn->isChecked();
    FiltApplyBtnClick();
}

void TMain::FilterMPClick()
{
    parms_.FilterParms.FilterMP = FilterMP->isChecked() ? 1 : 0;
    RedrawPlot();
}

void TMain::NoiseWinFixedClick()
{
    parms_.NoiseWinFixed = NoiseWinFixed->isChecked();
    FBNoiseWindow->setEnabled(parms_.NoiseWinFixed);
    if (PlotFBPicks->isChecked())
        RedrawPlot();
}

void TMain::FBConstrainVelocityClick()
{
    parms_.FbConstrainVelocity = FBConstrainVelocity->isChecked();
    FBMinVelocity->setEnabled(parms_.FbConstrainVelocity);
    FBMaxVelocity->setEnabled(parms_.FbConstrainVelocity);
    RedrawPlot();
}
