// The rules of the update window that need no window: which release notes it shows, which
// download progress it reports and which status reports are errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace App {

// The release notes of the versions newer than the running one. Their header lines begin with
// "Version: " and the version. With no header for the running version every line is shown;
// otherwise, with s the first line after that header that does not mention "Version" (or the
// end), the lines before s - 1: for notes that list the newest version first, the notes of the
// newer versions.
std::vector<std::string> SelectWhatsNewLines(const std::vector<std::string>& lines, const std::string& runningVersion);

// Progress is shown only for the installer: a file whose name holds "setup" (in that case) and
// whose size is known.
bool IsSetupFileProgress(const std::string& fileName, std::int64_t size);
// The whole percentage of size (above 0) that position has reached, computed without overflow.
int DownloadPercent(std::int64_t size, std::int64_t position);

// Status codes of the update component.
inline constexpr int UPDATE_STATUS_DOWNLOAD_FAILED = 1;
inline constexpr int UPDATE_STATUS_DIGEST_MISMATCH = 2;
inline constexpr int UPDATE_STATUS_FILE_FAILED = 255;
// Whether a status code reports an error (1, 2 and 255).
bool IsUpdateErrorStatus(int statusCode);
// text + ", error code " + the code.
std::string UpdateErrorText(const std::string& text, int errorCode);

} // namespace App
