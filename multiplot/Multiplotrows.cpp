/*
 * Works out the info panel's texts from a plot's statistics and decides what a resize does; both
 * are plain functions of their arguments and leave every widget change to the caller.
 */
#include "multiplot/Multiplotrows.h"

#include "framework/utils/Mathutils.h"
#include "framework/utils/Numbertext.h"

info_panel_texts_struct InfoPanelTexts(const std::string& plotName, const std::string& seriesName,
                                       const roc_delta_flags_struct& flags, const SeriesStatValues& stats,
                                       const std::string& readoutFormat, std::int32_t pointCount,
                                       bool hasComparison, const std::string& comparisonName)
{
    info_panel_texts_struct texts;
    texts.plot = plotName;
    // Just one prefix is shown. When several flags are set, the first in the order ROC, Acc,
    // Delta, PolyD wins, so Delta with Acceleration gives "Acc ".
    const char* prefix = flags.RateOfChange    ? "ROC "
                         : flags.Acceleration  ? "Acc "
                         : flags.Delta         ? "Delta "
                         : flags.PolynomialDelta ? "PolyD "
                                                 : "";
    texts.seriesType = prefix + seriesName;
    // NULL_DOUBLE marks an unknown mean, which leaves the mean text empty; the standard deviation
    // is formatted with three decimals either way.
    texts.meanKnown = stats.mean != NULL_DOUBLE;
    if (texts.meanKnown)
        texts.mean = Utils::FormatPrintf(readoutFormat, stats.mean);
    texts.stdev = Utils::FormatPrintf("%.3lf", stats.sd);
    texts.numObs = Utils::FormatPrintf("%d", pointCount);
    // Without a comparison, label0 and info0 stay empty.
    if (hasComparison) {
        texts.label0 = "Vs";
        texts.info0 = comparisonName;
    }
    return texts;
}

// The checks run in order: ending the set-up outranks everything, and a minimise is noted before
// the skip test. A restore from minimised to a different state rebuilds: for example, state 2
// after lastWindowState 0.
resize_action DecideResize(bool setUpInProgress, std::int32_t state, bool wasMinimized, std::int32_t lastWindowState)
{
    if (setUpInProgress)
        return resize_action::EndSetUp;
    if (state == 1)
        return resize_action::NoteMinimized;
    if (wasMinimized && state == lastWindowState)
        return resize_action::Skip;
    return resize_action::Rebuild;
}
