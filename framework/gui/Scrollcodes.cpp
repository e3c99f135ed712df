/*
 * Translates QAbstractSlider signals into scroll codes. ScrollCodeOf maps one slider action to a
 * code. ConnectScrollCodes wires three signals of a bar: actions pass through ScrollCodeOf, each
 * drag step reports Track, and releasing the thumb reports Position then EndScroll, each with the
 * slider position.
 */
#include "framework/gui/Scrollcodes.h"

#include <QScrollBar>

namespace Gui {

std::optional<ScrollCode> ScrollCodeOf(int sliderAction, bool thumbHeld, int newPosition,
                                       int oldPosition)
{
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollCode::LineDown;
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollCode::LineUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollCode::PageDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollCode::PageUp;
    case QAbstractSlider::SliderToMinimum:
        return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum:
        return ScrollCode::Bottom;
    case QAbstractSlider::SliderMove:
        // A held thumb's moves arrive through sliderMoved as Track, so reporting them here would
        // give each drag step twice. A wheel move from 10 to 13 reports LineDown.
        if (thumbHeld || newPosition == oldPosition)
            return std::nullopt;
        return newPosition > oldPosition ? ScrollCode::LineDown : ScrollCode::LineUp;
    default:
        return std::nullopt;
    }
}

void ConnectScrollCodes(QScrollBar* bar, QObject* context, ScrollHandler handler)
{
    // When an action is reported the slider position already holds the new place and the value
    // the old one.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context, [bar, handler](int action) {
        if (const auto code = ScrollCodeOf(action, bar->isSliderDown(), bar->sliderPosition(), bar->value()))
            handler(*code, bar->sliderPosition());
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, context,
                     [handler](int position) { handler(ScrollCode::Track, position); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, context, [bar, handler] {
        handler(ScrollCode::Position, bar->sliderPosition());
        handler(ScrollCode::EndScroll, bar->sliderPosition());
    });
}

} // namespace Gui
