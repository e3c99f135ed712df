// The Delete key on a control that clears what the control shows (a grid row, a list's choice).
#pragma once

#include <functional>

class QWidget;

namespace Gui {

// Runs handler when the Delete key is pressed on the widget; the key goes no further when the
// handler returns true. The filter lives as long as the widget.
void OnDeleteKey(QWidget* widget, std::function<bool()> handler);

} // namespace Gui
