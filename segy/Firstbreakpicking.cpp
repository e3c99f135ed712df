#include "segy/Firstbreakpicking.h"

#include "framework/utils/Hooks.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// trunc(x), held within the int range (NaN gives 0).
int TruncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(x), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}

// The RMS of the squares work[from .. to]; an empty window gives 0.
double WindowRms(const double* work, long long from, long long to)
{
    return to < from ? 0.0 : ComputeRms(work + from, static_cast<int>(to - from + 1), true);
}

} // namespace

double ComputeRms(const double* values, int n, bool valuesAreSquares)
{
    if (n < 1)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double next = sum + (valuesAreSquares ? values[i] : values[i] * values[i]);
        if (!std::isfinite(next)) {
            ShowError(std::isnan(next) ? "Invalid floating point operation" : "Floating point overflow", 0);
            break;
        }
        sum = next;
    }
    return std::sqrt(sum / n);
}

int PickFirstBreak(int first, int last, const double* samples, double& bestRatio,
                   bool& withinLimits, const trazel_parm_struct& parameters, int ns, double dtMs,
                   double* work)
{
    bestRatio = 0.0;
    withinLimits = false;
    if (!(dtMs > 0.0))
        return -1;
    int lo = 0;
    int hi = ns - 1;
    int scanFrom = first;
    int scanTo = last;
    if (first != last) {
        first = std::max(first, TruncToInt(parameters.FbMinTime / dtMs));
        last = std::min(last, TruncToInt(parameters.FbMaxTime / dtMs));
        lo = 4;
        hi = ns - 5;
        scanFrom = std::max(4, first);
        scanTo = hi;
    } else if (first < 0 || first >= ns) {
        return -1;
    }
    const long long noiseLength = TruncToInt(parameters.FbNoiseWin / dtMs);
    const long long signalLength = TruncToInt(parameters.FbSignalWin / dtMs);

    for (int i = lo; i <= hi; ++i)
        work[i] = samples[i] * samples[i];

    int pick = -1;
    for (int j = scanFrom; j <= scanTo; ++j) {
        long long noiseFrom = lo;
        long long noiseTo = j - 1;
        if (parameters.NoiseWinFixed) {
            noiseFrom = std::max<long long>(lo, j - noiseLength);
            noiseTo = std::min<long long>(noiseFrom + noiseLength, j - 1);
        }
        const double noise = WindowRms(work, noiseFrom, noiseTo);
        const double signal = WindowRms(work, j, std::min<long long>(j + signalLength - 1, hi));
        const double ratio = noise > 0.0 ? signal / noise : 0.0;
        if (ratio > bestRatio) {
            bestRatio = ratio;
            pick = j;
            if (j > last)
                break;
        }
    }
    withinLimits = pick != -1 && first <= pick && pick <= last;
    return pick;
}

bool IsPickAccepted(int pick, bool withinLimits, double ratio, const trazel_parm_struct& parameters,
                    double offset, double dtMs, bool requirePositiveTime)
{
    if (pick == -1 || !withinLimits || !(ratio >= parameters.FbMinSnRatio))
        return false;
    const double pickTime = pick * dtMs;
    if (requirePositiveTime && !(pickTime > 0.0))
        return false;
    if (parameters.FbConstrainVelocity) {
        if (!(pickTime > 0.0))
            return false;
        const double velocity = offset / pickTime * 1000;
        return parameters.FbMinVelocity <= velocity && velocity <= parameters.FbMaxVelocity;
    }
    return true;
}
