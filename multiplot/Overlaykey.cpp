/*
 * Builds the Overlay Key window and fills it. The constructor creates all OVERLAY_KEY_ROWS swatch
 * and label pairs once, 25 pixels apart; Fill shows just the rows it needs, colouring them through
 * OverlayKeyColours and resizing through OverlayKeySize. showEvent centres the key on its owner
 * the first time it is shown, and closeEvent clears the owner's flag before the widget, marked
 * delete-on-close, is freed.
 */
#include "multiplot/Overlaykey.h"

#include "framework/gui/Graphicsutils.h"
#include "multiplot/Colourswatch.h"
#include "multiplot/Plotreadout.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

constexpr std::uint32_t RED = 0x0000FF;

} // namespace

std::vector<std::uint32_t> OverlayKeyColours(std::int32_t overlayCount, std::uint32_t activeColour)
{
    // Row 0 is the plot itself; rows 1 to overlayCount are its overlays.
    std::vector<std::uint32_t> colours{overlayCount > 0 ? RED : activeColour};
    for (std::int32_t j = 1; j <= overlayCount; ++j)
        colours.push_back(OverlayColour(j, overlayCount));
    return colours;
}

QSize OverlayKeySize(std::int32_t widestLabel, std::int32_t overlayCount)
{
    // For example, a widest label of 80 with 2 overlays gives 140 by 120.
    return {std::max(widestLabel + 60, 110), 25 * overlayCount + 70};
}

TPlotLegend::TPlotLegend(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("OverlayKey");
    setWindowTitle("Overlay Key");
    SetControlFont(this, 8, false);
    resize(155, 188);
    for (std::int32_t i = 0; i < OVERLAY_KEY_ROWS; ++i) {
        auto* swatch = new ColourSwatch(this, ColourSwatch::Shape::Square);
        swatch->setGeometry(5, 25 * i + 5, 22, 22);
        auto* label = new QLabel(this);
        label->move(35, 25 * i + 10);
        swatches_.push_back(swatch);
        labels_.push_back(label);
    }
}

void TPlotLegend::Fill(std::int32_t plot, const std::vector<std::int32_t>& overlays,
                       const std::vector<std::string>& names, std::uint32_t activeColour)
{
    // An index outside names gives an empty label instead of failing.
    const auto name = [&](std::int32_t p) {
        return p >= 0 && static_cast<std::size_t>(p) < names.size() ? QString::fromStdString(names[static_cast<std::size_t>(p)])
                                                                      : QString();
    };
    // Row 0 holds the plot, so at most OVERLAY_KEY_ROWS - 1 overlays fit and any beyond them are
    // not shown; with 3 overlays rows 0 to 3 are visible.
    const std::int32_t m = std::min(static_cast<std::int32_t>(overlays.size()), OVERLAY_KEY_ROWS - 1);
    const std::vector<std::uint32_t> colours = OverlayKeyColours(m, activeColour);
    std::int32_t widest = 0;
    for (std::int32_t row = 0; row < OVERLAY_KEY_ROWS; ++row) {
        const bool used = row <= m;
        swatches_[static_cast<std::size_t>(row)]->setVisible(used);
        labels_[static_cast<std::size_t>(row)]->setVisible(used);
        if (!used)
            continue;
        swatches_[static_cast<std::size_t>(row)]->SetColour(colours[static_cast<std::size_t>(row)]);
        QLabel* label = labels_[static_cast<std::size_t>(row)];
        label->setText(name(row == 0 ? plot : overlays[static_cast<std::size_t>(row - 1)]));
        label->adjustSize();
        // The width is measured from the text's advance in the label's font.
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(label->text()));
    }
    resize(OverlayKeySize(widest, m));
}

void TPlotLegend::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The key is placed only on its first show, so a later move by the user is kept; a key without
    // an owner stays where it first appears.
    if (placed_ || !parentWidget())
        return;
    placed_ = true;
    const QRect owner = parentWidget()->frameGeometry();
    move(owner.center() - rect().center());
}

void TPlotLegend::closeEvent(QCloseEvent* event)
{
    // The flag is cleared on closing, which, with delete-on-close, also frees the key.
    if (shownFlag_)
        *shownFlag_ = false;
    QWidget::closeEvent(event);
}
