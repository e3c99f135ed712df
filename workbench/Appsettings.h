// The application's own settings: one section "APPLICATION" of the program's settings file with
// the recent projects, the main window's placement and the update-check schedule. A short-lived
// object: unless it only reads, the file is written when the object is made and again when it
// goes. Values are stored as handed in, without checks; nothing here throws.
#pragma once

#include "framework/app/Appdefinitions.h"
#include "framework/app/Datetime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace App {

class IniSettings;

class Settings {
public:
    inline static const std::string Section = "APPLICATION";

    enum class Access { Read, ReadWrite };

    // An empty path opens the program's settings file. An object that only reads never writes it.
    explicit Settings(const std::string& path = "", Access access = Access::ReadWrite);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Project names, most recent first.
    std::vector<std::string> ReadRecentProjects() const;
    void WriteRecentProjects(const std::vector<std::string>& projects);
    // Each of the six keys defaults to a default-made win_parms_struct's value.
    win_parms_struct ReadWindowPlacement() const;
    void WriteWindowPlacement(std::int32_t top, std::int32_t left, std::int32_t height, std::int32_t width,
                              std::int32_t state, bool visible);
    // 3 when missing.
    std::int32_t ReadUpdateCheckFrequency() const;
    void WriteUpdateCheckFrequency(std::int32_t frequency);
    // The clock's time when missing or not ISO 8601 text.
    DateTime ReadLastUpdateCheck();
    void WriteLastUpdateCheck(DateTime when);

    // Writes the file now; false, with the file-error text in error, when it could not be read or
    // written.
    bool Save(std::string& error);

private:
    std::unique_ptr<IniSettings> ini_;
};

} // namespace App
