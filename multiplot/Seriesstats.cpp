/*
 * Accumulates the count, sum, sum of squares and extremes of the values given to Add, skipping
 * NULL_DOUBLE and optionally unwrapping angles. The mean, the standard deviation and the snapshot
 * are derived from these totals.
 */
#include "multiplot/Seriesstats.h"

#include "framework/utils/Mathutils.h"

#include <cmath>

SeriesStatAccumulator::SeriesStatAccumulator()
{
    Reset();
}

void SeriesStatAccumulator::Reset()
{
    count = 0;
    sum = 0.0;
    sumOfSquares = 0.0;
    min = 0.0;
    max = 0.0;
    previous = 0.0;
}

void SeriesStatAccumulator::Add(double value)
{
    if (value == NULL_DOUBLE)
        return;
    if (unwrap) {
        // The first value has nothing before it, so it is stored as taken.
        if (count > 0)
            UnwrapAngle(value, previous, period);
        previous = value;
    }
    if (count <= 0) {
        min = value;
        max = value;
    } else {
        if (value < min)
            min = value;
        if (max < value)
            max = value;
    }
    ++count;
    sum += value;
    sumOfSquares += value * value;
}

double SeriesStatAccumulator::Mean() const
{
    return count <= 0 ? 0.0 : sum / count;
}

double SeriesStatAccumulator::StandardDeviation(bool population) const
{
    if (count < 2)
        return 0.0;
    const double n = count;
    const double mean = Mean();
    const double divisor = population ? n : n - 1.0;
    // fabs absorbs a rounding result just below zero. For the values 2 and 4, 20 - 2·9 = 2, giving
    // sqrt(2) for a sample and 1 for the population.
    return std::sqrt(std::fabs(sumOfSquares - n * mean * mean) / divisor);
}

SeriesStatValues SeriesStatAccumulator::Snapshot() const
{
    SeriesStatValues values;
    values.mean = Mean();
    values.min = min;
    values.max = max;
    return values;
}
