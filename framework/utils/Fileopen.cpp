#include "framework/utils/Fileopen.h"

#include "framework/utils/Fileutils.h"

#include <cerrno>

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

FileHandle Fail(const std::string& path, const std::string& reason, std::string& error)
{
    error = FileErrorText(path, reason);
    return FileHandle();
}

// Opens the path with the flags, never blocking in the open itself, and keeps the descriptor only
// when it is a regular file. A path that exists is looked at before it is opened, since opening a
// FIFO may wait for a peer and opening a device may act on it; the descriptor is looked at again,
// since the path may have been replaced in between.
FileHandle OpenRegular(const std::string& path, int flags, mode_t newFileMode, std::string& error)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (const std::string reason = NotRegularReason(status.st_mode); !reason.empty())
            return Fail(path, reason, error);
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        return Fail(path, SystemErrorText(errno), error);
    }
    FileHandle file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, newFileMode));
    if (!file)
        return Fail(path, SystemErrorText(errno), error);
    if (::fstat(file.Get(), &status) != 0)
        return Fail(path, SystemErrorText(errno), error);
    if (const std::string reason = NotRegularReason(status.st_mode); !reason.empty())
        return Fail(path, reason, error);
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
    return OpenRegular(path, O_RDONLY, 0, error);
}

FileHandle OpenForWriting(const std::string& path, WriteStart start, std::string& error, mode_t newFileMode)
{
    // Emptied only once it is known to be a regular file, so a refused path keeps its contents.
    FileHandle file = OpenRegular(path, WriteFlags(start), newFileMode, error);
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

bool CheckOutputPath(const std::string& path, std::string& error)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return true;
        error = FileErrorText(path, SystemErrorText(errno));
        return false;
    }
    if (const std::string reason = NotRegularReason(status.st_mode); !reason.empty()) {
        error = FileErrorText(path, reason);
        return false;
    }
    return true;
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace Utils
