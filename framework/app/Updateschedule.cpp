/*
 * Decides from a frequency code and two times whether the start-up update check runs.
 */
#include "framework/app/Updateschedule.h"

#include <cmath>

bool IsUpdateCheckDue(std::int32_t frequency, App::DateTime lastCheck, App::DateTime now)
{
    // The gap is truncated toward zero, so 1.9 counts as 1 and is not yet due daily.
    const double days = std::trunc(std::fabs(now - lastCheck));
    switch (frequency) {
    case UPDATE_CHECK_ALWAYS:
        return true;
    case UPDATE_CHECK_DAILY:
        return days > 1;
    case UPDATE_CHECK_WEEKLY:
        return days > 7;
    case UPDATE_CHECK_MONTHLY:
        return days > 30;
    default:
        return false;
    }
}
