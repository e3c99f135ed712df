/*
 * Drives the update check for one product. It decides when a scheduled check is due, asks the
 * update window for a newer version and, when the user agrees, shows that window modally. The
 * window is freed with the manager unless a download is still running.
 */
#include "framework/app/qt/Webupdatemanager.h"

#include "framework/app/Clock.h"
#include "framework/app/qt/WebUpdateForm.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Hooks.h"

namespace App {

WebUpdateManager::WebUpdateManager(const std::string& productCode)
    : productCode_(productCode), window_(new TWebUpdateForm(Gui::MainForm(), productCode))
{
}

WebUpdateManager::~WebUpdateManager()
{
    if (window_->IsBusy())
        window_->FreeWhenDone(); // a download still runs: its end frees the window (or the main window does)
    else
        delete window_;
}

void WebUpdateManager::ScheduledCheck(update_schedule_struct& schedule)
{
    const DateTime now = Now();
    if (IsUpdateCheckDue(schedule.frequency, schedule.lastCheck, now))
        CheckAndOffer(false);
    // The last check is stamped after the check runs, and also when no check was due.
    schedule.lastCheck = now;
}

void WebUpdateManager::ManualCheck()
{
    CheckAndOffer(true);
}

void WebUpdateManager::CheckAndOffer(bool verbose)
{
    if (window_->CheckForNewVersion()) {
        if (ShowInformation("There is a new version available, would you like to see what's new?", 4) == 6)
            Gui::ExecModal(*window_);
    } else if (verbose) {
        ShowInformation("There are no updates available at the moment.", 0);
    }
}

} // namespace App
