/*
 * Keeps a plot's selection counts in step with its vectors, turns doubles into bounded pixel
 * values, and maps a pixel column back to world x by inverting the transform's x formula.
 */
#include "multiplot/Multiplotdefinitions.h"

#include <algorithm>
#include <cmath>

void single_plot_attribute_struct::UpdateCounts()
{
    NumSelected = static_cast<std::int32_t>(SelectedSeries.size());
    NumOverlays = static_cast<std::int32_t>(OverlayPlots.size());
}

void single_plot_attribute_struct::ClampCounts()
{
    NumSelected = std::min(NumSelected, MULTIPLOT_MAX_SERIES);
    NumOverlays = std::min(NumOverlays, MULTIPLOT_MAX_OVERLAYS);
}

std::int32_t PixelFromDouble(double value)
{
    // std::clamp would pass a NaN through unchanged.
    if (std::isnan(value))
        return static_cast<std::int32_t>(-PIXEL_LIMIT);
    return static_cast<std::int32_t>(std::clamp(value, -PIXEL_LIMIT, PIXEL_LIMIT));
}

double TransformPixelToWorldX(const plot_transform_struct& t, std::int32_t px)
{
    return (px - t.XOrigin - t.MarginLeft) / t.XScale + t.XLeft;
}
