/*
 * Tests the running statistics accumulator: count, mean, population and sample deviation, minimum
 * and maximum, the snapshot it returns, the skipping of NULL_DOUBLE values, and Reset.
 */
#include "framework/utils/Mathutils.h"
#include "multiplot/Seriesstats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

SeriesStatAccumulator Accumulated(std::initializer_list<double> values)
{
    SeriesStatAccumulator acc;
    for (double v : values)
        acc.Add(v);
    return acc;
}

TEST(SeriesStatAccumulator, MeanDeviationsAndRange)
{
    // The squared deviations from 5 sum to 32, so the population deviation is sqrt(32 / 8) = 2,
    // and StandardDeviation(false) divides by 7 instead.
    const SeriesStatAccumulator acc = Accumulated({2, 4, 4, 4, 5, 5, 7, 9});
    EXPECT_EQ(acc.Count(), 8);
    EXPECT_DOUBLE_EQ(acc.Mean(), 5.0);
    EXPECT_DOUBLE_EQ(acc.PopulationStandardDeviation(), 2.0);
    EXPECT_NEAR(acc.StandardDeviation(false), std::sqrt(32.0 / 7.0), 1e-12);
    EXPECT_EQ(acc.Min(), 2.0);
    EXPECT_EQ(acc.Max(), 9.0);
    // The snapshot carries mean, min and max, but leaves sd at 0 and flag false.
    const SeriesStatValues snapshot = acc.Snapshot();
    EXPECT_FALSE(snapshot.flag);
    EXPECT_EQ(snapshot.mean, 5.0);
    EXPECT_EQ(snapshot.min, 2.0);
    EXPECT_EQ(snapshot.max, 9.0);
    EXPECT_EQ(snapshot.sd, 0.0);
}

TEST(SeriesStatAccumulator, OneValueAndNone)
{
    const SeriesStatAccumulator one = Accumulated({-3.5});
    EXPECT_EQ(one.Mean(), -3.5);
    EXPECT_EQ(one.StandardDeviation(true), 0.0);
    EXPECT_EQ(one.StandardDeviation(false), 0.0);
    EXPECT_EQ(one.Min(), -3.5);
    EXPECT_EQ(one.Max(), -3.5);

    const SeriesStatAccumulator none;
    EXPECT_FALSE(none.HasValues());
    // With no values the mean and deviation read as 0.
    EXPECT_EQ(none.Mean(), 0.0);
    EXPECT_EQ(none.PopulationStandardDeviation(), 0.0);
}

TEST(SeriesStatAccumulator, MissingValuesAreIgnored)
{
    const SeriesStatAccumulator acc = Accumulated({NULL_DOUBLE, 1.0, NULL_DOUBLE, 3.0});
    EXPECT_EQ(acc.Count(), 2);
    EXPECT_EQ(acc.Mean(), 2.0);
    EXPECT_EQ(acc.Min(), 1.0);
    EXPECT_FALSE(Accumulated({NULL_DOUBLE}).HasValues());
}

TEST(SeriesStatAccumulator, ResetForgetsValues)
{
    SeriesStatAccumulator acc = Accumulated({1, 2, 3});
    acc.Reset();
    EXPECT_EQ(acc.Count(), 0);
    acc.Add(10);
    // After Reset the old minimum of 1 no longer counts.
    EXPECT_EQ(acc.Min(), 10.0);
    EXPECT_EQ(acc.Mean(), 10.0);
}

} // namespace
