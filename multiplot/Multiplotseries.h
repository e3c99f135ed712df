// One series' check box in the Multiplot window's "Series" box, with a colour swatch and the
// series name beside it. The boxes spread evenly over the box's width less 94 pixels. A user's
// click on the box or on its caption goes to the window; checking by code does not.
#pragma once

#include "multiplot/Colourswatch.h"

#include <QCheckBox>
#include <QPointer>

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class TMultiplot;

// The left edges of series k's box, swatch and caption among n series in a group box w wide.
struct series_box_layout_struct {
    int box = 0;
    int swatch = 0;
    int caption = 0;
};
series_box_layout_struct SeriesBoxLayout(int k, int n, int groupBoxWidth);

class MultiplotSeriesCheckBox : public QCheckBox {
public:
    MultiplotSeriesCheckBox(TMultiplot* window, std::uint32_t colour, const std::string& caption,
                            std::int32_t seriesIndex, std::int32_t seriesCount, QGroupBox* groupBox);
    ~MultiplotSeriesCheckBox() override;

    std::uint32_t Colour() const { return colour_; }
    // The box and its swatch take the colour.
    void SetColour(std::uint32_t colour);
    ColourSwatch* Swatch() const { return swatch_; }
    QLabel* CaptionLabel() const { return captionLabel_; }

    TMultiplot* window;
    std::int32_t seriesIndex;
    std::int32_t seriesCount;
    bool selected = false; // in the current plot's selection as the window last applied it
    bool editable = true;
    bool showRejected = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click on the box, once the window's set-up is over, changes the current plot's series.
    void CheckBoxClick();
    // A press on the caption makes a selected series the current plot's active series.
    void LabelMouseDown();

    QPointer<ColourSwatch> swatch_;
    QPointer<QLabel> captionLabel_;
    std::uint32_t colour_ = 0;
};
