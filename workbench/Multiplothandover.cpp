#include "workbench/Multiplothandover.h"

#include "multiplot/Multiplot.h"

#include <memory>

TMultiplot* OpenMultiplotWindow(QWidget* owner, const multiplot_parms_struct& request)
{
    std::int32_t* counter = request.OpenCounter;
    if (counter)
        ++*counter;
    std::unique_ptr<TMultiplot> window;
    try {
        window = std::make_unique<TMultiplot>(owner);
    } catch (...) {
        if (counter)
            --*counter;
        throw;
    }
    // From here the window lowers the counter when it is destroyed, whether or not its set-up
    // succeeds.
    window->Initialise(request);
    window->show();
    return window.release();
}
