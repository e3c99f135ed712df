// Scroll bars report what the user did as scroll codes: line and page steps, the thumb dragged
// (Track) and let go (Position, then EndScroll), the ends. Changes of the position made by the
// program report nothing.
#pragma once

#include <functional>
#include <optional>

class QObject;
class QScrollBar;

namespace Gui {

enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Track, Top, Bottom, EndScroll };

// The code of a QAbstractSlider action. A move while the thumb is held is reported by the drag
// itself (none here); a move without it, as the mouse wheel makes, is a line step in the direction
// of the new position. None for actions that are no scroll.
std::optional<ScrollCode> ScrollCodeOf(int sliderAction, bool thumbHeld, int newPosition,
                                       int oldPosition);

using ScrollHandler = std::function<void(ScrollCode code, int position)>;

// Calls handler with every scroll code of the bar and the position it leads to, for as long as
// context lives.
void ConnectScrollCodes(QScrollBar* bar, QObject* context, ScrollHandler handler);

} // namespace Gui
