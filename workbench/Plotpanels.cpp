/*
 * Implements the panel rules as free functions. Clamps keep each display value inside its range,
 * and each up-down step changes a value and then passes it through the matching clamp. The
 * multiplicative steps for gain and AGC scale go through a helper that keeps the old value when
 * the product would become infinite or NaN.
 */
#include "workbench/Plotpanels.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

bool Up(int direction)
{
    return direction > 0;
}

// value x factor, or value itself where that would leave the finite numbers.
double FiniteProduct(double value, double factor)
{
    const double product = value * factor;
    return std::isfinite(product) ? product : value;
}

} // namespace

std::string FormatGainText(double gain)
{
    // Gains below 0.0001 would show as little more than zeros in the four-decimal fixed form, so
    // they switch to the exponent pattern.
    return Utils::FormatFloat(gain >= 0.0001 ? "0.0###" : "0.0###E+0##", gain);
}

double ClampTracesPerCm(double tracesPerCm)
{
    // A NaN passes std::clamp unchanged because all its comparisons are false, so it is mapped to
    // the lower limit first.
    return std::isnan(tracesPerCm) ? 0.5 : std::clamp(tracesPerCm, 0.5, 100.0);
}

int ClampTracesPerPage(int tracesPerPage)
{
    return std::clamp(tracesPerPage, 1, 4000);
}

double ClampPlotEndTime(double endTime, int recLenUsed)
{
    // The floor of 10 is applied after the record-length cap, so it wins when recLenUsed is below
    // 10: endTime 50 with recLenUsed 5 gives min 5, then max 10.
    return std::max(recLenUsed > 0 ? std::min(endTime, static_cast<double>(recLenUsed)) : endTime, 10.0);
}

int ClampRecLenPlot(int recLenPlot, int recLenUsed)
{
    // The int goes through the double clamp and back, so the result is truncated toward zero.
    return static_cast<int>(ClampPlotEndTime(recLenPlot, recLenUsed));
}

double StepGain(double gain, int direction)
{
    return FiniteProduct(gain, Up(direction) ? 1.0 / 0.8 : 0.8);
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
    // Paging back past the start pins the window to -1 .. page - 1: with page 20 and first 5,
    // first becomes -15, so it is reset to -1 and last to 19.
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
    // The span is cut to whole ms before it is scaled: start 0, end 100.7, up gives span 100 and a
    // new end of 0 + 125, then clamped.
    const double span = std::trunc(endTime - startTime);
    return ClampPlotEndTime(startTime + (Up(direction) ? span / 0.8 : span * 0.8), recLenUsed);
}

double StepDisplayInterval(double intervalMs, double dtMs, int direction)
{
    const double interval = Up(direction) ? intervalMs + dtMs : intervalMs - dtMs;
    // The interval never goes below one dt, so stepping down from dt stays at dt before it is
    // snapped.
    return SnapDisplayInterval(std::max(interval, dtMs), dtMs);
}

int StepAgcGate(int gate, int direction, int recLenUsed)
{
    // A step up is taken only while the gate is under half the record: with recLenUsed 1000, gate
    // 400 becomes 500, but gate 500 stays.
    if (Up(direction) && gate < recLenUsed / 2.0)
        return gate + 100;
    if (!Up(direction) && gate > 100)
        return gate - 100;
    return gate;
}

double StepAgcScale(double value, int direction)
{
    return FiniteProduct(value, Up(direction) ? 1.1 : 1.0 / 1.1);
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
    // NaN fails the > test and infinity fails isfinite, so only positive finite velocities are
    // returned.
    if (velocity > 0.0 && std::isfinite(velocity))
        return velocity;
    return std::nullopt;
}
