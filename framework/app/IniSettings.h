// The program's configuration files: one INI file held in memory with typed reads and writes.
// The object reads the file when it is made, writes it back at once unless it is read-only, and
// writes it again when it is destroyed. Nothing throws: a failure clears the ok flag and records
// the last error text. Files are written as UTF-8 with "\r\n" line ends and replaced atomically.
// Loads open the file read-only, so that loading never changes it.
#pragma once

#include "framework/app/Appdefinitions.h"
#include "framework/app/Datetime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App {

class IniFile;

// A settings file larger than this is refused, not read.
inline constexpr std::size_t MAX_SETTINGS_FILE_BYTES = std::size_t{16} << 20;

// What the settings file at path holds: "" when there is no file. False, with the file-error text
// in error, when it cannot be read, is no regular file or is larger than MAX_SETTINGS_FILE_BYTES.
bool ReadSettingsFile(const std::string& path, std::string& bytes, std::string& error);

class IniSettings {
public:
    // An empty path means DefaultSettingsPath(); a relative path is taken from the current folder.
    // Missing folders are created. A file that ReadSettingsFile refuses leaves the object without
    // a file: it is not ok, its reads give their defaults and it never writes.
    IniSettings(const std::string& path, bool readOnly, std::int32_t defaultListCount);
    // An object over INI text in memory, tied to no file: it neither reads nor writes one.
    struct InMemoryText {};
    IniSettings(InMemoryText, std::string_view text, std::int32_t defaultListCount);
    virtual ~IniSettings();
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;

    bool IsOk() const { return ok_; }
    const std::string& LastError() const { return lastError_; }
    const std::string& Path() const { return path_; }
    // Writes the in-memory file to disk (also for a read-only object; never for one in memory
    // only); a failure clears the ok flag.
    void UpdateFile();
    // The in-memory file as UpdateFile writes it.
    std::string Text() const;

    // Strings; with quote the value is stored between "<<" and ">>", so that its surrounding
    // blanks survive; with unquote a leading "<<" and a trailing ">>" are removed.
    void WriteString(const std::string& section, const std::string& key, const std::string& value, bool quote = false);
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue,
                           bool unquote = false) const;
    // The same for 8-bit Latin-1 texts; ReadCString copies at most size - 1 bytes and a NUL.
    void WriteCString(const std::string& section, const std::string& key, const char* value, bool quote = false);
    void ReadCString(const std::string& section, const std::string& key, const char* defaultValue, char* buffer,
                     std::int32_t size, bool unquote = false) const;

    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    // Decimal, or hexadecimal after "0x" or "$"; the default for anything else.
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t defaultValue) const;
    // Fixed-point text with exactly `decimals` decimals and '.'; WriteFloat narrows the value to
    // single precision first.
    void WriteFloat(const std::string& section, const std::string& key, float value, std::int32_t decimals);
    void WriteDouble(const std::string& section, const std::string& key, double value, std::int32_t decimals);
    // The default for a missing key, an empty value or text that is not a number.
    double ReadFloat(const std::string& section, const std::string& key, float defaultValue) const;
    // The default for a missing key or an empty value; text that is not a number reads as 0.0.
    double ReadDouble(const std::string& section, const std::string& key, double defaultValue) const;
    // "1" or "0"; read as an integer, non-zero is true.
    void WriteBool(const std::string& section, const std::string& key, bool value);
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Arrays: element i under key + "_" + i, no count key. A write erases the old list first.
    void WriteIntegerArray(const std::string& section, const std::string& key, const std::int32_t* values, std::int32_t n);
    void ReadIntegerArray(const std::string& section, const std::string& key, std::int32_t defaultValue,
                          std::int32_t* values, std::int32_t n) const;
    // Each element through WriteFloat (single precision).
    void WriteDoubleArray(const std::string& section, const std::string& key, const double* values,
                          std::int32_t decimals, std::int32_t n);
    void ReadDoubleArray(const std::string& section, const std::string& key, double defaultValue, double* values,
                         std::int32_t n) const;
    void WriteBoolArray(const std::string& section, const std::string& key, const bool* values, std::int32_t n);
    void ReadBoolArray(const std::string& section, const std::string& key, bool defaultValue, bool* values,
                       std::int32_t n) const;

    // String lists: key + "_Count" and item i under key + "_" + i.
    void WriteStringList(const std::string& section, const std::string& key, const std::vector<std::string>& list);
    // Items 0 to count - 1 that exist (count from the count key, else defaultListCount); missing
    // items are skipped.
    std::vector<std::string> ReadStringList(const std::string& section, const std::string& key) const;
    static std::string CountKey(const std::string& key);
    // Deletes the items below the larger of the stored count and defaultListCount; the count key
    // stays.
    void EraseList(const std::string& section, const std::string& key);

    // Date-times as ISO 8601 text ("2024-05-01T13:45:00.000Z"), without time-zone conversion.
    void WriteDateTime(const std::string& section, const std::string& key, DateTime value);
    DateTime ReadDateTime(const std::string& section, const std::string& key, DateTime defaultValue,
                          bool convertLegacy);
    // The stored text read in the user's locale's date and time format.
    DateTime ReadLegacyDateTime(const std::string& section, const std::string& key, DateTime defaultValue) const;

    // Six keys: "_Top", "_Left", "_Height", "_Width", "_State" and "_Visible".
    void WriteWindowPlacement(const std::string& section, const std::string& key, const win_parms_struct& placement);
    win_parms_struct ReadWindowPlacement(const std::string& section, const std::string& key,
                                         const win_parms_struct& defaults) const;

private:
    void Fail(const std::string& error);
    // The stored text, or nullptr when the key (or the file) is missing.
    const std::string* Find(const std::string& section, const std::string& key) const;

    std::string path_;
    std::unique_ptr<IniFile> file_;
    bool ok_ = true;
    bool readOnly_ = false;
    std::string lastError_;
    std::int32_t defaultListCount_ = 0;
};

} // namespace App

// The program's settings file: its name, its folder (the per-user folder when the file is already
// there, else the program's folder) and its path.
std::string SettingsFileName();
std::string SettingsFolder();
std::string DefaultSettingsPath();
