/*
 * Settings keeps one IniSettings object open on the given file for its whole lifetime and maps
 * each Read/Write pair onto one key of Section. Reads fall back to the defaults passed here when a
 * key is absent. Writes go through the IniSettings object, and Save asks it to update the file and
 * then reports its state.
 */
#include "workbench/Appsettings.h"

#include "framework/app/Clock.h"
#include "framework/app/IniSettings.h"
#include "framework/app/Updateschedule.h"

namespace App {
namespace {

constexpr std::int32_t DefaultListCount = 100;
const std::string RecentProjectsKey = "RecentProjects";
const std::string WinParmsKey = "WinParms";
const std::string FrequencyKey = "UpdateCheckFrequency";
const std::string LastCheckKey = "LastUpdateCheck";

} // namespace

// Access::Read becomes the IniSettings read-only flag, and DefaultListCount is passed along as its
// third argument.
Settings::Settings(const std::string& path, Access access)
    : ini_(std::make_unique<IniSettings>(path, access == Access::Read, DefaultListCount))
{
}

Settings::~Settings() = default;

std::vector<std::string> Settings::ReadRecentProjects() const
{
    return ini_->ReadStringList(Section, RecentProjectsKey);
}

void Settings::WriteRecentProjects(const std::vector<std::string>& projects)
{
    ini_->WriteStringList(Section, RecentProjectsKey, projects);
}

win_parms_struct Settings::ReadWindowPlacement() const
{
    return ini_->ReadWindowPlacement(Section, WinParmsKey, win_parms_struct{});
}

void Settings::WriteWindowPlacement(std::int32_t top, std::int32_t left, std::int32_t height, std::int32_t width,
                                    std::int32_t state, bool visible)
{
    win_parms_struct placement;
    placement.top = top;
    placement.left = left;
    placement.height = height;
    placement.width = width;
    placement.state = state;
    placement.visible = visible;
    ini_->WriteWindowPlacement(Section, WinParmsKey, placement);
}

std::int32_t Settings::ReadUpdateCheckFrequency() const
{
    return ini_->ReadInteger(Section, FrequencyKey, UPDATE_CHECK_MONTHLY);
}

void Settings::WriteUpdateCheckFrequency(std::int32_t frequency)
{
    ini_->WriteInteger(Section, FrequencyKey, frequency);
}

// The fallback is the current time from Now(), so a missing key reads as a check that happened
// just now.
DateTime Settings::ReadLastUpdateCheck()
{
    return ini_->ReadDateTime(Section, LastCheckKey, Now(), false);
}

void Settings::WriteLastUpdateCheck(DateTime when)
{
    ini_->WriteDateTime(Section, LastCheckKey, when);
}

// LastError is taken after UpdateFile, so it describes this write. It also overwrites error when
// the write succeeds.
bool Settings::Save(std::string& error)
{
    ini_->UpdateFile();
    error = ini_->LastError();
    return ini_->IsOk();
}

} // namespace App
