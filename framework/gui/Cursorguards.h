// Scope guards that show a busy cursor for their lifetime. Nested guards restore in turn, so the
// outermost one leaves the cursor as it found it, also when an exception unwinds them. Without an
// application object they do nothing.
#pragma once

#include <Qt>

namespace Gui {

class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape);
    ~OverrideCursor();
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace Gui

// The hourglass, for operations during which the window takes no input.
class TWaitCursor : public Gui::OverrideCursor {
public:
    TWaitCursor() : OverrideCursor(Qt::WaitCursor) {}
};

// The arrow with a small hourglass, for long operations during which the window still takes input.
class TAppStartCursor : public Gui::OverrideCursor {
public:
    TAppStartCursor() : OverrideCursor(Qt::BusyCursor) {}
};
