/*
 * Splits and rebuilds '/'-separated paths with plain string searches. NameStart finds where the
 * name begins and ExtensionDot finds the extension's dot inside it. The other path functions build
 * on these two and on each other: ChangeExtension and the numbered names go through
 * PathWithoutExtension, which joins FolderOf and FileStemOf. Numbered file names read their number
 * with TrailingNumber and write it back with FormatFloat. The program's own folders come from
 * /proc/self/exe, the environment and the user database.
 */
#include "framework/utils/Pathutils.h"

#include "framework/app/Appdefinitions.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Stringutils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr char Separator = '/';

std::size_t NameStart(const std::string& path)
{
    // Without a '/' the name starts at 0; "a/b.c" gives 2.
    const std::size_t slash = path.rfind(Separator);
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the name's last '.', or npos.
std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    // A dot before the last '/' belongs to a folder, so "x.d/readme" has no extension.
    return dot == std::string::npos || dot < NameStart(path) ? std::string::npos : dot;
}

bool IsReservedDeviceName(std::string name)
{
    // The whole name is compared without regard to case, so "con" and "Com1" match while "con.txt"
    // does not.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "CLOCK$" || name == "NUL")
        return true;
    return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '0' &&
           name[3] <= '9';
}

std::string HomeFolder()
{
    // HOME is used when it is set and not empty; otherwise the user's entry in the password
    // database gives the home folder.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "";
}

} // namespace

std::string FileNameOf(const std::string& path)
{
    return path.substr(NameStart(path));
}

std::string FileStemOf(const std::string& path)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = ExtensionDot(path);
    return path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

std::string FolderOf(const std::string& path)
{
    std::size_t end = NameStart(path);
    if (end == 0)
        return "";
    // Drops the separator that ends the folder, except when it is the root's: "/a/b" gives "/a",
    // and "/b" gives "/".
    if (end > 1 && path[end - 2] != Separator)
        --end;
    return path.substr(0, end);
}

std::string FullPathOf(const std::string& path)
{
    if (path.empty())
        return "";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // When the absolute form cannot be built, the path comes back as it was given.
    if (ec)
        return path;
    // lexically_normal removes "." and ".." parts by text alone, without following links.
    return absolute.lexically_normal().string();
}

std::string ExtensionOf(const std::string& path)
{
    const std::size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

std::string PathWithoutExtension(const std::string& path)
{
    const std::string folder = FolderOf(path);
    return folder.empty() ? FileStemOf(path) : folder + Separator + FileStemOf(path);
}

std::string ChangeExtension(const std::string& path, const std::string& ext)
{
    return ext.empty() ? PathWithoutExtension(path) : PathWithoutExtension(path) + "." + ext;
}

std::string EnsureExtension(const std::string& path, const std::string& ext)
{
    return ext.empty() || ExtensionOf(path) == ext ? path : path + "." + ext;
}

std::string MakeValidFileName(const std::string& name, const std::string& replacement)
{
    // The reserved check sees the name before any character is replaced; replacement may be empty
    // or several characters long.
    const std::string reservedSafe = IsReservedDeviceName(name) ? "_" + name + "_" : name;
    std::string out;
    for (const char c : reservedSafe) {
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            out += replacement;
        else
            out += c;
    }
    return out;
}

std::string NeighbourNumberedFileName(const std::string& path, int delta)
{
    if (path.find('.') == std::string::npos)
        return path;
    const std::string ext = ExtensionOf(path);
    const std::string base = PathWithoutExtension(path);
    const std::string numberText = ExtensionOf(base);
    // One- and two-digit numbers keep their width, and any other width gets three digits, so "007"
    // stays three digits wide.
    const char* pattern = numberText.size() == 1 ? "0" : numberText.size() == 2 ? "00" : "000";
    // For "shot.007.png" and +1: ext is "png", base is "shot.007", and 7 + 1 = 8 gives
    // "shot.008.png". Stepping below 000 returns the path unchanged.
    const long long n = static_cast<long long>(TrailingNumber(numberText)) + delta;
    if (n < 0)
        return path;
    return PathWithoutExtension(base) + "." + Utils::FormatFloat(pattern, static_cast<double>(n)) + "." + ext;
}

std::string NextNumberedFileName(const std::string& path)
{
    return NeighbourNumberedFileName(path, +1);
}

std::string PreviousNumberedFileName(const std::string& path)
{
    return NeighbourNumberedFileName(path, -1);
}

std::string ProgramFilePath()
{
    std::error_code ec;
    // /proc/self/exe links to the running program; when it cannot be read, ProgramName and
    // ProgramFolder also give "".
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "" : exe.string();
}

std::string ProgramName()
{
    return FileStemOf(ProgramFilePath());
}

std::string ProgramFolder()
{
    return FolderOf(ProgramFilePath());
}

std::string AppDataFolder()
{
    // Only an absolute XDG_CONFIG_HOME is used; a relative one falls back to the home folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == Separator)
        return config;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.config";
}

std::string MakerDataFolder(const std::string& sub)
{
    return AppDataFolder() + Separator + MAKER_SHORT_NAME + Separator + sub;
}
