/*
 * Checks IsUpdateCheckDue against a table of frequency codes and ages of the last check. Per the
 * table, code 0 is always due, and codes 1, 2 and 3 are due only once the whole days between the
 * two times, in either direction, exceed one, seven or thirty. Codes 4, 7 and -1 never are.
 */
#include "framework/app/Updateschedule.h"

#include <gtest/gtest.h>

namespace {

TEST(Updateschedule, DueByFrequencyAndWholeDays)
{
    const double now = 45000.0;
    const double hour = 1.0 / 24.0;
    struct Case {
        int frequency;
        double daysAgo;
        bool due;
    } cases[] = {
        {0, 0.0, true},          {1, 1 + 23 * hour, false}, {1, 2.0, true},   {2, 7.9, false},
        {2, 8.0, true},          {3, 30.0, false},          {3, 30.99, false}, {3, 31.0, true},
        {1, -2.0, true},         {1, -1.5, false},          {4, 1000.0, false}, {7, 1000.0, false},
        {-1, 1000.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUpdateCheckDue(c.frequency, now - c.daysAgo, now), c.due)
            << "frequency " << c.frequency << ", " << c.daysAgo << " days";
}

} // namespace
