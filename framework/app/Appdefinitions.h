// Constants, small shared records and the busy-flag guard used across the program.
#pragma once

#include <cstdint>
#include <string>

std::int32_t NullIntegerMarker();

inline const std::int32_t NULL_INT = NullIntegerMarker();
inline constexpr double MICROSECONDS_PER_DAY = 86400000000.0;
inline constexpr double ONE_MICROSECOND_DAYS = 1.0 / MICROSECONDS_PER_DAY;
inline constexpr double PI = 3.141592653589793;

// File-dialog filters: "description|patterns|", joined by plain concatenation.
inline constexpr const char* FILTER_P1 = "P1 files|*p1*|";
inline constexpr const char* FILTER_P2 = "P2 files|*p2*|";
inline constexpr const char* FILTER_P6 = "P6 files|*p6*|";
inline constexpr const char* FILTER_PX11 = "Px11 files|*.??11|";
inline constexpr const char* FILTER_SPS = "SPS files|*.s;*.s??;*.r;*.r??|";
inline constexpr const char* FILTER_SPS_WITH_RELATIONS = "SPS files|*.s;*.s??;*.r;*.r??;*.x;*.x??|";
inline constexpr const char* FILTER_ZIP = "Zip files|*.zip|";
inline constexpr const char* FILTER_TEXT = "Text files|*.txt|";
inline constexpr const char* FILTER_CSV = "CSV files|*.csv|";
inline constexpr const char* FILTER_RTF = "Rich Text Files|*.rtf|";
inline constexpr const char* FILTER_LOG = "Log files|*.log|";
inline constexpr const char* FILTER_CONFIG = "Config files|*.config|";
inline constexpr const char* FILTER_GEODETIC = "Geodetic parameter files|*.geo|";
inline constexpr const char* FILTER_DXF = "DXF files|*.dxf|";
inline constexpr const char* FILTER_SHAPEFILE = "Shapefiles|*.shp|";
inline constexpr const char* FILTER_GRAPHICS = "Graphics files|*.dxf;*.shp;|";
inline constexpr const char* FILTER_PDF = "PDF files|*.pdf|";
inline constexpr const char* FILTER_ADS = "ADS files|*.ads|";
inline constexpr const char* FILTER_ALL = "All files|*.*|";
inline constexpr const char* FILTER_IMAGE = "Image files|*.bmp;*.jpg;*.png;|";

// The maker's identity.
inline const std::string MAKER_COMPANY_NAME = "Drovane Limited";
inline const std::string MAKER_SHORT_NAME = "Drovane";
inline const std::string MAKER_WEBSITE = "https://www.drovane.example";
inline const std::string MAKER_WEBSITE_TEXT = "www.drovane.example";
inline const std::string MAKER_WEBSITE_LINK =
    "<a href=\"" + MAKER_WEBSITE + "\">" + MAKER_WEBSITE_TEXT + "</a>";
inline const std::string MAKER_FOOTER = MAKER_COMPANY_NAME + " - " + MAKER_WEBSITE;
inline const std::string MAKER_SUPPORT_EMAIL = "support@drovane.example";
inline const std::string MAKER_OFFICE_EMAIL = "office@drovane.example";
inline const std::string MAKER_ADDRESS = "1 Harbour Row, Aberdeen AB11 5AA, United Kingdom";
inline const std::string MAKER_PHONE = "+44 1224 000000";
inline const std::string DEFAULT_DATABASES_FOLDER = "C:\\Drovane\\Databases";

// A window's placement as stored in settings files.
struct win_parms_struct {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t state = 0; // 0 normal, 1 minimised, 2 maximised
    bool visible = true;
};

// The value range of one plotted series.
struct series_range_struct {
    std::int32_t reserved0 = 0;
    double mean = 0.0;
    double min = 0.0;
    double max = 0.0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;

    // Widens this range by other. The comparisons are written so that a NaN in other changes
    // nothing and a NaN here stays.
    void Merge(const series_range_struct& other);
};

// True when the placement's top-left lies on a screen of the given size; with checkSize the
// window must also be more than 10 pixels each way and reach right of x = 0.
bool IsWindowRectOnScreen(const win_parms_struct& placement, bool checkSize, int screenWidth,
                          int screenHeight);

namespace App {

// The record edited by the Options dialog.
struct ApplicationSettings {
    bool showDatabasesPanel = true;
    bool showAppDataPanel = false;
    bool showLaunchOnStartupPanel = false;
    bool showDiskUsagePanel = false;
    std::string databasesPath;
    std::int32_t updateCheckFrequency = 3;
    bool useAppDataPath = false;
    bool runApplicationAtWindowsStartup = false;
    bool diskSpaceWarningActive = true;
    std::int32_t diskSpaceWarningThreshold = 95;
};

} // namespace App

namespace Utils {

// Raises a busy flag for its lifetime; clears it on every exit path.
class Lock {
public:
    explicit Lock(bool& busyFlag) : flag_(busyFlag) { flag_ = true; }
    ~Lock() { flag_ = false; }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    bool& flag_;
};

} // namespace Utils
