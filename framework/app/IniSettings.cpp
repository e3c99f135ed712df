/*
 * Keeps the program's settings as one IniFile in memory, loaded through ReadSettingsFile when the
 * object is built. Every typed read goes through Find and every typed write through WriteString,
 * both on file_. While file_ is null, reads give their defaults and writes do nothing. Arrays and
 * string lists spread their items over keys built by ItemKey and CountKey, and each list write
 * first erases the old items with EraseList. Failures from the file system or from exceptions only
 * go to Fail, which records the text and clears ok_.
 */
#include "framework/app/IniSettings.h"

#include "framework/app/Inifile.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Stringutils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <sstream>
#include <system_error>

#include <sys/stat.h>

namespace App {
namespace {

// Markers around a quoted value, so that leading and trailing blanks of the value survive in the
// file.
constexpr const char* QuoteOpen = "<<";
constexpr const char* QuoteClose = ">>";

// Each marker is removed on its own: "<<abc" gives "abc" and "abc>>" also gives "abc".
std::string Unquoted(std::string text)
{
    if (text.starts_with(QuoteOpen))
        text.erase(0, 2);
    if (text.ends_with(QuoteClose))
        text.erase(text.size() - 2);
    return text;
}

// "Recent" with 2 gives "Recent_2".
std::string ItemKey(const std::string& key, std::int32_t i)
{
    return key + "_" + std::to_string(i);
}

// Parses text with the user's locale's date and time format.
bool ParseLocaleDateTime(const std::string& text, DateTime& value)
{
    // std::locale("") throws runtime_error when the environment names no usable locale; the
    // classic locale is then kept.
    std::locale userLocale = std::locale::classic();
    try {
        userLocale = std::locale("");
    } catch (const std::runtime_error&) {
    }
    // Tries date and time first, then a date alone, whose time stays 00:00:00 because tm starts
    // zeroed.
    for (const char* format : {"%x %X", "%x"}) {
        std::tm tm{};
        std::istringstream in(text);
        in.imbue(userLocale);
        in >> std::get_time(&tm, format);
        // The whole text must be consumed, so a date followed by other text does not match the
        // date-only format.
        if (!in.fail() && in.peek() == std::char_traits<char>::eof()) {
            // tm counts years from 1900 and months from 0; EncodeDateTime then refuses any date
            // that does not exist.
            const DateTimeParts parts{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
            return EncodeDateTime(parts, value);
        }
    }
    return false;
}

} // namespace

bool ReadSettingsFile(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    struct stat status {};
    // Only a missing file counts as empty; other stat failures go on to the read below, which
    // decides the result.
    if (::stat(path.c_str(), &status) != 0 && errno == ENOENT)
        return true;
    const auto tooLarge = [&] {
        bytes.clear();
        error = FileErrorText(path, "The file is too large to be a settings file");
        return false;
    };
    // st_size is checked only for regular files, so an oversized file is refused without being
    // read.
    if (S_ISREG(status.st_mode) && status.st_size > static_cast<off_t>(MAX_SETTINGS_FILE_BYTES))
        return tooLarge();
    // Reading one byte past the limit catches a file whose size stat did not give or that grew
    // after stat.
    if (!Utils::ReadFileStart(path, MAX_SETTINGS_FILE_BYTES + 1, bytes, error))
        return false;
    return bytes.size() <= MAX_SETTINGS_FILE_BYTES || tooLarge();
}

IniSettings::IniSettings(const std::string& path, bool readOnly, std::int32_t defaultListCount)
    : readOnly_(readOnly), defaultListCount_(defaultListCount)
{
    try {
        // Made absolute so that a later change of the current folder cannot change which file is
        // written.
        path_ = FullPathOf(path.empty() ? DefaultSettingsPath() : path);
        std::error_code ec;
        // Checks the root of the path before any folder is created under it.
        const std::string root = std::filesystem::path(path_).root_path().string();
        if (!std::filesystem::is_directory(root, ec)) {
            Fail("cannot find drive " + root);
            return;
        }
        std::string error;
        if (!Utils::CreateFolderOf(path_, error)) {
            Fail(error);
            return;
        }
        std::string bytes;
        if (!ReadSettingsFile(path_, bytes, error)) {
            Fail(error);
            return;
        }
        // file_ is set only after a successful read, so each earlier return leaves the object
        // without a file.
        file_ = std::make_unique<IniFile>(bytes);
        // An immediate write makes IsOk report straight after construction whether the file can be
        // written.
        if (!readOnly_)
            UpdateFile();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

// path_ stays empty, so UpdateFile returns at once; readOnly_ is true, so the destructor does not
// call it either.
IniSettings::IniSettings(InMemoryText, std::string_view text, std::int32_t defaultListCount)
    : file_(std::make_unique<IniFile>(text)), readOnly_(true), defaultListCount_(defaultListCount)
{
}

IniSettings::~IniSettings()
{
    if (!readOnly_)
        UpdateFile();
}

void IniSettings::Fail(const std::string& error)
{
    ok_ = false;
    lastError_ = error;
}

void IniSettings::UpdateFile()
{
    // No file means a failed load or an in-memory object; nothing is written then.
    if (!file_ || path_.empty())
        return;
    try {
        std::string error;
        if (!Utils::WriteFileAtomically(path_, file_->Text(), error))
            Fail(error);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

std::string IniSettings::Text() const
{
    return file_ ? file_->Text() : std::string();
}

const std::string* IniSettings::Find(const std::string& section, const std::string& key) const
{
    return file_ ? file_->Find(section, key) : nullptr;
}

void IniSettings::WriteString(const std::string& section, const std::string& key, const std::string& value, bool quote)
{
    if (file_)
        file_->Set(section, key, quote ? QuoteOpen + value + QuoteClose : value);
}

std::string IniSettings::ReadString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    bool unquote) const
{
    const std::string* stored = Find(section, key);
    // With unquote the default value is unquoted as well.
    const std::string& text = stored ? *stored : defaultValue;
    return unquote ? Unquoted(text) : text;
}

void IniSettings::WriteCString(const std::string& section, const std::string& key, const char* value, bool quote)
{
    // The file holds UTF-8, so Latin-1 text is converted on the way in; a null value is stored as
    // an empty string.
    WriteString(section, key, Latin1ToUtf8(value ? value : ""), quote);
}

void IniSettings::ReadCString(const std::string& section, const std::string& key, const char* defaultValue,
                              char* buffer, std::int32_t size, bool unquote) const
{
    if (!buffer || size <= 0)
        return;
    // The default takes the same path as stored text: to UTF-8, through ReadString, then back to
    // Latin-1.
    const std::string text =
        Utf8ToLatin1(ReadString(section, key, Latin1ToUtf8(defaultValue ? defaultValue : ""), unquote));
    // Truncates to leave room for the NUL: size 4 and text "abcdef" give "abc".
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void IniSettings::WriteInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

std::int32_t IniSettings::ReadInteger(const std::string& section, const std::string& key, std::int32_t defaultValue) const
{
    const std::string* stored = Find(section, key);
    return stored ? StrToIntDefault(*stored, defaultValue) : defaultValue;
}

void IniSettings::WriteFloat(const std::string& section, const std::string& key, float value, std::int32_t decimals)
{
    // The value is narrowed to float and widened again before formatting, so more decimals than
    // single precision holds show rounding digits.
    WriteDouble(section, key, static_cast<double>(value), decimals);
}

void IniSettings::WriteDouble(const std::string& section, const std::string& key, double value, std::int32_t decimals)
{
    WriteString(section, key, Utils::FormatFixed(value, decimals));
}

double IniSettings::ReadFloat(const std::string& section, const std::string& key, float defaultValue) const
{
    const std::string* stored = Find(section, key);
    double value = 0.0;
    // A value that fails to parse falls back to the default, unlike in ReadDouble.
    return stored && Utils::ParseFloat(*stored, value) ? value : static_cast<double>(defaultValue);
}

double IniSettings::ReadDouble(const std::string& section, const std::string& key, double defaultValue) const
{
    const std::string* stored = Find(section, key);
    if (!stored || stored->empty())
        return defaultValue;
    return StrToFloatDot(*stored, 0.0);
}

void IniSettings::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool IniSettings::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    // The default passes through as 1 or 0, so a missing key gives defaultValue back.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniSettings::WriteIntegerArray(const std::string& section, const std::string& key, const std::int32_t* values,
                                    std::int32_t n)
{
    // Arrays store no count key, so the erase reaches the items below defaultListCount_, or below
    // a count key's value if one is stored.
    EraseList(section, key);
    for (std::int32_t i = 0; i < n; ++i)
        WriteInteger(section, ItemKey(key, i), values[i]);
}

void IniSettings::ReadIntegerArray(const std::string& section, const std::string& key, std::int32_t defaultValue,
                                   std::int32_t* values, std::int32_t n) const
{
    for (std::int32_t i = 0; i < n; ++i)
        values[i] = ReadInteger(section, ItemKey(key, i), defaultValue);
}

void IniSettings::WriteDoubleArray(const std::string& section, const std::string& key, const double* values,
                                   std::int32_t decimals, std::int32_t n)
{
    EraseList(section, key);
    for (std::int32_t i = 0; i < n; ++i)
        WriteFloat(section, ItemKey(key, i), static_cast<float>(values[i]), decimals);
}

void IniSettings::ReadDoubleArray(const std::string& section, const std::string& key, double defaultValue,
                                  double* values, std::int32_t n) const
{
    for (std::int32_t i = 0; i < n; ++i)
        values[i] = ReadFloat(section, ItemKey(key, i), static_cast<float>(defaultValue));
}

void IniSettings::WriteBoolArray(const std::string& section, const std::string& key, const bool* values, std::int32_t n)
{
    EraseList(section, key);
    for (std::int32_t i = 0; i < n; ++i)
        WriteBool(section, ItemKey(key, i), values[i]);
}

void IniSettings::ReadBoolArray(const std::string& section, const std::string& key, bool defaultValue, bool* values,
                                std::int32_t n) const
{
    for (std::int32_t i = 0; i < n; ++i)
        values[i] = ReadBool(section, ItemKey(key, i), defaultValue);
}

void IniSettings::WriteStringList(const std::string& section, const std::string& key,
                                  const std::vector<std::string>& list)
{
    EraseList(section, key);
    // The count is written after the erase; EraseList keeps the count key, and this write replaces
    // it.
    WriteInteger(section, CountKey(key), static_cast<std::int32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        WriteString(section, ItemKey(key, static_cast<std::int32_t>(i)), list[i]);
}

std::vector<std::string> IniSettings::ReadStringList(const std::string& section, const std::string& key) const
{
    std::vector<std::string> list;
    if (!file_)
        return list;
    // A list written with WriteStringList always has its count key; defaultListCount_ only covers
    // lists without one.
    const std::int32_t count = ReadInteger(section, CountKey(key), defaultListCount_);
    // Items come as index and value pairs; only the values are kept, in the order IndexedValues
    // gives them.
    for (auto& [index, value] : file_->IndexedValues(section, key, count))
        list.push_back(std::move(value));
    return list;
}

std::string IniSettings::CountKey(const std::string& key)
{
    return key + "_Count";
}

void IniSettings::EraseList(const std::string& section, const std::string& key)
{
    if (!file_)
        return;
    // The larger of the two counts clears items left by an older, longer list: stored 3 and
    // default 10 erase items 0 to 9.
    const std::int32_t stored = ReadInteger(section, CountKey(key), 0);
    file_->EraseIndexed(section, key, std::max(stored, defaultListCount_));
}

void IniSettings::WriteDateTime(const std::string& section, const std::string& key, DateTime value)
{
    WriteString(section, key, DateTimeToIso8601(value));
}

DateTime IniSettings::ReadDateTime(const std::string& section, const std::string& key, DateTime defaultValue,
                                   bool convertLegacy)
{
    // When the stored text parses in the user's locale format, it is rewritten as ISO text before
    // the normal read below; a legacy value equal to the default is not rewritten.
    if (convertLegacy) {
        const DateTime legacy = ReadLegacyDateTime(section, key, defaultValue);
        if (legacy != defaultValue)
            WriteDateTime(section, key, legacy);
    }
    const std::string* stored = Find(section, key);
    DateTime value = 0.0;
    // A missing key, an empty value or text that is not an ISO date-time all give the default.
    if (!stored || stored->empty() || !Iso8601ToDateTime(*stored, value))
        return defaultValue;
    return value;
}

DateTime IniSettings::ReadLegacyDateTime(const std::string& section, const std::string& key,
                                         DateTime defaultValue) const
{
    // Blanks around the stored text are trimmed before parsing.
    const std::string text = Trim(ReadString(section, key, ""));
    DateTime value = 0.0;
    return !text.empty() && ParseLocaleDateTime(text, value) ? value : defaultValue;
}

void IniSettings::WriteWindowPlacement(const std::string& section, const std::string& key,
                                       const win_parms_struct& placement)
{
    // Each field gets its own key made from key and a suffix, so ReadWindowPlacement can fall back
    // on defaults field by field.
    WriteInteger(section, key + "_Top", placement.top);
    WriteInteger(section, key + "_Left", placement.left);
    WriteInteger(section, key + "_Height", placement.height);
    WriteInteger(section, key + "_Width", placement.width);
    WriteInteger(section, key + "_State", placement.state);
    WriteBool(section, key + "_Visible", placement.visible);
}

win_parms_struct IniSettings::ReadWindowPlacement(const std::string& section, const std::string& key,
                                                  const win_parms_struct& defaults) const
{
    win_parms_struct p;
    p.top = ReadInteger(section, key + "_Top", defaults.top);
    p.left = ReadInteger(section, key + "_Left", defaults.left);
    p.height = ReadInteger(section, key + "_Height", defaults.height);
    p.width = ReadInteger(section, key + "_Width", defaults.width);
    p.state = ReadInteger(section, key + "_State", defaults.state);
    p.visible = ReadBool(section, key + "_Visible", defaults.visible);
    return p;
}

} // namespace App

std::string SettingsFileName()
{
    return ProgramName() + ".ini";
}

std::string SettingsFolder()
{
    // The error_code overload of exists does not throw; an error counts as no file and selects the
    // program folder.
    const std::string userFolder = MakerDataFolder(ProgramName());
    std::error_code ec;
    return std::filesystem::exists(userFolder + "/" + SettingsFileName(), ec) ? userFolder : ProgramFolder();
}

std::string DefaultSettingsPath()
{
    // The file name here matches SettingsFileName.
    return SettingsFolder() + "/" + ProgramName() + ".ini";
}
