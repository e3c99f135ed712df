/*
 * Gives the program's name and version as text and numbers, and fills a VersionInfo from the
 * build's identity constants instead of reading a resource from a file. The VersionInfo
 * constructor loads the running program's path. Load stores a file name and calls
 * ReadVersionResource. That method first clears every field through Clear and then fills them only
 * when the file is the running program itself. The version text helpers split on '.' and reprint
 * the first two fields with a two-digit minor number.
 */
#include "framework/utils/Versioninfoutils.h"

#include "TrazelIdentity.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Stringutils.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The year range and the company only: the About box puts the word and the sign before it.
constexpr const char* LegalCopyrightText = "2009-2024 " TRAZEL_COMPANY_NAME;
constexpr std::uint16_t LanguageUkEnglish = 0x0809;
constexpr std::uint16_t CodePageWesternEuropean = 0x04E4;

// Puts high in the upper 16 bits and low in the lower 16: VersionWord(2, 4) gives 0x00020004. Both
// parts are expected to fit in 16 bits.
constexpr std::uint32_t VersionWord(std::uint32_t high, std::uint32_t low)
{
    return (high << 16) | low;
}

} // namespace

std::string ProductNameText()
{
    return TRAZEL_PRODUCT_NAME;
}

std::string ProductVersionText()
{
    return TRAZEL_PRODUCT_VERSION;
}

double ProductVersionNumber()
{
    // 0.0 is the fallback passed for text that does not read as a number.
    return StrToFloatDot(ProductVersionText(), 0.0);
}

std::string ProductAndVersion()
{
    return ProductNameText() + " " + ProductVersionText();
}

std::pair<std::int32_t, std::int32_t> VersionTextNumbers(const std::string& text)
{
    const std::vector<std::string> fields = SplitString(text, '.', true);
    const std::int32_t major = StrToIntDefault(fields[0], 0);
    const std::int32_t minor = fields.size() > 1 ? StrToIntDefault(fields[1], 0) : 0;
    return {major, minor};
}

std::string FormatVersionText(const std::string& text)
{
    const auto [major, minor] = VersionTextNumbers(text);
    return Utils::FormatPrintf("%d.%02d", major, minor);
}

namespace Utils {

VersionInfo::VersionInfo()
{
    Load(ProgramFilePath());
}

void VersionInfo::Load(const std::string& fileName)
{
    fileName_ = fileName;
    ReadVersionResource();
}

void VersionInfo::Clear()
{
    fixedInfo_ = FixedVersionInfo();
    language_ = 0;
    codePage_ = 0;
    strings_.fill("");
    lastError_ = 0;
}

void VersionInfo::ReadVersionResource()
{
    // Clearing first means that a failed check leaves nothing from an earlier Load behind.
    Clear();
    std::error_code ec;
    // equivalent compares the files themselves, so a differently spelled path to the running
    // program still matches. It sets ec when a path cannot be examined, as for a file that does
    // not exist.
    const bool isProgram = std::filesystem::equivalent(fileName_, ProgramFilePath(), ec);
    if (ec || !isProgram) {
        // lastError is the file system's error code when the comparison failed, and ENODATA for a
        // file that is not the program.
        lastError_ = ec ? static_cast<std::uint32_t>(ec.value()) : ENODATA;
        return;
    }
    const std::uint32_t version = VersionWord(TRAZEL_VERSION_MAJOR, TRAZEL_VERSION_MINOR);
    const std::uint32_t build = VersionWord(TRAZEL_VERSION_PATCH, TRAZEL_VERSION_TWEAK);
    // File and product versions share the same two words. If major, minor, patch and tweak were 2,
    // 4, 1 and 0, version would be 0x00020004 and build 0x00010000.
    fixedInfo_ = {0xFEEF04BD, 0x00010000, version, build, version, build, 0x3F, 0, 0x00040004, 1, 0, 0, 0};
    language_ = LanguageUkEnglish;
    codePage_ = CodePageWesternEuropean;
    strings_[ProductName] = TRAZEL_PRODUCT_NAME;
    strings_[ProductVersionValue] = TRAZEL_PRODUCT_VERSION;
    // Follows the path given to Load, so it is the name part of that path and not a fixed name.
    strings_[OriginalFilename] = FileNameOf(fileName_);
    strings_[FileDescription] = TRAZEL_PRODUCT_NAME;
    strings_[FileVersion] = TRAZEL_PRODUCT_VERSION;
    strings_[CompanyName] = TRAZEL_COMPANY_NAME;
    strings_[LegalCopyrightValue] = LegalCopyrightText;
    strings_[InternalName] = TRAZEL_PRODUCT_NAME;
}

std::string VersionInfo::TranslationBlockName() const
{
    // Each value is printed as four uppercase hexadecimal digits with leading zeros: language
    // 0x0809 with code page 0x04E4 gives "080904E4".
    return FormatPrintf("%04X%04X", language_, codePage_);
}

} // namespace Utils
