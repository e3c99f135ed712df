#include "framework/utils/Fileutils.h"

#include "framework/utils/Hooks.h"
#include "framework/utils/Pathutils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a narrow path's folder ends and its extension begins.
struct PathSplit {
    std::size_t nameStart;
    std::size_t extensionStart;
};

PathSplit SplitPath(const char* path)
{
    const std::size_t length = std::strlen(path);
    const char* slash = std::strrchr(path, '/');
    const std::size_t nameStart = slash ? static_cast<std::size_t>(slash - path) + 1 : 0;
    const char* dot = std::strrchr(path + nameStart, '.');
    return {nameStart, dot ? static_cast<std::size_t>(dot - path) : length};
}

char* KeepRange(char* path, std::size_t begin, std::size_t end)
{
    std::memmove(path, path + begin, end - begin);
    path[end - begin] = '\0';
    return path;
}

} // namespace

char* StripToFileStem(char* path)
{
    const PathSplit split = SplitPath(path);
    return KeepRange(path, split.nameStart, split.extensionStart);
}

char* StripExtension(char* path)
{
    return KeepRange(path, 0, SplitPath(path).extensionStart);
}

char* StripToFolder(char* path)
{
    return KeepRange(path, 0, SplitPath(path).nameStart);
}

std::string FolderOfPathAnsi(const std::string& path)
{
    std::string buffer = path.substr(0, path.find('\0'));
    buffer.resize(std::strlen(StripToFolder(buffer.data())));
    return buffer;
}

std::int64_t FileSize64(FILE* stream)
{
    const off_t position = ftello(stream);
    if (position < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const off_t size = ftello(stream);
    fseeko(stream, position, SEEK_SET);
    return size;
}

std::string FileErrorText(const std::string& path, int errorNumber)
{
    if (errorNumber <= 0)
        return "Unable to access file - " + path;
    return "File: " + path + " - " + Utils::SystemErrorText(errorNumber);
}

int ReportFileError(const std::string& path)
{
    const int errorNumber = errno;
    return ShowError(FileErrorText(path, errorNumber), 1);
}

int ReportFileErrorAnsi(const char* path)
{
    const int errorNumber = errno;
    return ShowError(FileErrorText(path ? path : "", errorNumber), 1);
}

namespace Utils {

std::string SystemErrorText(int errorNumber)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale ? strerror_l(errorNumber, cLocale) : std::strerror(errorNumber);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "Unable to read file " + path + ": " + SystemErrorText(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Unable to open file " + path + ": " + SystemErrorText(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "Unable to read file " + path;
        return false;
    }
    return true;
}

AtomicFile::AtomicFile(const std::string& path, mode_t newFileMode) : target_(path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(target_, ec)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target_, ec);
        if (!ec)
            target_ = resolved.string();
    }
    struct stat existing {};
    const bool replacing = ::stat(target_.c_str(), &existing) == 0;
    const std::string folder = FolderOf(target_);
    const std::string prefix = (folder.empty() ? "" : folder + "/") + "." + FileNameOf(target_) + ".tmp";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        Fail("Unable to create a file in the folder of " + target_, errno);
        temporary_.clear();
        return;
    }
    if (replacing)
        ::fchmod(fd_, existing.st_mode & 07777);
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool AtomicFile::Fail(const std::string& what, int errorNumber)
{
    if (error_.empty())
        error_ = what + ": " + SystemErrorText(errorNumber);
    return false;
}

bool AtomicFile::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int errorNumber = written < 0 ? errno : EIO;
            ::close(fd_);
            fd_ = -1;
            return Fail("Unable to write file " + target_, errorNumber);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFile::Commit()
{
    if (fd_ < 0)
        return Fail("Unable to write file " + target_, EBADF);
    const bool synced = ::fsync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!synced)
        return Fail("Unable to write file " + target_, syncError);
    if (!closed)
        return Fail("Unable to write file " + target_, closeError);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail("Unable to replace file " + target_, errno);
    temporary_.clear();
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    AtomicFile file(path);
    const bool ok = file.Write(bytes) && file.Commit();
    error = file.Error();
    return ok;
}

} // namespace Utils
