#include "segy/Firstbreakpicking.h"

#include "framework/utils/Hooks.h"
#include "framework/utils/Mathutils.h"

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

// The RMS of work[from .. to] for a window whose end grows from candidate to candidate. The sum
// is carried over and summed in the order ComputeRms sums, so each result is the one ComputeRms
// gives for the window; a sum that is no longer finite goes back to ComputeRms, which reports it.
class GrowingWindowRms {
public:
    GrowingWindowRms(const double* work, long long from) : work_(work), from_(from), next_(from) {}

    double UpTo(long long to)
    {
        for (; next_ <= to; ++next_)
            sum_ += work_[next_];
        if (to < from_)
            return 0.0;
        const int n = static_cast<int>(to - from_ + 1);
        return std::isfinite(sum_) ? Utils::Sqrt(sum_ / n) : ComputeRms(work_ + from_, n, true);
    }

private:
    const double* work_;
    long long from_;
    long long next_;
    double sum_ = 0.0;
};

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
    return Utils::Sqrt(sum / n);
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

    // Without a fixed length the noise window runs from lo to the sample before the candidate.
    GrowingWindowRms growingNoise(work, lo);
    int pick = -1;
    for (int j = scanFrom; j <= scanTo; ++j) {
        double noise = 0.0;
        if (parameters.NoiseWinFixed) {
            const long long noiseFrom = std::max<long long>(lo, j - noiseLength);
            noise = WindowRms(work, noiseFrom, std::min<long long>(noiseFrom + noiseLength, j - 1));
        } else {
            noise = growingNoise.UpTo(j - 1);
        }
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
