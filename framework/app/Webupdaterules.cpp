/*
 * Implements the update window's rules that need no widgets: cutting release notes down to the
 * newer versions, filtering and scaling download progress, and recognising error statuses.
 */
#include "framework/app/Webupdaterules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace App {

std::vector<std::string> SelectWhatsNewLines(const std::vector<std::string>& lines, const std::string& runningVersion)
{
    const std::string header = "Version: " + runningVersion;
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&header](const std::string& line) { return line.starts_with(header); });
    if (found == lines.end())
        return lines;
    const auto firstNote = std::find_if(found + 1, lines.end(), [](const std::string& line) {
        return line.find("Version") == std::string::npos;
    });
    return {lines.begin(), firstNote - 1}; // firstNote lies past the header, so this is not before begin
}

bool IsSetupFileProgress(const std::string& fileName, std::int64_t size)
{
    // The match is case-sensitive, and a size of 0 or below counts as unknown.
    return size > 0 && fileName.find("setup") != std::string::npos;
}

int DownloadPercent(std::int64_t size, std::int64_t position)
{
    // Example: position 1999 of size 2000 gives 99.95, truncated to 99. Working in double avoids
    // multiplying an int64 by 100.
    return static_cast<int>(std::trunc(static_cast<double>(position) / static_cast<double>(size) * 100.0));
}

bool IsUpdateErrorStatus(int statusCode)
{
    return statusCode == UPDATE_STATUS_DOWNLOAD_FAILED || statusCode == UPDATE_STATUS_DIGEST_MISMATCH ||
           statusCode == UPDATE_STATUS_FILE_FAILED;
}

std::string UpdateErrorText(const std::string& text, int errorCode)
{
    return text + ", error code " + std::to_string(errorCode);
}

} // namespace App
