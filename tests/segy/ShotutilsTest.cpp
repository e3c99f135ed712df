/*
 * Checks the shot-summary helpers: FindNearestShot, which returns the position of the summary
 * whose value lies closest to a coordinate, and the defaults and text forms of
 * shot_summary_struct. The nearest-shot cases use ascending values and cover ties, points beyond
 * either end, a single entry, an empty list and NaN.
 */
#include "segy/Shotutils.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Builds summaries that differ only in value; every other member keeps its default.
std::vector<shot_summary_struct> Shots(const std::vector<double>& values)
{
    std::vector<shot_summary_struct> shots;
    for (double v : values) {
        shot_summary_struct shot;
        shot.value = v;
        shots.push_back(shot);
    }
    return shots;
}

TEST(ShotSummaries, NearestShotTable)
{
    const auto four = Shots({0, 1, 2, 3});
    const auto one = Shots({5});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const std::vector<shot_summary_struct>* shots;
        double x;
        int expected;
    } cases[] = {
        {&four, 1.5, 1},  // a tie goes to the lower position
        {&four, 1.6, 2},  {&four, -5, 0}, {&four, 10, 3}, {&four, 2, 2}, {&four, 0.4, 0},
        {&one, -100, 0},  {&one, 100, 0},
        {&four, nan, 0},  // ends
    };
    // Example from the table: 1.6 is 0.4 from position 2 and 0.6 from position 1, so 2 is
    // expected.
    for (const auto& c : cases)
        EXPECT_EQ(FindNearestShot(*c.shots, c.x), c.expected) << c.x;
    // An empty list also gives 0, so a result of 0 alone does not show that a shot matched.
    EXPECT_EQ(FindNearestShot({}, 1.0), 0);

    const auto many = Shots({0, 10, 20, 30, 40, 50, 60, 70, 80});
    // On the longer list, 44 is nearer 40 (position 4) and 46 is nearer 50 (position 5).
    EXPECT_EQ(FindNearestShot(many, 44), 4);
    EXPECT_EQ(FindNearestShot(many, 46), 5);
    EXPECT_EQ(FindNearestShot(many, 80), 8);
}

TEST(ShotSummaries, DefaultsAndTexts)
{
    shot_summary_struct shot;
    EXPECT_EQ(shot.number, 0);
    EXPECT_EQ(shot.value, 0.0);
    EXPECT_EQ(shot.index, -1);

    // Under a comma locale the value text must still use a point, so the formatting must not
    // follow the global locale.
    TestSupport::CommaLocale comma;
    shot.number = 42;
    // NumberText right-aligns the number in the given width; a width smaller than the digits
    // leaves the number unpadded.
    EXPECT_EQ(shot.NumberText(5), "   42");
    EXPECT_EQ(shot.NumberText(0), "42");
    EXPECT_EQ(shot.NumberText(1), "42");

    shot.value = 12.346;
    // ValueText rounds to two decimals, appends index only when it is not -1, and appends text1
    // after it.
    EXPECT_EQ(shot.ValueText(), "12.35");
    shot.index = 7;
    shot.text1 = "A";
    EXPECT_EQ(shot.ValueText(), "12.35 7 A");
    shot.index = -1;
    shot.value = -3.0;
    EXPECT_EQ(shot.ValueText(), "-3.00 A");
}

} // namespace
