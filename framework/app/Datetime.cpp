/*
 * Converts between calendar parts and the stored DateTime double, and between that double and ISO
 * 8601 text. EncodeDateTime checks the parts, counts days from the 1899-12-30 epoch through
 * DaysFromCivil and adds the time of day as a fraction. DecodeDateTime undoes this with
 * CivilFromDays after splitting off whole milliseconds. The text functions go through these two,
 * so the year range 1..9999 and the validity checks apply to text as well.
 */
#include "framework/app/Datetime.h"

#include "framework/utils/Numbertext.h"

#include <cmath>
#include <cstdint>

namespace App {
namespace {

constexpr std::int64_t MillisecondsPerDay = 86400000;

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Indexing with month - 1 needs month in 1..12; EncodeDateTime tests the month before it calls
    // this, because the || chain stops at the first failure.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Counts years from March, so a leap day falls at the end of its year and January and February
    // belong to the year before. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    // The inverse of DaysFromCivil: shifts to the March-based count, splits off 400-year eras of
    // 146097 days, then finds the year of the era and the day within that year.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The day number of the epoch, so that 1900-01-01 encodes as 2.0.
const std::int64_t EpochDays = DaysFromCivil(1899, 12, 30);

// Reads exactly count digits, with no sign or blanks, and advances i only on success.
bool ReadDigits(std::string_view text, std::size_t& i, std::size_t count, int& value)
{
    if (i + count > text.size())
        return false;
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char c = text[i + k];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    i += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& i, char c)
{
    if (i >= text.size() || text[i] != c)
        return false;
    ++i;
    return true;
}

} // namespace

bool EncodeDateTime(const DateTimeParts& p, DateTime& value)
{
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
        p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999)
        return false;
    const double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - EpochDays);
    const double time = ((p.hour * 60.0 + p.minute) * 60.0 + p.second + p.millisecond / 1000.0) / 86400.0;
    // Before the epoch the time is subtracted, so it runs away from zero: 1899-12-29 12:00 is -1 -
    // 0.5 = -1.5.
    value = days >= 0 ? days + time : days - time;
    return true;
}

bool DecodeDateTime(DateTime value, DateTimeParts& parts)
{
    if (!std::isfinite(value) || std::fabs(value) > 3000000.0)
        return false;
    // trunc rounds toward zero, which matches the sign rule in EncodeDateTime: for -1.5 the day is
    // -1, and the fraction 0.5 gives 12:00.
    std::int64_t day = static_cast<std::int64_t>(std::trunc(value));
    std::int64_t ms = std::llround(std::fabs(value - static_cast<double>(day)) * MillisecondsPerDay);
    // Rounding can reach a full day, as with a fraction of 0.9999999999; the time then becomes
    // 00:00:00.000.
    if (ms >= MillisecondsPerDay) {
        ms -= MillisecondsPerDay;
        ++day; // the next calendar day, whichever side of the epoch
    }
    int year = 0, month = 0, dayOfMonth = 0;
    CivilFromDays(day + EpochDays, year, month, dayOfMonth);
    if (year < 1 || year > 9999)
        return false;
    parts = {year, month, dayOfMonth, static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
             static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
    return true;
}

std::string DateTimeToIso8601(DateTime value)
{
    DateTimeParts p;
    if (!DecodeDateTime(value, p))
        return "";
    return Utils::FormatPrintf("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.year, p.month, p.day, p.hour, p.minute,
                               p.second, p.millisecond);
}

bool Iso8601ToDateTime(std::string_view text, DateTime& value)
{
    DateTimeParts p;
    std::size_t i = 0;
    if (!ReadDigits(text, i, 4, p.year) || !Expect(text, i, '-') || !ReadDigits(text, i, 2, p.month) ||
        !Expect(text, i, '-') || !ReadDigits(text, i, 2, p.day))
        return false;
    if (i < text.size() && (text[i] == 'T' || text[i] == ' ')) {
        ++i;
        if (!ReadDigits(text, i, 2, p.hour) || !Expect(text, i, ':') || !ReadDigits(text, i, 2, p.minute))
            return false;
        if (Expect(text, i, ':')) {
            if (!ReadDigits(text, i, 2, p.second))
                return false;
            if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
                ++i;
                int place = 100;
                const std::size_t start = i;
                // Fraction digits fill the hundreds, tens and units of milliseconds. From the
                // fourth digit on, place is 0, so extra digits are read but dropped: ".1239" gives
                // 123.
                for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, place /= 10)
                    p.millisecond += (text[i] - '0') * place;
                if (i == start)
                    return false;
            }
        }
    }
    // The Z is optional. Requiring i to reach the end rejects any other trailing text, and time
    // fields that are not given keep their zero defaults.
    Expect(text, i, 'Z');
    return i == text.size() && EncodeDateTime(p, value);
}

} // namespace App
