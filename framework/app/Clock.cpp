/*
 * Supplies the current local date-time as a DateTime. It comes from a replaceable function held in
 * one shared static or, when none is set, from the system clock, broken into local calendar parts
 * and encoded with EncodeDateTime.
 */
#include "framework/app/Clock.h"

#include <chrono>
#include <ctime>

namespace App {
namespace {

std::function<DateTime()>& Clock()
{
    // A function-local static is built on first use, so SetClock and Now work even before other
    // statics are set up.
    static std::function<DateTime()> clock;
    return clock;
}

} // namespace

DateTime Now()
{
    return Clock() ? Clock()() : SystemNow();
}

DateTime SystemNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    DateTimeParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second counts as the one before
    parts.millisecond = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count());
    // Keeps the field within 0..999, which EncodeDateTime requires; if that still refused the
    // parts, the result would stay 0.0.
    if (parts.millisecond < 0 || parts.millisecond > 999)
        parts.millisecond = 0;
    DateTime value = 0.0;
    EncodeDateTime(parts, value);
    return value;
}

void SetClock(std::function<DateTime()> clock)
{
    Clock() = std::move(clock);
}

} // namespace App
