// Handing a request over to a new Multiplot window.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

class QWidget;
class TMultiplot;

// Opens a Multiplot window owned by owner, set up from the request, and shows it. The request's
// open counter (when it names one) is raised before the window is made and lowered once when the
// window goes, also when the window cannot be made or set up: then nothing stays open and what
// the set-up threw is thrown on.
TMultiplot* OpenMultiplotWindow(QWidget* owner, const multiplot_parms_struct& request);
