#include "workbench/Segyconcatenation.h"

#include "framework/utils/Datatypeutils.h"
#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t SegyFileHeaderLength = 3600;
constexpr std::int64_t ExtendedHeaderLength = 3200;
constexpr off_t ExtendedHeaderCountOffset = 3504; // bytes 3505-3506

// Whether two paths name one file: the same file on disk, or the same canonical path (a file
// that does not exist yet).
bool SameFile(const std::string& a, const std::string& b)
{
    if (Utils::IsSameFile(a, b))
        return true;
    std::error_code ec;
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
        if (::stat(input.c_str(), &status) == 0 && S_ISREG(status.st_mode))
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
    ConcatRun(int output, const std::string& outputName, std::int64_t total, const ConcatProgress& progress,
              concat_result_struct& result)
        : output_(output), outputName_(outputName), total_(total), progress_(progress), result_(result)
    {
    }

    // Copies length bytes from offset of the input in the blocks of CopyPlan. False after a
    // failure, which the result then records.
    bool CopyRange(int input, const std::string& inputPath, std::int64_t offset, std::int64_t length)
    {
        const copy_plan_struct plan = CopyPlan(length);
        for (std::int64_t i = 0; i < plan.reads; ++i) {
            const std::int64_t block = std::min(plan.blockSize, length - i * plan.blockSize);
            const std::int64_t byKernel = KernelCopy(input, offset, block);
            std::int64_t copied = byKernel;
            if (copied < block && !BufferCopy(input, inputPath, offset, block, copied))
                return false;
            offset += copied;
            result_.bytesWritten += copied;
            result_.kernelCopiedBytes += byKernel;
            Report();
            // The file ended before its size said: its copy is short.
            if (copied < block)
                return Fail(ConcatFailure::Read, inputPath, FileErrorText(inputPath, 0));
        }
        return true;
    }

    void Report() const
    {
        if (progress_)
            progress_(result_.bytesWritten, total_);
    }

    bool Fail(ConcatFailure failure, const std::string& path, const std::string& error)
    {
        result_.failure = failure;
        result_.failedPath = path;
        result_.error = error;
        return false;
    }

private:
    // Has the kernel copy count bytes from offset of the input to the output's position, as far
    // as it goes: the bytes copied. Once the file systems refuse it (or it fails), the run goes
    // on through the buffer, which reports a failure against the file it concerns.
    std::int64_t KernelCopy(int input, std::int64_t offset, std::int64_t count)
    {
        std::int64_t copied = 0;
        while (kernelCopy_ && copied < count) {
            off_t from = offset + copied;
            const ssize_t n = ::copy_file_range(input, &from, output_, nullptr, static_cast<std::size_t>(count - copied), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                kernelCopy_ = false;
            if (n <= 0)
                break;
            copied += n;
        }
        return copied;
    }

    // Reads and writes the bytes of the block from copied on, adding them to copied, until the
    // block or the input ends. False after a failure, which the result records.
    bool BufferCopy(int input, const std::string& inputPath, std::int64_t offset, std::int64_t count,
                    std::int64_t& copied)
    {
        buffer_.resize(static_cast<std::size_t>(CONCAT_BLOCK_SIZE));
        while (copied < count) {
            const ssize_t read = ::pread(input, buffer_.data(), static_cast<std::size_t>(count - copied), offset + copied);
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                return Fail(ConcatFailure::Read, inputPath, FileErrorText(inputPath, errno));
            if (read == 0)
                break;
            if (!WriteAll(output_, buffer_.data(), static_cast<std::size_t>(read)))
                return Fail(ConcatFailure::Write, outputName_, FileErrorText(outputName_, errno));
            copied += read;
        }
        return true;
    }

    int output_;
    const std::string& outputName_;
    std::int64_t total_;
    const ConcatProgress& progress_;
    concat_result_struct& result_;
    bool kernelCopy_ = true;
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
    const std::int64_t block = std::min(remaining, CONCAT_BLOCK_SIZE);
    return {block, (remaining + block - 1) / block};
}

concat_result_struct ConcatenateSegyFiles(const std::vector<std::string>& inputs, const std::string& output,
                                          const ConcatProgress& progress)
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
    // The reader's file is never replaced under it: the open refuses the open SEG-Y file.
    Utils::FileHandle out =
        Utils::OpenForWriting(output, Utils::WriteStart::Empty, result.error, 0666, "join the files");
    if (!out) {
        result.failure = ConcatFailure::CreateOutput;
        result.failedPath = output;
        return result;
    }
    result = JoinSegyFilesInto(inputs, out.Get(), output, progress);
    if (!out.Close() && result.failure == ConcatFailure::None) {
        result.failure = ConcatFailure::Close;
        result.failedPath = output;
        result.error = FileErrorText(output, errno);
    }
    return result;
}

concat_result_struct JoinSegyFilesInto(const std::vector<std::string>& inputs, int output,
                                       const std::string& outputName, const ConcatProgress& progress)
{
    concat_result_struct result;
    ConcatRun run(output, outputName, TotalSize(inputs), progress, result);
    run.Report();
    bool first = true;
    for (const std::string& input : inputs) {
        std::string error;
        const Utils::FileHandle in = Utils::OpenForReading(input, error);
        struct stat status {};
        if (in && ::fstat(in.Get(), &status) != 0)
            error = FileErrorText(input, errno);
        if (!error.empty()) {
            run.Fail(ConcatFailure::OpenInput, input, error);
            break;
        }
        const std::int64_t size = status.st_size;
        const std::int64_t headerLength = std::min(ConcatHeaderLength(ExtendedHeaderCount(in.Get())), size);
        bool copied = true;
        if (first)
            copied = run.CopyRange(in.Get(), input, 0, headerLength);
        // A later file shorter than its headers adds nothing.
        copied = copied && run.CopyRange(in.Get(), input, headerLength, size - headerLength);
        if (!copied)
            break;
        first = false;
        ++result.filesProcessed;
    }
    return result;
}
