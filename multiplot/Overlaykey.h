// The "Overlay Key": a small window that shows the current plot and its overlay plots, each with
// the colour it is drawn in. It frees itself when it closes and then clears its owner's flag.
#pragma once

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class ColourSwatch;
class QLabel;

// The overlays a key can show.
inline constexpr std::int32_t OVERLAY_KEY_ROWS = 51;

// The swatch colours of the key's rows for a plot with overlayCount overlays: the plot in red when
// it has overlays, else in the active series' colour, then each overlay in its drawing colour.
std::vector<std::uint32_t> OverlayKeyColours(std::int32_t overlayCount, std::uint32_t activeColour);
// The key's client size: the widest label plus 60 pixels, at least 110, by 25 pixels a row.
QSize OverlayKeySize(std::int32_t widestLabel, std::int32_t overlayCount);

class TPlotLegend : public QWidget {
public:
    explicit TPlotLegend(QWidget* owner);

    // Where the owner keeps whether the key is shown; cleared when the key closes.
    void SetShownFlag(bool* shown) { shownFlag_ = shown; }
    // Shows plot and its overlays (plot indexes into names).
    void Fill(std::int32_t plot, const std::vector<std::int32_t>& overlays, const std::vector<std::string>& names,
              std::uint32_t activeColour);

    ColourSwatch* Swatch(std::int32_t row) const { return swatches_[static_cast<std::size_t>(row)]; }
    QLabel* Label(std::int32_t row) const { return labels_[static_cast<std::size_t>(row)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<ColourSwatch*> swatches_;
    std::vector<QLabel*> labels_;
    bool* shownFlag_ = nullptr;
    bool placed_ = false;
};
