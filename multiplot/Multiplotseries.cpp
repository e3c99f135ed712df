/*
 * Builds one series check box together with its swatch and its caption in the group box. The
 * constructor places all three from SeriesBoxLayout and sends a user's click on the box, or a
 * press on the caption, to the window; SetColour keeps the box's background and the swatch in the
 * same colour.
 */
#include "multiplot/Multiplotseries.h"

#include "framework/gui/Graphicsutils.h"
#include "multiplot/Colourswatch.h"
#include "multiplot/Multiplot.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>

// Each series gets an equal share of the width less 94. For example, k = 2 of n = 4 in a box 394
// wide gives step 150, so the box is at 156, the swatch at 152 and the caption at 175. With n of 0
// or less, everything sits at step 0.
series_box_layout_struct SeriesBoxLayout(int k, int n, int groupBoxWidth)
{
    const int step = n > 0 ? k * (groupBoxWidth - 94) / n : 0;
    return {step + 6, step + 2, step + 6 + 19};
}

MultiplotSeriesCheckBox::MultiplotSeriesCheckBox(TMultiplot* window, std::uint32_t colour, const std::string& caption,
                                                 std::int32_t seriesIndex, std::int32_t seriesCount, QGroupBox* groupBox)
    : QCheckBox(groupBox), window(window), seriesIndex(seriesIndex), seriesCount(seriesCount)
{
    const series_box_layout_struct layout = SeriesBoxLayout(seriesIndex, seriesCount, groupBox->width());
    // Series 0 starts selected and checked, and every other series starts unchecked.
    selected = seriesIndex == 0;
    setChecked(seriesIndex == 0);
    setGeometry(layout.box, 16, 15, 17);
    // Auto-fill makes the box paint the Window colour that SetColour puts in its palette.
    setAutoFillBackground(true);

    swatch_ = new ColourSwatch(groupBox, ColourSwatch::Shape::Square);
    swatch_->setGeometry(layout.swatch, 14, 22, 22);
    // The 22-pixel swatch starting 4 pixels left of the box covers the box's area, so it is
    // lowered to stay behind it.
    swatch_->lower();

    captionLabel_ = new QLabel(QString::fromStdString(caption), groupBox);
    captionLabel_->move(layout.caption, 18);
    captionLabel_->adjustSize();
    // The box filters its caption's events, which is how eventFilter sees presses on the label.
    captionLabel_->installEventFilter(this);
    SetColour(colour);
    connect(this, &QCheckBox::clicked, this, &MultiplotSeriesCheckBox::CheckBoxClick);
}

void MultiplotSeriesCheckBox::CheckBoxClick()
{
    // clicked is emitted for user interaction but not for setChecked, and clicks made while the
    // window is still being set up are dropped.
    if (!window->SetUpInProgress())
        window->SeriesCheckChanged(this);
}

void MultiplotSeriesCheckBox::LabelMouseDown()
{
    window->SeriesCaptionClicked(this);
}

bool MultiplotSeriesCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == captionLabel_)
        LabelMouseDown();
    return QCheckBox::eventFilter(watched, event);
}

MultiplotSeriesCheckBox::~MultiplotSeriesCheckBox()
{
    // The swatch and the caption are children of the group box, not of this box, so the destructor
    // deletes them; a QPointer reads null once its widget is gone, and deleting null does nothing.
    delete swatch_.data();
    delete captionLabel_.data();
}

void MultiplotSeriesCheckBox::SetColour(std::uint32_t colour)
{
    colour_ = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Gui::ToQColor(colour));
    setPalette(colours);
    if (swatch_)
        swatch_->SetColour(colour);
}
