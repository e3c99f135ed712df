#include "framework/utils/Binaryfile.h"

#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace Utils {
namespace {

// The read-ahead window starts small, so a single random read fetches little, and doubles with
// every buffer refill that continues forward, up to the largest window.
constexpr std::size_t kSmallestWindow = 4096;
constexpr std::size_t kLargestWindow = 1024 * 1024;

} // namespace

BinaryFile::~BinaryFile()
{
    Close();
}

bool BinaryFile::Open(const std::string& path, std::string* error)
{
    Close();
    std::string failure;
    FileHandle file = OpenForReading(path, failure);
    struct stat info {};
    if (file && ::fstat(file.Get(), &info) != 0)
        failure = FileErrorText(path, errno);
    if (!failure.empty()) {
        if (error)
            *error = failure;
        return false;
    }
    fd_ = file.Release();
    size_ = static_cast<std::int64_t>(info.st_size);
    return true;
}

void BinaryFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    position_ = 0;
    memory_.Release();
    buffer_ = nullptr;
    capacity_ = 0;
    bufferStart_ = 0;
    bufferLength_ = 0;
    window_ = 0;
    largestWindow_ = 0;
}

void BinaryFile::SetRecordLength(std::int64_t length)
{
    largestWindow_ = length > 0 && length <= static_cast<std::int64_t>(kLargestWindow)
                         ? kLargestWindow / static_cast<std::size_t>(length) * static_cast<std::size_t>(length)
                         : 0;
}

std::size_t BinaryFile::ReadAt(std::int64_t position, unsigned char* destination, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, destination + done, count - done, static_cast<off_t>(position) + done);
        if (got > 0)
            done += static_cast<std::size_t>(got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break; // end of file or an error: the rest stays unread
    }
    return done;
}

void BinaryFile::Refill(std::int64_t position, std::size_t count)
{
    const bool forward = position >= bufferStart_ &&
                         position <= bufferStart_ + static_cast<std::int64_t>(bufferLength_ + window_);
    const std::size_t largest = largestWindow_ > 0 ? largestWindow_ : kLargestWindow;
    window_ = forward && window_ > 0 ? std::min(window_ * 2, largest) : kSmallestWindow;
    const std::size_t length = std::max(window_, count);
    Reserve(length);
    bufferStart_ = position;
    bufferLength_ = ReadAt(position, buffer_, length);
}

void BinaryFile::Reserve(std::size_t size)
{
    if (capacity_ >= size)
        return;
    buffer_ = static_cast<unsigned char*>(memory_.Allocate(size, 64));
    capacity_ = size;
    bufferLength_ = 0;
}

std::size_t BinaryFile::ReadOutsideBuffer(void* destination, std::size_t count)
{
    if (count == 0)
        return 0;
    auto* out = static_cast<unsigned char*>(destination);
    const std::int64_t position = position_;
    position_ += static_cast<std::int64_t>(count);
    std::size_t got = 0;
    if (fd_ >= 0 && position >= 0) {
        if (count >= kLargestWindow) {
            got = ReadAt(position, out, count);
        } else {
            Refill(position, count);
            got = std::min(count, bufferLength_);
            std::memcpy(out, buffer_, got);
        }
    }
    std::memset(out + got, 0, count - got);
    return got;
}

const unsigned char* BinaryFile::ReadInPlaceOutsideBuffer(std::size_t count)
{
    const std::int64_t position = position_;
    position_ += static_cast<std::int64_t>(count);
    if (fd_ >= 0 && position >= 0 && count > 0) {
        Refill(position, count);
    } else {
        Reserve(std::max(count, std::size_t{1}));
        bufferLength_ = 0;
    }
    // What the file does not hold reads as zeros; the buffer keeps counting only what was read.
    const std::size_t inFile = std::min(count, bufferLength_);
    std::memset(buffer_ + inFile, 0, count - inFile);
    return buffer_;
}

} // namespace Utils
