/*
 * Out-of-line definitions for the shared header: the integer that marks a missing value, the
 * widening of a series range, and the test of whether a stored window placement lies on the
 * screen.
 */
#include "framework/app/Appdefinitions.h"

#include <limits>

std::int32_t NullIntegerMarker()
{
    return std::numeric_limits<std::int32_t>::min();
}

void series_range_struct::Merge(const series_range_struct& other)
{
    if (max < other.max)
        max = other.max;
    if (other.min < min)
        min = other.min;
}

bool IsWindowRectOnScreen(const win_parms_struct& placement, bool checkSize, int screenWidth,
                          int screenHeight)
{
    const bool onScreen = placement.top >= 0 && placement.top < screenHeight && placement.left >= 0 &&
                          placement.left < screenWidth;
    if (!onScreen || !checkSize)
        return onScreen;
    // The sum is formed in 64 bits so that left plus width cannot overflow a 32-bit int.
    return placement.height > 10 && placement.width > 10 &&
           static_cast<std::int64_t>(placement.left) + placement.width > 0;
}
