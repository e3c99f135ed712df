#include "framework/app/qt/Webupdatemanager.h"

#include "framework/app/Clock.h"

namespace App {

WebUpdateManager::WebUpdateManager(const std::string& productCode) : productCode_(productCode)
{
}

void WebUpdateManager::ScheduledCheck(update_schedule_struct& schedule)
{
    const DateTime now = Now();
    if (IsUpdateCheckDue(schedule.frequency, schedule.lastCheck, now))
        CheckAndOffer(false);
    schedule.lastCheck = now;
}

void WebUpdateManager::ManualCheck()
{
    CheckAndOffer(true);
}

void WebUpdateManager::CheckAndOffer(bool /*verbose*/)
{
    // The program has no update window and no update site connection yet: there is nothing to
    // ask and nothing to offer.
}

} // namespace App
