// The front end of the update check that the main window uses: a check on a schedule at start-up
// and a check on demand from the Help menu, for one product code. A manager lives for one check.
#pragma once

#include "framework/app/Updateschedule.h"

#include <string>

namespace App {

class WebUpdateManager {
public:
    explicit WebUpdateManager(const std::string& productCode);
    WebUpdateManager(const WebUpdateManager&) = delete;
    WebUpdateManager& operator=(const WebUpdateManager&) = delete;

    const std::string& ProductCode() const { return productCode_; }

    // Checks when the schedule says a check is due (without a word when there is nothing new);
    // the schedule's last check then becomes now, whether or not a check ran.
    void ScheduledCheck(update_schedule_struct& schedule);
    // Checks and says so also when there is nothing new.
    void ManualCheck();
    // Asks the update site for a newer version and offers it.
    void CheckAndOffer(bool verbose);

private:
    std::string productCode_;
};

} // namespace App
