/*
 * Checks the shared application definitions through small direct calls: the null integer marker,
 * how one series range widens to cover another, when a saved window rectangle counts as on a given
 * screen, that the lock guard resets its flag, and the defaults of a fresh settings record. Each
 * test builds its input by hand and compares against fixed numbers, so the tests share no state
 * and run in any order.
 */
#include "framework/app/Appdefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Sets only the two ends, so the cases below can build a range in one expression.
series_range_struct Range(double min, double max)
{
    series_range_struct r;
    r.min = min;
    r.max = max;
    return r;
}

TEST(Appdefinitions, NullMarkerIsSmallestInt32)
{
    EXPECT_EQ(NULL_INT, std::numeric_limits<std::int32_t>::min());
}

TEST(Appdefinitions, MergeWidensAndTreatsNanAsNoComparison)
{
    const double nan = std::nan("");
    // (1, 5) merged with (-2, 3) becomes (-2, 5): each end moves only outward.
    series_range_struct r = Range(1, 5);
    r.Merge(Range(-2, 3));
    EXPECT_EQ(r.min, -2);
    EXPECT_EQ(r.max, 5);

    // Every comparison with NaN is false, so a NaN range neither widens nor narrows the target.
    r.Merge(Range(nan, nan));
    EXPECT_EQ(r.min, -2);
    EXPECT_EQ(r.max, 5);

    // The same rule in reverse: a NaN target stays NaN, because no comparison with its ends
    // succeeds.
    series_range_struct n = Range(nan, nan);
    n.Merge(Range(1, 2));
    EXPECT_TRUE(std::isnan(n.min));
    EXPECT_TRUE(std::isnan(n.max));
}

TEST(Appdefinitions, WindowRectOnScreen)
{
    struct Case {
        int top, left, height, width;
        bool checkSize, expected;
    };
    // On an 800x600 screen: a top of 600 is already off it, as is a left of -1. With the size
    // check, 11x11 passes but 10 in either dimension fails, so both sides must exceed 10. 599,799
    // still passes, so only the top-left corner has to lie on the screen.
    const Case cases[] = {
        {0, 0, 0, 0, false, true},       {600, 0, 100, 100, false, false}, // top == screen height
        {0, -1, 100, 100, false, false}, {0, 0, 11, 11, true, true},
        {0, 0, 11, 10, true, false},     {0, 0, 10, 11, true, false},
        {599, 799, 11, 11, true, true},  {0, 800, 100, 100, false, false},
    };
    for (const Case& c : cases) {
        win_parms_struct p;
        p.top = c.top;
        p.left = c.left;
        p.height = c.height;
        p.width = c.width;
        EXPECT_EQ(IsWindowRectOnScreen(p, c.checkSize, 800, 600), c.expected)
            << c.top << "," << c.left << " " << c.height << "x" << c.width;
    }
    // A default placement fails once its size is checked.
    EXPECT_FALSE(IsWindowRectOnScreen(win_parms_struct{}, true, 800, 600));
}

TEST(Appdefinitions, LockClearsFlagOnEveryExit)
{
    bool busy = false;
    try {
        // The guard sets the flag while it lives, and its destructor clears it also when the scope
        // is left by an exception.
        Utils::Lock lock(busy);
        EXPECT_TRUE(busy);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(busy);
}

TEST(Appdefinitions, ApplicationSettingsDefaults)
{
    const App::ApplicationSettings s;
    EXPECT_TRUE(s.showDatabasesPanel);
    EXPECT_FALSE(s.showAppDataPanel || s.showLaunchOnStartupPanel || s.showDiskUsagePanel);
    EXPECT_EQ(s.databasesPath, "");
    EXPECT_EQ(s.updateCheckFrequency, 3);
    EXPECT_FALSE(s.useAppDataPath || s.runApplicationAtWindowsStartup);
    EXPECT_TRUE(s.diskSpaceWarningActive);
    EXPECT_EQ(s.diskSpaceWarningThreshold, 95);
    EXPECT_EQ(MAKER_FOOTER, MAKER_COMPANY_NAME + " - " + MAKER_WEBSITE);
}

} // namespace
