// The records through which a caller hands data to a Multiplot window (the request) and through
// which the window keeps its per-plot state. Every record is a value: copying one copies its texts
// and vectors, and destroying one releases them and nothing else. The raw arrays of a request are
// never freed by a record; the window frees them when the request hands them over (OwnsData).
// Texts are UTF-8.
#pragma once

#include "framework/app/Appdefinitions.h"
#include "segy/Domaindefinitions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The window's limits: plot slots, series (colours and check boxes) and overlays per plot.
inline constexpr std::int32_t MULTIPLOT_MAX_PLOTS = 50000;
inline constexpr std::int32_t MULTIPLOT_MAX_SERIES = 10;
inline constexpr std::int32_t MULTIPLOT_MAX_OVERLAYS = 50;

// Point status codes: 3 is a used point, below 3 a kind of rejection, above 3 a used point with a
// mark of its own.
inline constexpr std::int32_t POINT_USED = 3;

// An object a caller hands to a window to be destroyed together with it; nothing writes to it.
class MultiplotLog {
public:
    virtual ~MultiplotLog() = default;
};

// A vertical marker line with a label: Align 0 ends the label at the line, 2 starts it there, any
// other value centres it.
struct PlotMarker {
    double X = 0.0;
    std::string Label;
    std::int32_t Align = 0;
};

// Two y values of one specification of a plot, each drawn as a horizontal line with its value.
struct PlotSpec {
    double Limit1 = 0.0;
    double Limit2 = 0.0;
};

// The request to a Multiplot window, which also carries the window's stored settings. n plots of
// s series each; plot p has NumPoints[p] points. The raw arrays are passed by pointer (allocated
// with new[] when OwnsData hands them to the window); the texts and vectors are copied by the
// window's set-up, after which the request may be destroyed.
struct multiplot_parms_struct {
    std::string Title;
    MultiplotLog* Log = nullptr;        // given to the window, which destroys it
    std::int32_t NumPlots = 0;
    std::int32_t NumSeries = 0;
    std::int32_t* NumPoints = nullptr;     // [p]; required
    std::int32_t* MaxLinePoints = nullptr; // [p]; built by set-up when absent
    std::int32_t ZoomPoints = 0;
    std::int32_t* NumHighStatus = nullptr; // [p]; written by the window when given
    std::int32_t* PlotStyle = nullptr;     // [p]: 0 lines, 1 value bars, 2 flag bars
    bool* FrameOnly = nullptr;             // [p]; never freed by the window
    std::vector<std::string> PlotNames;
    std::vector<std::string> SeriesNames;
    std::vector<std::vector<PlotMarker>> Markers;
    double** XValues = nullptr;      // [p][i]; built by set-up when absent (x = i)
    double*** Values = nullptr;      // [p][k][i]; required
    std::int32_t** Status = nullptr; // [p][i]; built by set-up when absent (all used)
    double* Nominal = nullptr;       // [p]
    std::vector<std::vector<PlotSpec>> Specs;
    std::vector<std::vector<shot_summary_struct>> Shots;
    double* XOffset = nullptr; // [p]; built by set-up when absent
    double XSpan = 0.0;
    bool ShowValueText = false;
    bool ShowShotText = false;
    std::string XAxisLabel;
    bool ShowPlotStatus = false;
    bool OwnsData = false;
    bool SharedXAxis = false;
    std::int32_t* OpenCounter = nullptr; // decremented once when the window is destroyed
    std::int32_t NumVizPlots = 0;
    std::array<char, 25> HotKeys{};
    win_parms_struct Window;
    win_parms_struct PlotListWindow;
    std::string SettingsPath;
    std::string PaletteFile;
    std::int32_t DPolyOrder = 0;
    bool ListShowing = false;
    std::string AttributeFile;
    std::int32_t SixDecimalPlot = -1;
    bool MirrorNominal = false;
    std::vector<bool> SeriesSelected;
    bool TimeAvailable = false;
    std::int32_t AuxPanelAlign = 2;
    std::int32_t AuxPanelHeight = 200;
    std::int32_t AuxPanelWidth = 200;
    std::string ExportFolder;
    bool BoxesChecked = false;
    bool AlternativeColours = false;
};

// The scale and selection state of one plot, as the plot attribute store keeps it.
struct single_plot_attribute_struct {
    std::int32_t ScaleMode = 0; // k < s: series k; s Fit; s+1 Min/max; s+2 Mean ±; s+3 Nominal ±
    float Min = 0.0f;
    float Max = 0.0f;
    float MeanRange = 0.0f;
    float NominalRange = 0.0f;
    std::int32_t ScaleReserved = 0;
    std::int32_t NumSelected = 0;
    std::int32_t NumOverlays = 0;
    std::int32_t Reserved = -1;
    std::vector<std::int32_t> SelectedSeries; // in drawing order
    std::vector<std::int32_t> OverlayPlots;

    std::int32_t SeriesCount() const { return NumSelected; }
    std::int32_t OverlayCount() const { return NumOverlays; }
    void UpdateCounts();
    // At most MULTIPLOT_MAX_SERIES selected series and MULTIPLOT_MAX_OVERLAYS overlays.
    void ClampCounts();
};

// One record of the plot attribute file.
struct single_plot_attribute_map_struct {
    std::array<char, 64> Key{};
    single_plot_attribute_struct Attributes;
    std::int32_t Reserved = 0;
};

// One plot's state in its window.
struct single_plot_parms_struct {
    single_plot_attribute_struct Attributes;
    std::int32_t* StatusWord = nullptr;
    std::int32_t* RangeCount = nullptr;
    double* LeadInSlope = nullptr;
    double* LeadOutSlope = nullptr;
    double* LeadInIntercept = nullptr;
    double* LeadOutIntercept = nullptr;
    std::vector<std::int32_t> SeriesHistory; // earlier active series, most recent first
    std::int32_t ActiveSeries = 0;
    std::array<float, 10> RangeLower{};
    std::array<float, 10> RangeUpper{};
    std::array<double*, 10> GapThreshold{};
    std::array<double*, 10> LeadThreshold{};
    bool SixDecimals = false;
    std::vector<PlotMarker> Markers;
};

// What a window owns beside its copy of the request.
struct MultiplotData {
    bool OwnsData = true;
    std::vector<single_plot_parms_struct> Plots;
    std::vector<std::vector<std::int32_t>> Overlays; // per plot, the plots drawn over it
    std::vector<std::string> PlotNames;              // trimmed
    std::vector<std::string> SeriesNames;
    bool HasTimeTexts = false;
    std::vector<std::string> TimeTexts1;
    std::vector<std::string> TimeTexts2;
    std::string ExportFolder;
};

// One plot panel's mapping between world values and pixels. A world point (x, y) lies at pixel
// x = MarginLeft + (x - XLeft) * XScale + XOrigin, y = MarginTop + PlotHeight - (y - YBottom) *
// YScale + YOrigin, each sum before the origin rounded with halves upwards.
struct plot_transform_struct {
    double XRight = 0.0;
    double XLeft = 0.0;
    double XFullSpan = 0.0;
    double YTop = 0.0;
    double YBottom = 0.0;
    bool YRangeValid = false;
    std::int32_t XOrigin = 0;
    std::int32_t YOrigin = 0;
    std::int32_t MarginLeft = 0;
    std::int32_t MarginRight = 0;
    std::int32_t MarginTop = 0;
    std::int32_t MarginBottom = 0;
    double XScale = 1.0;
    double YScale = 1.0;
    double PlotWidth = 0.0;
    double PlotHeight = 0.0;
};

// Which derived series a plot panel shows.
struct roc_delta_flags_struct {
    bool RateOfChange = false;
    bool Acceleration = false;
    bool Delta = false;
    bool PolynomialDelta = false;
    bool RawMinusProcessed = false;
};

// A pixel position.
struct plot_pixel_struct {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const plot_pixel_struct&) const = default;
};

// Pixel coordinates are kept within +-PIXEL_LIMIT: a value beyond, an infinity or a NaN (taken as
// the most negative) is brought to the nearer bound before it becomes an integer.
inline constexpr double PIXEL_LIMIT = 16777216.0;
std::int32_t PixelFromDouble(double value);

// The value rounded to a whole pixel with halves upwards (as RoundToInteger), kept to the pixel
// range as PixelFromDouble keeps it. Every point of a series passes through here.
inline std::int32_t RoundedPixel(double value)
{
    if (!(value > -PIXEL_LIMIT) || !(value < PIXEL_LIMIT))
        return PixelFromDouble(value);
    std::int64_t lower = static_cast<std::int64_t>(value);
    if (static_cast<double>(lower) > value)
        --lower;
    return static_cast<std::int32_t>(value - static_cast<double>(lower) < 0.5 ? lower : lower + 1);
}

// The pixel of a world point and the world x of a pixel column, by the transform.
inline plot_pixel_struct TransformWorldToPixel(const plot_transform_struct& t, double x, double y)
{
    return {RoundedPixel(t.MarginLeft + (x - t.XLeft) * t.XScale) + t.XOrigin,
            RoundedPixel(t.MarginTop + t.PlotHeight - (y - t.YBottom) * t.YScale) + t.YOrigin};
}
double TransformPixelToWorldX(const plot_transform_struct& t, std::int32_t px);
