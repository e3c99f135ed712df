/*
 * Trims narrow path buffers in place, measures open streams, builds file-error text and shows it
 * through ShowError, reads file starts through the checked OpenForReading, and replaces files
 * atomically. AtomicFile vets the path with LookAtOutput in its constructor, follows a link to its
 * target and creates a uniquely named hidden temporary beside that target. Calls are expected to
 * run Write, then Finish, then Commit; the destructor closes the descriptor and unlinks the
 * temporary unless Commit has renamed it. Every failure becomes FileErrorText, and AtomicFile
 * keeps only the first one.
 */
#include "framework/utils/Fileutils.h"

#include "framework/utils/Fileopen.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Pathutils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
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

// The dot is searched for only from nameStart, so a dot in a folder is never taken as the
// extension. For "/a/b.c.txt": nameStart is 3 and extensionStart is 6 (the last dot). For
// "dir.x/name", extensionStart is the length, 10.
PathSplit SplitPath(const char* path)
{
    const std::size_t length = std::strlen(path);
    const char* slash = std::strrchr(path, '/');
    const std::size_t nameStart = slash ? static_cast<std::size_t>(slash - path) + 1 : 0;
    const char* dot = std::strrchr(path + nameStart, '.');
    return {nameStart, dot ? static_cast<std::size_t>(dot - path) : length};
}

// memmove is needed because the kept range may overlap its new place. begin <= end always holds
// here, since the dot is found at or after nameStart.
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
    // Cutting at the first embedded NUL makes the string's length agree with the strlen that
    // follows, so resize only ever shortens.
    std::string buffer = path.substr(0, path.find('\0'));
    buffer.resize(std::strlen(StripToFolder(buffer.data())));
    return buffer;
}

std::int64_t FileSize64(FILE* stream)
{
    // The current position is read first so it can be restored. When the seek to the end fails,
    // the position has not moved and -1 is returned.
    const off_t position = ftello(stream);
    if (position < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const off_t size = ftello(stream);
    fseeko(stream, position, SEEK_SET);
    return size;
}

std::string FileErrorText(const std::string& path, int errorNumber)
{
    // An errno of 0 gives no system message to quote, so a generic text is used instead.
    if (errorNumber <= 0)
        return "Unable to access file - " + path;
    return FileErrorText(path, Utils::SystemErrorText(errorNumber));
}

std::string FileErrorText(const std::string& path, const std::string& reason)
{
    return "File: " + path + " - " + reason;
}

int ReportFileError(const std::string& path)
{
    // errno is copied before any string is built, because allocating or formatting could change
    // it.
    const int errorNumber = errno;
    return ShowFileError(FileErrorText(path, errorNumber));
}

int ReportFileErrorAnsi(const char* path)
{
    const int errorNumber = errno;
    return ShowFileError(FileErrorText(path ? path : "", errorNumber));
}

int ShowFileError(const std::string& errorText)
{
    return ShowError(errorText, 1);
}

bool CheckFileKind(const std::string& path)
{
    std::string error;
    if (Utils::CheckOutputPath(path, error))
        return true;
    ShowFileError(error);
    return false;
}

namespace Utils {

std::string SystemErrorText(int errorNumber)
{
    // The C locale is made once per process. If newlocale fails, strerror's text follows the
    // user's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale ? strerror_l(errorNumber, cLocale) : std::strerror(errorNumber);
}

namespace {

// Whether the file's permissions let this process write it. The superuser may write any file,
// but one that grants nobody write permission is kept read-only for it too.
bool MayWrite(const std::string& path, const struct stat& status)
{
    if (::geteuid() == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace

bool CreateFolderOf(const std::string& path, std::string& error)
{
    const std::string folder = FolderOf(path);
    std::error_code ec;
    // When is_directory reports an error, it is treated as not a folder, and create_directories
    // reports the real failure.
    if (folder.empty() || std::filesystem::is_directory(folder, ec))
        return true;
    std::filesystem::create_directories(folder, ec);
    if (!ec)
        return true;
    error = FileErrorText(folder, SystemErrorText(ec.value()));
    return false;
}

bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error)
{
    // bytes is cleared first so that a failed open also leaves it empty, as every other failure
    // does.
    bytes.clear();
    const auto fail = [&](const std::string& reason) {
        bytes.clear();
        error = FileErrorText(path, reason);
        return false;
    };
    const FileHandle fd = OpenForReading(path, error);
    if (!fd)
        return false;
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        return fail(SystemErrorText(errno));
    // st_size is only a hint for reserve: a negative size is clamped to 0 and the reservation is
    // capped at maxBytes.
    bytes.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), maxBytes));
    char chunk[1 << 14];
    while (bytes.size() < maxBytes) {
        // Each read asks for no more than is still wanted. For maxBytes 20000, the reads are 16384
        // and then 3616, and the loop stops without reading past the limit.
        const ssize_t got = ::read(fd.Get(), chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(SystemErrorText(errno));
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    // max_size acts as no limit, so the loop ends only at end of file or on an error.
    return ReadFileStart(path, bytes.max_size(), bytes, error);
}

AtomicFile::AtomicFile(const std::string& path, mode_t newFileMode) : path_(path), target_(path)
{
    // What the checked open would find there: a link that leads nowhere, anything but a regular
    // file and the open SEG-Y file are refused before anything is written.
    struct stat existing {};
    bool replacing = false;
    if (!LookAtOutput(path_, existing, replacing, error_))
        return;
    std::error_code ec;
    // canonical resolves every link in the chain. The temporary is then made beside the real
    // target, so the rename stays on one file system and replaces the target, not the link.
    if (replacing && std::filesystem::is_symlink(target_, ec)) {
        const std::filesystem::path resolved = std::filesystem::canonical(target_, ec);
        if (ec) {
            Fail(ec.value());
            return;
        }
        target_ = resolved.string();
    }
    if (replacing && !MayWrite(target_, existing)) {
        Fail(EACCES);
        return;
    }
    const std::string folder = FolderOf(target_);
    const std::string prefix = (folder.empty() ? "" : folder + "/") + "." + FileNameOf(target_) + ".tmp";
    // O_EXCL never reuses a file that is already there. Names run ".<name>.tmp<pid>-0" to "-99";
    // any error other than EEXIST ends the search at once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        Fail(errno);
        // Clearing the name keeps the destructor from unlinking a file this object did not create.
        temporary_.clear();
        return;
    }
    // A replaced file keeps its permission bits, including the setuid, setgid and sticky bits
    // (07777).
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

bool AtomicFile::Fail(int errorNumber)
{
    return Fail(SystemErrorText(errorNumber));
}

bool AtomicFile::Fail(const std::string& reason)
{
    // Only the first failure is kept, so a later EBADF cannot hide the error that caused it.
    if (error_.empty())
        error_ = FileErrorText(path_, reason);
    return false;
}

bool AtomicFile::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return Fail(EBADF);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes is taken as EIO, which ends what would otherwise loop forever.
        // Closing here makes any later Write or Finish fail with EBADF.
        if (written <= 0) {
            const int errorNumber = written < 0 ? errno : EIO;
            ::close(fd_);
            fd_ = -1;
            return Fail(errorNumber);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFile::Finish()
{
    if (finished_)
        return true;
    if (fd_ < 0)
        return Fail(EBADF);
    // Both fsync and close run, and each errno is captured straight after its call. A sync failure
    // is reported ahead of a close failure.
    const bool synced = ::fsync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!synced)
        return Fail(syncError);
    if (!closed)
        return Fail(closeError);
    // finished_ lets Commit run after an explicit Finish: the descriptor is already closed by
    // then, and Finish must not fail with EBADF.
    finished_ = true;
    return true;
}

bool AtomicFile::Commit()
{
    if (!Finish())
        return false;
    // When the rename fails, temporary_ still names the file, so the destructor removes it and the
    // path keeps its old contents.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno);
    temporary_.clear();
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    AtomicFile file(path);
    // Commit is skipped when Write fails; in either case the first error is handed to the caller.
    const bool ok = file.Write(bytes) && file.Commit();
    error = file.Error();
    return ok;
}

} // namespace Utils
