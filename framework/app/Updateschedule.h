// When the update check at start-up is due.
#pragma once

#include "framework/app/Datetime.h"

#include <cstdint>

// Update-check frequency codes.
inline constexpr std::int32_t UPDATE_CHECK_ALWAYS = 0;
inline constexpr std::int32_t UPDATE_CHECK_DAILY = 1;
inline constexpr std::int32_t UPDATE_CHECK_WEEKLY = 2;
inline constexpr std::int32_t UPDATE_CHECK_MONTHLY = 3;
inline constexpr std::int32_t UPDATE_CHECK_NEVER = 4;

struct update_schedule_struct {
    std::int32_t frequency = UPDATE_CHECK_MONTHLY;
    App::DateTime lastCheck = 0.0; // the time of the previous start's check
};

// Always for code 0; for 1, 2 and 3 when the whole days between the last check and now (either
// way round) exceed 1, 7 or 30; never for 4 or any other code.
bool IsUpdateCheckDue(std::int32_t frequency, App::DateTime lastCheck, App::DateTime now);
