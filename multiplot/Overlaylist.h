// A plot's overlay list: the plots drawn over it, in the order they were chosen, each once, at
// most MULTIPLOT_MAX_OVERLAYS of them.
#pragma once

#include <cstdint>
#include <vector>

// Appends the plots whose entries are selected (entry i is plot i), in list order, leaving out the
// plots already in the list and stopping once the list is full.
void AppendOverlays(std::vector<std::int32_t>& overlays, const std::vector<bool>& selected);
