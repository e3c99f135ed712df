// The rules of the Multiplot window's rows that need no window: the info panel's texts and what a
// resize does.
#pragma once

#include "multiplot/Multiplotdefinitions.h"
#include "multiplot/Seriesstats.h"

#include <cstdint>
#include <string>

// The narrowest the strip of y labels beside the rows is; it widens to the widest label shown.
inline constexpr std::int32_t MIN_ORDINATE_WIDTH = 65;

// The texts of the info panel for a plot.
struct info_panel_texts_struct {
    std::string plot;
    std::string seriesType;
    bool meanKnown = true;
    std::string mean;
    std::string stdev;
    std::string numObs;
    std::string label0;
    std::string info0;
};
info_panel_texts_struct InfoPanelTexts(const std::string& plotName, const std::string& seriesName,
                                       const roc_delta_flags_struct& flags, const SeriesStatValues& stats,
                                       const std::string& readoutFormat, std::int32_t pointCount,
                                       bool hasComparison, const std::string& comparisonName);

// What a resize of the window does.
enum class resize_action { EndSetUp, NoteMinimized, Skip, Rebuild };
// state: 0 normal, 1 minimised, 2 maximised. A restore to the state the window had before it was
// minimised is skipped once; the next resize rebuilds.
resize_action DecideResize(bool setUpInProgress, std::int32_t state, bool wasMinimized, std::int32_t lastWindowState);
