#include "framework/utils/Fileopen.h"

#include "framework/utils/Fileutils.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Utils {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int FileHandle::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool FileHandle::Close()
{
    if (fd_ < 0)
        return true;
    const int fd = Release();
    return ::close(fd) == 0;
}

std::string NotRegularReason(mode_t mode)
{
    if (S_ISREG(mode))
        return "";
    return S_ISDIR(mode) ? SystemErrorText(EISDIR) : "Not a regular file";
}

namespace {

// The files that guards keep from writers, one entry per guard.
struct GuardedFiles {
    std::mutex mutex;
    std::vector<std::pair<dev_t, ino_t>> files;
};

GuardedFiles& Guarded()
{
    static GuardedFiles guarded;
    return guarded;
}

bool IsOpenSegyFile(const struct stat& status)
{
    GuardedFiles& guarded = Guarded();
    const std::lock_guard<std::mutex> lock(guarded.mutex);
    return std::find(guarded.files.begin(), guarded.files.end(), std::make_pair(status.st_dev, status.st_ino)) !=
           guarded.files.end();
}

} // namespace

OpenSegyFileGuard::OpenSegyFileGuard(int fd)
{
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    GuardedFiles& guarded = Guarded();
    const std::lock_guard<std::mutex> lock(guarded.mutex);
    guarded.files.emplace_back(device_, inode_);
    guarding_ = true;
}

OpenSegyFileGuard::OpenSegyFileGuard(OpenSegyFileGuard&& other) noexcept
    : guarding_(std::exchange(other.guarding_, false)), device_(other.device_), inode_(other.inode_)
{
}

OpenSegyFileGuard& OpenSegyFileGuard::operator=(OpenSegyFileGuard&& other) noexcept
{
    if (this != &other) {
        Release();
        guarding_ = std::exchange(other.guarding_, false);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

void OpenSegyFileGuard::Release()
{
    if (!std::exchange(guarding_, false))
        return;
    GuardedFiles& guarded = Guarded();
    const std::lock_guard<std::mutex> lock(guarded.mutex);
    const auto entry = std::find(guarded.files.begin(), guarded.files.end(), std::make_pair(device_, inode_));
    if (entry != guarded.files.end())
        guarded.files.erase(entry);
}

std::string OpenSegyFileRefusal(const std::string& path, const char* action)
{
    return std::string("Unable to ") + action + ": the output file is the open SEG-Y file:\n\n" + path;
}

namespace {

FileHandle Fail(const std::string& path, const std::string& reason, std::string& error)
{
    error = FileErrorText(path, reason);
    return FileHandle();
}

// Whether path names the file that status describes.
bool IsIdentityOf(const struct stat& status, const std::string& path)
{
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && named.st_dev == status.st_dev && named.st_ino == status.st_ino;
}

bool IsWriting(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY;
}

// Why the file that status describes may not be opened with the flags; "" when it may.
std::string RefusalOf(const std::string& path, const struct stat& status, int flags, const char* action)
{
    if (const std::string reason = NotRegularReason(status.st_mode); !reason.empty())
        return FileErrorText(path, reason);
    if (IsWriting(flags) && IsOpenSegyFile(status))
        return OpenSegyFileRefusal(path, action);
    return "";
}

// Looks at what the path names before it is opened with the flags: true when it may be opened,
// with exists telling whether anything is there and status describing it (a link is followed).
// Only a writer may find nothing there, and then not a link that leads nowhere: writing through a
// link to nothing would make a file elsewhere than the user sees, and a loop leads to no file.
bool LookAt(const std::string& path, int flags, const char* action, struct stat& status, bool& exists,
            std::string& error)
{
    exists = ::stat(path.c_str(), &status) == 0;
    if (!exists) {
        const int reason = errno;
        struct stat link {};
        if (reason == ENOENT && IsWriting(flags) && ::lstat(path.c_str(), &link) != 0)
            return true;
        error = FileErrorText(path, SystemErrorText(reason));
        return false;
    }
    error = RefusalOf(path, status, flags, action);
    return error.empty();
}

// Opens the path with the flags, never blocking in the open itself, and keeps the descriptor only
// when it is a regular file (and, for writing, not the open SEG-Y file). A path that exists is
// looked at before it is opened, since opening a FIFO may wait for a peer and opening a device may
// act on it; the descriptor is looked at again, since the path may have been replaced in between.
FileHandle OpenRegular(const std::string& path, int flags, mode_t newFileMode, const char* action,
                       std::string& error)
{
    struct stat status {};
    bool exists = false;
    if (!LookAt(path, flags, action, status, exists, error))
        return FileHandle();
    FileHandle file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, newFileMode));
    if (!file)
        return Fail(path, SystemErrorText(errno), error);
    if (::fstat(file.Get(), &status) != 0)
        return Fail(path, SystemErrorText(errno), error);
    if (std::string refusal = RefusalOf(path, status, flags, action); !refusal.empty()) {
        error = std::move(refusal);
        return FileHandle();
    }
    // Regular files never block; the flag goes so that the descriptor behaves as a plain one.
    const int statusFlags = ::fcntl(file.Get(), F_GETFL);
    if (statusFlags >= 0)
        ::fcntl(file.Get(), F_SETFL, statusFlags & ~O_NONBLOCK);
    return file;
}

const char* StreamMode(int flags)
{
    if ((flags & O_ACCMODE) == O_RDONLY)
        return "rb";
    return (flags & O_APPEND) ? "ab" : "wb";
}

Stream ToStream(FileHandle file, int flags, const std::string& path, std::string& error)
{
    if (!file)
        return Stream();
    Stream stream(::fdopen(file.Get(), StreamMode(flags)));
    if (!stream) {
        Fail(path, SystemErrorText(errno), error);
        return Stream();
    }
    file.Release();
    return stream;
}

int WriteFlags(WriteStart start)
{
    return O_WRONLY | O_CREAT | (start == WriteStart::End ? O_APPEND : 0);
}

} // namespace

FileHandle OpenForReading(const std::string& path, std::string& error)
{
    return OpenRegular(path, O_RDONLY, 0, ExportAction, error);
}

FileHandle OpenForWriting(const std::string& path, WriteStart start, std::string& error, mode_t newFileMode,
                          const char* action)
{
    // Emptied only once it is known to be a regular file other than the open SEG-Y file, so a
    // refused path keeps its contents.
    FileHandle file = OpenRegular(path, WriteFlags(start), newFileMode, action, error);
    if (file && start == WriteStart::Empty && ::ftruncate(file.Get(), 0) != 0)
        return Fail(path, SystemErrorText(errno), error);
    return file;
}

Stream OpenStreamForReading(const std::string& path, std::string& error)
{
    return ToStream(OpenForReading(path, error), O_RDONLY, path, error);
}

Stream OpenStreamForWriting(const std::string& path, WriteStart start, std::string& error)
{
    return ToStream(OpenForWriting(path, start, error), WriteFlags(start), path, error);
}

bool LookAtOutput(const std::string& path, struct stat& status, bool& exists, std::string& error)
{
    return LookAt(path, O_WRONLY, ExportAction, status, exists, error);
}

bool LookAtInput(const std::string& path, struct stat& status, bool& exists, std::string& error)
{
    return LookAt(path, O_RDONLY, ExportAction, status, exists, error);
}

bool CheckOutputPath(const std::string& path, std::string& error)
{
    struct stat status {};
    bool exists = false;
    return LookAtOutput(path, status, exists, error);
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    struct stat a {};
    return ::stat(first.c_str(), &a) == 0 && IsIdentityOf(a, second);
}

bool IsSameFile(int fd, const std::string& path)
{
    struct stat a {};
    return fd >= 0 && ::fstat(fd, &a) == 0 && IsIdentityOf(a, path);
}

} // namespace Utils
