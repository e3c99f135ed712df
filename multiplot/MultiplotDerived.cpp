// The Multiplot window's derived-series buttons with the polynomial order, X=Time, Plot Points and
// Plot Nominal, the popup's Reset, the colour menu and the palette files.
#include "multiplot/Multiplot.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/gui/Updown.h"
#include "framework/utils/Applicationutils.h"
#include "framework/utils/Hooks.h"
#include "multiplot/Multiplotseries.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// The range the order spinner can step through; DPolyOrderUpDownChangingEx ignores any step
// outside it.
constexpr std::int32_t MIN_POLY_ORDER = 1;
constexpr std::int32_t MAX_POLY_ORDER = 25;

// The palette open or save dialog, starting in the program's folder.
void PreparePaletteDialog(QFileDialog& dialog, bool save)
{
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(Gui::ToQtNameFilters(save ? "Palette files (.pal)|*.pal" : "Palette files (*.pal)|*.pal"));
    // A save name typed without an extension gets .pal appended.
    dialog.setDefaultSuffix("pal");
    // The same folder is passed for both folder arguments.
    const std::string folder = ApplicationFolder();
    if (save)
        PrepareSaveDialog(dialog, folder, folder);
    else
        PrepareOpenDialog(dialog, folder, folder);
}

// The file chosen in the dialog, or "" when it was cancelled.
std::string ChosenFile(QFileDialog& dialog)
{
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    // Only the first chosen file is used; a cancelled dialog or an empty list gives "", which the
    // callers treat as no file.
    return answer.accepted && !answer.files.isEmpty() ? answer.files.front().toStdString() : std::string();
}

} // namespace

void TMultiplot::ConnectDerivedControls()
{
    connect(shot_TimeBtn_, &QToolButton::clicked, this, &TMultiplot::Shot_TimeBtnClick);
    // The four buttons share ROCDeltaBtnClick, and each lambda captures its own button so the
    // handler knows which one was clicked.
    for (QToolButton* button : {deltaBtn_, rocBtn_, accBtn_, polyDeltaBtn_})
        connect(button, &QToolButton::clicked, this, [this, button] { ROCDeltaBtnClick(button); });
    connect(dPolyOrderUpDown_, &Gui::UpDown::Changing, this, &TMultiplot::DPolyOrderUpDownChangingEx);
    connect(dPolyOrderUpDown_, &Gui::UpDown::Released, this, &TMultiplot::DPolyOrderUpDownMouseUp);
    connect(plotPointsBtn_, &QToolButton::clicked, this, &TMultiplot::RedrawVisibleRows);
    connect(nominalBtn_, &QToolButton::clicked, this, &TMultiplot::RedrawVisibleRows);
    connect(findChild<QToolButton*>("DeltaABBtn"), &QToolButton::clicked, this, &TMultiplot::DeltaABBtnClick);
    connect(findChild<QToolButton*>("OverlayBtn"), &QToolButton::clicked, this, &TMultiplot::OverlayBtnClick);
    connect(findChild<QAction*>("EditPopupMenuReset"), &QAction::triggered, this, &TMultiplot::EditPopupMenuResetClick);
    // Each colour menu item carries its tag in its data, and that tag is passed to
    // ViewColourClick.
    connect(colourMenu_, &QMenu::triggered, this, [this](QAction* item) { ViewColourClick(item->data().toInt()); });
    connect(findChild<QAction*>("MainMenuOptionsLoadPalette"), &QAction::triggered, this,
            &TMultiplot::MainMenuOptionsLoadPaletteClick);
    connect(findChild<QAction*>("MainMenuOptionsSavePalette"), &QAction::triggered, this,
            &TMultiplot::MainMenuOptionsSavePaletteClick);
}

// Asks Panel for plotsPerScreen_ plots starting at firstVisiblePlot_; with 4 per screen and first
// 8, that is plots 8 to 11. Plots for which Panel returns null are skipped, so the result can be
// shorter.
std::vector<SinglePlot*> TMultiplot::VisiblePanels() const
{
    std::vector<SinglePlot*> panels;
    for (std::int32_t k = 0; k < plotsPerScreen_; ++k) {
        if (SinglePlot* panel = Panel(firstVisiblePlot_ + k))
            panels.push_back(panel);
    }
    return panels;
}

// At most one error box is shown, however many panels have a singular fit.
void TMultiplot::ReportSingularFit(const std::vector<SinglePlot*>& panels)
{
    for (const SinglePlot* panel : panels) {
        if (panel->SingularFit()) {
            ShowError("Singular matrix", 0);
            return;
        }
    }
}

// ---- Tool bar ----------------------------------------------------------------------------------

void TMultiplot::Shot_TimeBtnClick()
{
    TWaitCursor wait;
    // When the button is checked, X shows seconds; when it is unchecked, X shows shot points, and
    // the label follows.
    xShowsShotPoints_ = !shot_TimeBtn_->isChecked();
    xLabel_->setText(xShowsShotPoints_ ? "SP:" : "Secs:");
    RedrawVisibleRows();
}

void TMultiplot::ROCDeltaBtnClick(QToolButton* sender)
{
    // The four buttons are one group with at most one button down.
    if (sender->isChecked()) {
        // Checking one button unchecks the other three; unchecking the sender leaves all four up.
        for (QToolButton* button : {deltaBtn_, rocBtn_, accBtn_, polyDeltaBtn_}) {
            if (button != sender)
                button->setChecked(false);
        }
    }
    // A new spinner order takes effect only here; moving the spinner on its own changes only
    // polyOrderPosition_.
    if (sender == polyDeltaBtn_ && polyDeltaBtn_->isChecked())
        polyOrder_ = polyOrderPosition_;
    const std::vector<SinglePlot*> panels = VisiblePanels();
    {
        TWaitCursor wait;
        const roc_delta_flags_struct flags = CurrentTransformFlags();
        // The y zoom state is saved first because SetZoomed(..., false) clears it, which makes the
        // draw use the scale mode's y range.
        std::vector<bool> yZoomed;
        for (SinglePlot* panel : panels) {
            yZoomed.push_back(panel->YZoomed());
            panel->SetFlags(flags);
            panel->ApplyTransform(true);
            panel->SetZoomed(panel->XZoomed(), false);
            panel->ComputeAllSeriesStats();
        }
        // Drawn in the y range of its scale mode, a derived series keeps that range as its zoom.
        for (std::size_t k = 0; k < panels.size(); ++k) {
            DrawRow(panels[k]->PlotIndex());
            // yZoomed[k] belongs to panels[k], because both loops walk the same vector in the same
            // order.
            panels[k]->SetZoomed(panels[k]->XZoomed(), yZoomed[k]);
        }
    }
    ReportSingularFit(panels);
}

void TMultiplot::DPolyOrderUpDownChangingEx(int direction)
{
    // For example, an order of 25 stepped by +1 gives 26, which is rejected, so the order stays
    // 25.
    const std::int32_t position = polyOrderPosition_ + direction;
    if (position < MIN_POLY_ORDER || position > MAX_POLY_ORDER)
        return;
    polyOrderPosition_ = position;
    // The button shows the pending order before that order is applied.
    polyDeltaBtn_->setText(QString::number(position));
}

void TMultiplot::DPolyOrderUpDownMouseUp()
{
    // Releasing the spinner applies its order by replaying the poly button's click, but only while
    // that button is down.
    if (polyDeltaBtn_->isChecked())
        ROCDeltaBtnClick(polyDeltaBtn_);
}

// ---- Popup -------------------------------------------------------------------------------------

void TMultiplot::EditPopupMenuResetClick()
{
    SinglePlot* panel = Panel(currentPlot_);
    if (!panel)
        return;
    {
        TWaitCursor wait;
        panel->Reset();
        DrawRow(currentPlot_);
    }
    // The singular-fit check runs after the wait cursor is restored.
    ReportSingularFit({panel});
}

// ---- Colours and palettes ----------------------------------------------------------------------

void TMultiplot::ViewColourClick(std::int32_t tag)
{
    // A null pointer for the tag, or a cancelled colour dialog, leaves every colour unchanged;
    // lastChosenColour_ is then read back as the new colour.
    std::uint32_t* colour = ColourOfMenuTag(colours_, tag, seriesCount_);
    if (!colour || !Gui::ChooseColour(this, lastChosenColour_))
        return;
    TWaitCursor wait;
    *colour = lastChosenColour_;
    // Only tags below seriesCount_ have a series check box at the same index to recolour.
    if (tag < seriesCount_)
        checkBoxes_[static_cast<std::size_t>(tag)]->SetColour(*colour);
    // The plot box is repainted on every colour change, because the changed colour may be the
    // background.
    PaintPlotBox(colours_.background);
    RedrawVisibleRows();
}

void TMultiplot::MainMenuOptionsLoadPaletteClick()
{
    QFileDialog dialog(this, "Load Palette");
    PreparePaletteDialog(dialog, false);
    const std::string path = ChosenFile(dialog);
    // The rows are redrawn only when a file was chosen and ReadPalette reports success.
    if (!path.empty() && ReadPalette(path))
        RedrawVisibleRows();
}

void TMultiplot::MainMenuOptionsSavePaletteClick()
{
    QFileDialog dialog(this, "Save Palette");
    PreparePaletteDialog(dialog, true);
    const std::string path = ChosenFile(dialog);
    // A cancelled dialog gives an empty path, and nothing is written.
    if (!path.empty())
        WritePalette(path);
}
