#include "workbench/Plotpanels.h"

#include "framework/utils/Numbertext.h"
#include "segy/Filteroperators.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFreq = "Freq (Hz)";
constexpr const char* kSlope = "Slope (dB/Oct)";
constexpr int kFilterRowTop = 68;
constexpr int kFilterRowStep = 24;
constexpr int kFilterPanelBottom = 10;

bool Up(int direction)
{
    return direction > 0;
}

} // namespace

const std::array<filter_struct, FILTER_ITEM_COUNT> FILTER_DESCRIPTIONS = {{
    {0, 0, 0, {"", "", "", "", "", ""}},
    {0, 4, 0, {kFreq, kFreq, kFreq, kFreq, "", ""}},
    {0, 4, 0, {kFreq, kFreq, kFreq, kFreq, "", ""}},
    {0, 2, 1, {"", kFreq, kFreq, "", "", ""}},
    {0, 2, 0, {kFreq, kFreq, "", "", "", ""}},
    {0, 4, 0, {kFreq, kSlope, kFreq, kSlope, "", ""}},
    {0, 4, 0, {kFreq, kSlope, kFreq, kSlope, "", ""}},
    {0, 2, 1, {"", kFreq, kSlope, "", "", ""}},
    {0, 2, 0, {kFreq, kSlope, "", "", "", ""}},
    {0, 1, 0, {"Pseudo freq (Hz)", "", "", "", "", ""}},
    {0, 1, 0, {"Phase shift (deg)", "", "", "", "", ""}},
    {0, 2, 0, {"Shift (sec)", kFreq, "", "", "", ""}},
}};

std::string FormatGainText(double gain)
{
    return Utils::FormatFloat(gain >= 0.0001 ? "0.0###" : "0.0###E+0##", gain);
}

double ClampTracesPerCm(double tracesPerCm)
{
    return std::isnan(tracesPerCm) ? 0.5 : std::clamp(tracesPerCm, 0.5, 100.0);
}

int ClampTracesPerPage(int tracesPerPage)
{
    return std::clamp(tracesPerPage, 1, 4000);
}

int ClampRecLenPlot(int recLenPlot, int recLenUsed)
{
    return std::min(std::max(recLenPlot, 10), recLenUsed);
}

double StepGain(double gain, int direction)
{
    return Up(direction) ? gain / 0.8 : gain * 0.8;
}

double StepTracesPerCm(double tracesPerCm, int direction)
{
    return ClampTracesPerCm(Up(direction) ? tracesPerCm * 1.1 : tracesPerCm / 1.1);
}

int StepTracesPerPage(int tracesPerPage, int direction)
{
    return ClampTracesPerPage(tracesPerPage + (Up(direction) ? 1 : -1));
}

void StepTracePage(plot_view_struct& view, int tracesPerPage, int traceCount, int direction)
{
    const int page = ClampTracesPerPage(tracesPerPage);
    const int step = Up(direction) ? page : -page;
    view.firstPosition += step;
    view.lastPosition += step;
    if (view.firstPosition < -1.0) {
        view.firstPosition = -1.0;
        view.lastPosition = page - 1;
    } else if (view.lastPosition > traceCount) {
        view.lastPosition = traceCount;
        view.firstPosition = traceCount - page;
    }
}

double StepTimeSpan(double startTime, double endTime, int direction, int recLenUsed)
{
    const double span = std::trunc(endTime - startTime);
    const double end = startTime + (Up(direction) ? span / 0.8 : span * 0.8);
    return std::min(std::max(end, 10.0), static_cast<double>(recLenUsed));
}

double StepDisplayInterval(double intervalMs, double dtMs, int direction)
{
    const double interval = Up(direction) ? intervalMs + dtMs : intervalMs - dtMs;
    return SnapDisplayInterval(std::max(interval, dtMs), dtMs);
}

int StepAgcGate(int gate, int direction, int recLenUsed)
{
    if (Up(direction) && gate < recLenUsed / 2.0)
        return gate + 100;
    if (!Up(direction) && gate > 100)
        return gate - 100;
    return gate;
}

double StepAgcScale(double value, int direction)
{
    return Up(direction) ? value * 1.1 : value / 1.1;
}

int ClampMinVelocity(int velocity)
{
    return std::max(velocity, 0);
}

int ClampMaxVelocity(int velocity)
{
    return std::min(velocity, 9999999);
}

std::optional<double> AcceptLmoVelocity(double velocity)
{
    if (velocity > 0.0 && std::isfinite(velocity))
        return velocity;
    return std::nullopt;
}

int FilterCodeOfItem(int item)
{
    if (item < 0 || item >= static_cast<int>(FILTER_KINDS.size()))
        return FILTER_NONE;
    return FILTER_KINDS[static_cast<std::size_t>(item)].code;
}

std::optional<int> FilterItemOfCode(int code)
{
    for (std::size_t item = 0; item < FILTER_KINDS.size(); ++item)
        if (FILTER_KINDS[item].code == code)
            return static_cast<int>(item);
    return std::nullopt;
}

filter_rows_struct FilterRowLayout(int item)
{
    filter_rows_struct layout;
    int shown = 0;
    if (item >= 0 && item < FILTER_ITEM_COUNT) {
        const filter_struct& description = FILTER_DESCRIPTIONS[static_cast<std::size_t>(item)];
        for (std::size_t row = 0; row < description.captions.size(); ++row)
            if (*description.captions[row])
                layout.tops[row] = kFilterRowTop + kFilterRowStep * shown++;
    }
    layout.panelHeight = kFilterRowTop + kFilterRowStep * shown + kFilterPanelBottom;
    return layout;
}

void RebuildFilterBlock(filter_parms_struct& block, const std::array<int, 3>& items,
                        const std::array<std::array<double, 6>, 3>& values, double length, bool minimumPhase)
{
    block.FilterNumFilters = 0;
    block.FilterType.fill(FILTER_NONE);
    block.Filter.fill(0.0);
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        const int code = FilterCodeOfItem(items[slot]);
        if (code == FILTER_NONE)
            continue;
        const auto w = static_cast<std::size_t>(block.FilterNumFilters++);
        block.FilterLength = length;
        block.FilterMP = minimumPhase ? 1 : 0;
        block.FilterType[w] = code;
        std::copy(values[slot].begin(), values[slot].end(), block.Filter.begin() + 6 * w);
    }
}
