/*
 * Adds the selected plots to an overlay list, each once, up to MULTIPLOT_MAX_OVERLAYS entries; for
 * example, the list {2} with selection {true, false, true, true} becomes {2, 0, 3}.
 */
#include "multiplot/Overlaylist.h"

#include "multiplot/Multiplotdefinitions.h"

#include <algorithm>

void AppendOverlays(std::vector<std::int32_t>& overlays, const std::vector<bool>& selected)
{
    constexpr std::size_t limit = MULTIPLOT_MAX_OVERLAYS;
    // Reaching the limit stops the scan even when later entries are selected.
    for (std::size_t i = 0; i < selected.size() && overlays.size() < limit; ++i) {
        const std::int32_t plot = static_cast<std::int32_t>(i);
        if (selected[i] && std::find(overlays.begin(), overlays.end(), plot) == overlays.end())
            overlays.push_back(plot);
    }
}
