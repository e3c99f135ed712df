// Date-times as the program stores them: a double counting days since 1899-12-30 whose fraction
// is the time of day, with their ISO 8601 text.
#pragma once

#include <string>
#include <string_view>

namespace App {

using DateTime = double;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// False for a date or time that does not exist, or a year outside 1..9999.
bool EncodeDateTime(const DateTimeParts& parts, DateTime& value);
// The parts of a value rounded to the nearest millisecond; false when it is not finite or its
// year lies outside 1..9999.
bool DecodeDateTime(DateTime value, DateTimeParts& parts);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" with no time-zone conversion (a local time is stored with its "Z");
// "" for a value that cannot be formatted.
std::string DateTimeToIso8601(DateTime value);
// Reads "YYYY-MM-DD", optionally followed by "T" (or a blank) and "HH:MM", ":SS", a fraction of a
// second and "Z", without conversion. False when the text is not such a date-time.
bool Iso8601ToDateTime(std::string_view text, DateTime& value);

} // namespace App
