/*
 * Chooses the update site, reads the update descriptor and provides the small comparisons the
 * update check uses. UpdateSite returns the copy stored by SetUpdateSite, or the program's own
 * addresses when none is stored. UpdateDescriptorAddress builds the descriptor location from a
 * site. ParseUpdateDescriptor reads the UPDATE section through IniFile and fills a descriptor only
 * when every required field holds.
 */
#include "framework/app/Updatedescriptor.h"

#include "framework/app/Appdefinitions.h"
#include "framework/app/Inifile.h"
#include "framework/utils/Stringutils.h"
#include "framework/utils/Versioninfoutils.h"

#include <algorithm>
#include <optional>

namespace App {

namespace {

const std::string DescriptorSection = "UPDATE";
const std::string ReachabilityAddress = "http://dev.drovane.example/";
constexpr std::size_t Sha256HexDigits = 64;

std::optional<update_site_struct>& SiteOverride()
{
    // Empty until SetUpdateSite stores a copy. Being function-local, it exists before its first
    // use.
    static std::optional<update_site_struct> site;
    return site;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return AsciiLower(c); });
    return lower;
}

// Digits and lower-case letters a to f only.
bool IsHexDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::string DescriptorValue(const IniFile& ini, std::string_view key)
{
    const std::string* value = ini.Find(DescriptorSection, key);
    return value ? Trim(*value) : std::string();
}

} // namespace

const update_site_struct& UpdateSite()
{
    // timeoutMs takes its default of 8000.
    static const update_site_struct programSite{MAKER_WEBSITE, ReachabilityAddress};
    return SiteOverride() ? *SiteOverride() : programSite;
}

void SetUpdateSite(const update_site_struct* site)
{
    SiteOverride() = site ? std::optional<update_site_struct>(*site) : std::nullopt;
}

std::string UpdateDescriptorAddress(const std::string& site, const std::string& productCode)
{
    // Example: product code "QV" gives site + "/media/software/qv/QV.inf".
    return site + "/media/software/" + AsciiLower(productCode) + "/" + productCode + ".inf";
}

bool ParseUpdateDescriptor(std::string_view bytes, update_descriptor_struct& descriptor, std::string& error)
{
    const IniFile ini(bytes);
    update_descriptor_struct read;
    read.version = DescriptorValue(ini, "Version");
    read.whatsNew = DescriptorValue(ini, "WhatsNew");
    read.file = DescriptorValue(ini, "File");
    // The digest is lower-cased before the check, so one written in capitals is accepted.
    read.sha256 = AsciiLower(DescriptorValue(ini, "SHA256"));
    // The checks run in this order, so the first missing field names the error. Without the
    // section every field is empty and the error reports no version. WhatsNew is never required.
    if (read.version.empty())
        error = "The update descriptor names no version";
    else if (read.file.empty())
        error = "The update descriptor names no file";
    else if (read.sha256.size() != Sha256HexDigits || !IsHexDigits(read.sha256))
        error = "The update descriptor has no valid SHA-256 digest";
    else {
        // On every failure, descriptor is left as it was.
        descriptor = read;
        return true;
    }
    return false;
}

bool IsNewerVersion(const std::string& candidate, const std::string& running)
{
    return VersionTextNumbers(candidate) > VersionTextNumbers(running);
}

bool SameDigest(std::string_view a, std::string_view b)
{
    return AsciiLower(a) == AsciiLower(b);
}

std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        // When no '\n' remains, end is npos, the line is the rest and the loop ends, so a trailing
        // "\n" adds no empty line. "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a", "" and "b".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

} // namespace App
