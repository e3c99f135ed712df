// The program's clock: the local date and time as a DateTime. Tests put a clock of their own in
// its place.
#pragma once

#include "framework/app/Datetime.h"

#include <functional>

namespace App {

// The local date and time now, from the clock in use.
DateTime Now();
// The system's local date and time, to the millisecond.
DateTime SystemNow();
// Puts a clock in place; an empty function brings back the system's.
void SetClock(std::function<DateTime()> clock);

} // namespace App
