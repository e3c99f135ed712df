// The Multiplot settings file "multiplt.prm" (section "MULTIPLOT") in the program folder: the
// window and plot-list placements, the hot keys, plots per screen, the polynomial order, whether
// the plot list is open, the palette file and the auxiliary panel. All windows share the file; the
// one destroyed last decides what the next one starts with.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <QSize>

#include <string>

// The desktop area not covered by the task bar, in pixels; right and bottom are exclusive.
struct work_area_struct {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The work area of the primary screen (Gui::WorkArea).
work_area_struct PrimaryWorkArea();

class MultiplotParmsFile {
public:
    // The program folder's "multiplt.prm".
    static std::string DefaultPath();

    // Fills the request's settings from the file at its SettingsPath (the default path when that
    // is empty, which the request then keeps), with the defaults for anything missing, and keeps
    // the window inside the work area. The file is created when missing and otherwise left as it
    // is. A path that names something other than a regular file gets the file-error box, on
    // loading and on saving, and is neither read nor written. The window placement holds the
    // frame's position and the client size: frame is what the window's frame adds to that size,
    // so that the default window and the bounds leave room for it.
    void Load(multiplot_parms_struct& request, const work_area_struct& workArea = PrimaryWorkArea(),
              const QSize& frame = QSize(0, 0)) const;
    void Save(const multiplot_parms_struct& request) const;
};
