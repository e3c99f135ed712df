#include "framework/utils/Filecontents.h"

#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"

#include <cerrno>
#include <cstring>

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
    FileHandle file = OpenForReading(path, error);
    struct stat info {};
    if (!file)
        return false;
    if (::fstat(file.Get(), &info) != 0)
        return Fail(path, errno, error);
    const int fd = file.Get();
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
        if (got < 0)
            return Fail(path, errno, error);
        if (got == 0)
            break;
        size_ += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace Utils
