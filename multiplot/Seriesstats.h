// Running statistics of one series (count, sum, sum of squares, minimum, maximum) and the snapshot
// of them that a plot panel keeps per series.
#pragma once

#include <cstdint>

// One series' statistics as a plot panel keeps them.
struct SeriesStatValues {
    bool flag = false;
    double mean = 0.0;
    double min = 0.0;
    double max = 0.0;
    double sd = 0.0;
};

class SeriesStatAccumulator {
public:
    SeriesStatAccumulator();

    // Forgets the values taken; the angle mode stays.
    void Reset();
    // Takes a value; the missing-value marker NULL_DOUBLE is ignored.
    void Add(double value);

    std::int32_t Count() const { return count; }
    bool HasValues() const { return count > 0; }
    double Mean() const;
    // Valid once a value was taken.
    double Min() const { return min; }
    double Max() const { return max; }
    // 0 for fewer than two values; the divisor is n for the population, n - 1 otherwise.
    double StandardDeviation(bool population) const;
    double PopulationStandardDeviation() const { return StandardDeviation(true); }
    // Mean, minimum and maximum; the standard deviation is left 0.
    SeriesStatValues Snapshot() const;

    // Angle mode: while unwrap is set, each value after the first is unwrapped against the one
    // before it modulo period.
    double period = 0.0;
    bool unwrap = false;

private:
    std::int32_t count = 0;
    double sum = 0.0;
    double sumOfSquares = 0.0;
    double min = 0.0;
    double max = 0.0;
    double previous = 0.0;
};
