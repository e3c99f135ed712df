#include "framework/utils/Filecontents.h"

#include "framework/utils/Fileutils.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Utils {

bool FileContents::Fail(const std::string& path, int errorNumber, std::string& error)
{
    data_.reset();
    size_ = 0;
    error = FileErrorText(path, errorNumber);
    return false;
}

bool FileContents::Read(const std::string& path, std::string& error)
{
    data_.reset();
    size_ = 0;
    // Looked at before it is opened: opening a FIFO waits for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Fail(path, errno, error);
    if (!S_ISREG(info.st_mode))
        return Fail(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL, error);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(path, errno, error);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(path, EINVAL, error);
    }
    // One spare byte shows whether the file grew since it was measured.
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    data_.reset(new char[capacity]);
    for (;;) {
        if (size_ == capacity) {
            std::unique_ptr<char[]> larger(new char[2 * capacity]);
            std::memcpy(larger.get(), data_.get(), size_);
            data_ = std::move(larger);
            capacity *= 2;
        }
        const ssize_t got = ::read(fd, data_.get() + size_, capacity - size_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int errorNumber = errno;
            ::close(fd);
            return Fail(path, errorNumber, error);
        }
        if (got == 0)
            break;
        size_ += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return true;
}

} // namespace Utils
