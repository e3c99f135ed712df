// The front end of the update check that the main window uses: a check on a schedule at start-up
// and a check on demand from the Help menu, for one product code. A manager lives for one check.
#pragma once

#include "framework/app/Updateschedule.h"

#include <string>

class TWebUpdateForm;

namespace App {

class WebUpdateManager {
public:
    // Makes the (hidden) update window, owned by the program's main window.
    explicit WebUpdateManager(const std::string& productCode);
    // Frees the update window, or, while it still downloads, leaves it to free itself when done.
    ~WebUpdateManager();
    WebUpdateManager(const WebUpdateManager&) = delete;
    WebUpdateManager& operator=(const WebUpdateManager&) = delete;

    const std::string& ProductCode() const { return productCode_; }
    TWebUpdateForm& Window() { return *window_; }

    // Checks when the schedule says a check is due (without a word when there is nothing new);
    // the schedule's last check then becomes now, whether or not a check ran.
    void ScheduledCheck(update_schedule_struct& schedule);
    // Checks and says so also when there is nothing new.
    void ManualCheck();
    // Asks the update site for a newer version and, when the user wants to see what is new, shows
    // the update window modally.
    void CheckAndOffer(bool verbose);

private:
    std::string productCode_;
    TWebUpdateForm* window_;
};

} // namespace App
