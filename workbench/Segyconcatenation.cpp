#include "workbench/Segyconcatenation.h"

#include "framework/utils/Datatypeutils.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Mathutils.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t SegyFileHeaderLength = 3600;
constexpr std::int64_t ExtendedHeaderLength = 3200;
constexpr off_t ExtendedHeaderCountOffset = 3504; // bytes 3505-3506

// A file descriptor closed when it goes, unless Close has closed it already.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // False, with errno set, when the system reports an error on closing.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Whether two paths name one file: the same file on disk, or the same canonical path.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, ec);
    if (ec)
        return false;
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, ec);
    return !ec && canonicalA == canonicalB;
}

std::int64_t TotalSize(const std::vector<std::string>& inputs)
{
    std::int64_t total = 0;
    for (const std::string& input : inputs) {
        struct stat status {};
        if (::stat(input.c_str(), &status) == 0)
            total += status.st_size;
    }
    return total;
}

// The count of extended textual headers in a file's binary header, read big-endian; 0 for bytes
// the file does not hold.
std::int16_t ExtendedHeaderCount(int fd)
{
    std::array<unsigned char, 2> bytes{};
    if (::pread(fd, bytes.data(), bytes.size(), ExtendedHeaderCountOffset) != static_cast<ssize_t>(bytes.size()))
        return 0;
    return DecodeInt16(bytes.data(), true);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// One run of the copy: the output, the buffer and what was done so far.
class ConcatRun {
public:
    ConcatRun(int output, std::int64_t total, const std::function<void(std::int64_t, std::int64_t)>& progress,
              concat_result_struct& result)
        : output_(output), total_(total), progress_(progress), result_(result)
    {
    }

    // Copies length bytes from offset of the input in the blocks of CopyPlan. False after a
    // failure, which the result then records.
    bool CopyRange(int input, const std::string& inputPath, std::int64_t offset, std::int64_t length,
                   const std::string& outputPath)
    {
        const copy_plan_struct plan = CopyPlan(length);
        if (plan.reads > 0 && buffer_.size() < static_cast<std::size_t>(plan.blockSize))
            buffer_.resize(static_cast<std::size_t>(plan.blockSize));
        for (std::int64_t i = 0; i < plan.reads; ++i) {
            const ssize_t read = ::pread(input, buffer_.data(), static_cast<std::size_t>(plan.blockSize), offset);
            if (read < 0)
                return Fail(ConcatFailure::Read, inputPath, errno);
            if (!WriteAll(output_, buffer_.data(), static_cast<std::size_t>(read)))
                return Fail(ConcatFailure::Write, outputPath, errno);
            offset += read;
            result_.bytesWritten += read;
            Report();
            // The file ended before its size said: its copy is short.
            if (read < plan.blockSize)
                return Fail(ConcatFailure::Read, inputPath, 0);
        }
        return true;
    }

    void Report() const
    {
        if (progress_)
            progress_(result_.bytesWritten, total_);
    }

    bool Fail(ConcatFailure failure, const std::string& path, int errorNumber)
    {
        result_.failure = failure;
        result_.failedPath = path;
        result_.errorNumber = errorNumber;
        return false;
    }

private:
    int output_;
    std::int64_t total_;
    const std::function<void(std::int64_t, std::int64_t)>& progress_;
    concat_result_struct& result_;
    std::vector<unsigned char> buffer_;
};

} // namespace

std::string ConcatOutputPath(const std::string& firstInput)
{
    return FolderOfPathAnsi(firstInput) + CONCAT_OUTPUT_NAME;
}

std::int64_t ConcatHeaderLength(std::int16_t extendedHeaders)
{
    return SegyFileHeaderLength + ExtendedHeaderLength * std::max<std::int64_t>(extendedHeaders, 0);
}

copy_plan_struct CopyPlan(std::int64_t remaining)
{
    if (remaining <= 0)
        return {};
    if (remaining > CONCAT_BLOCK_SIZE) {
        const std::int64_t block = LargestDivisorAtMost(remaining, CONCAT_BLOCK_SIZE);
        return {block, remaining / block};
    }
    return {remaining, 1};
}

concat_result_struct ConcatenateSegyFiles(const std::vector<std::string>& inputs, const std::string& output,
                                          const std::function<void(std::int64_t, std::int64_t)>& progress)
{
    concat_result_struct result;
    // Opening the output empties it: an input of that name would be lost before it is read.
    for (const std::string& input : inputs) {
        if (SameFile(input, output)) {
            result.failure = ConcatFailure::OutputIsInput;
            result.failedPath = input;
            return result;
        }
    }
    Descriptor out(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!out.IsOpen()) {
        result.failure = ConcatFailure::CreateOutput;
        result.failedPath = output;
        result.errorNumber = errno;
        return result;
    }

    ConcatRun run(out.Get(), TotalSize(inputs), progress, result);
    run.Report();
    bool first = true;
    for (const std::string& input : inputs) {
        Descriptor in(::open(input.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat status {};
        if (!in.IsOpen() || ::fstat(in.Get(), &status) != 0) {
            run.Fail(ConcatFailure::OpenInput, input, errno);
            break;
        }
        const std::int64_t size = status.st_size;
        const std::int64_t headerLength = std::min(ConcatHeaderLength(ExtendedHeaderCount(in.Get())), size);
        bool copied = true;
        if (first)
            copied = run.CopyRange(in.Get(), input, 0, headerLength, output);
        // A later file shorter than its headers adds nothing.
        copied = copied && run.CopyRange(in.Get(), input, headerLength, size - headerLength, output);
        if (!copied)
            break;
        first = false;
        ++result.filesProcessed;
    }
    if (!out.Close() && result.failure == ConcatFailure::None)
        run.Fail(ConcatFailure::Close, output, errno);
    return result;
}
