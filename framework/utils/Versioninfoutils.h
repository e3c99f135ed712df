// The program's identity: product name and version, and the version table compiled into the
// program (the counterpart of a version resource).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

std::string ProductNameText();     // "Trazel"
std::string ProductVersionText();  // "2.04"
double ProductVersionNumber();     // 2.04
std::string ProductAndVersion();   // "Trazel 2.04"
// The text's first two '.'-separated fields as numbers (0 when missing or not a number): "2.4" and
// "2.04" both give {2, 4}, "3" gives {3, 0}.
std::pair<std::int32_t, std::int32_t> VersionTextNumbers(const std::string& text);
// "%d.%02d" of VersionTextNumbers: "2.4" gives "2.04", "3" gives "3.00".
std::string FormatVersionText(const std::string& text);

namespace Utils {

// The fixed version block: signature, structure version, file and product versions as two 32-bit
// words each, flags mask, flags, operating system, file type and subtype, file date as two words.
struct FixedVersionInfo {
    std::uint32_t signature = 0;
    std::uint32_t structureVersion = 0;
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
    std::uint32_t flagsMask = 0;
    std::uint32_t flags = 0;
    std::uint32_t operatingSystem = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMs = 0;
    std::uint32_t fileDateLs = 0;
};

// The version information of a program file. Only the running program carries it (compiled in);
// any other file reads as having none: every string "" and lastError non-zero.
class VersionInfo {
public:
    enum StringValue {
        ProductName, ProductVersionValue, OriginalFilename, FileDescription, FileVersion, CompanyName,
        LegalCopyrightValue, LegalTrademarks, InternalName, PrivateBuild, SpecialBuild, Comments,
        StringValueCount
    };

    // Loads the running program's information.
    VersionInfo();
    VersionInfo(const VersionInfo&) = delete;
    VersionInfo& operator=(const VersionInfo&) = delete;

    void Load(const std::string& fileName);
    void Clear();
    void ReadVersionResource();

    std::string ProductVersion() const { return strings_[ProductVersionValue]; }
    std::string LegalCopyright() const { return strings_[LegalCopyrightValue]; }
    const std::string& Value(StringValue which) const { return strings_[which]; }
    const FixedVersionInfo& FixedInfo() const { return fixedInfo_; }
    std::uint16_t Language() const { return language_; }
    std::uint16_t CodePage() const { return codePage_; }
    // The block name of the translation, language and code page as 4 hexadecimal digits each.
    std::string TranslationBlockName() const;
    std::uint32_t LastError() const { return lastError_; }
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    FixedVersionInfo fixedInfo_;
    std::uint16_t language_ = 0;
    std::uint16_t codePage_ = 0;
    std::array<std::string, StringValueCount> strings_;
    std::uint32_t lastError_ = 0;
};

} // namespace Utils
