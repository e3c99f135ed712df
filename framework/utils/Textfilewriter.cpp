/*
 * Write collects text in memory, Flush writes it to the stream in blocks, and Close flushes and
 * closes the stream; Fail keeps only the first error.
 */
#include "framework/utils/Textfilewriter.h"

#include "framework/utils/Fileutils.h"

#include <cerrno>

namespace Utils {

TextFileWriter::~TextFileWriter()
{
    Close();
}

bool TextFileWriter::Open(const std::string& path, bool append)
{
    Close();
    path_ = path;
    error_.clear();
    buffer_.clear();
    buffer_.reserve(kBufferSize + 256);
    file_ = OpenStreamForWriting(path, append ? WriteStart::End : WriteStart::Empty, error_);
    return file_ != nullptr;
}

void TextFileWriter::Fail(int errorNumber)
{
    if (error_.empty())
        error_ = FileErrorText(path_, SystemErrorText(errorNumber != 0 ? errorNumber : EIO));
}

bool TextFileWriter::Flush()
{
    if (file_ && !buffer_.empty()) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size())
            Fail(errno);
    }
    // The buffer is emptied even after a failed write, so that data is dropped, not retried.
    buffer_.clear();
    return !Failed();
}

bool TextFileWriter::Close()
{
    if (!file_)
        return !Failed();
    Flush();
    errno = 0;
    if (std::fflush(file_.get()) != 0)
        Fail(errno);
    // release hands over the pointer so the Stream does not close it a second time.
    if (std::fclose(file_.release()) != 0)
        Fail(errno);
    return !Failed();
}

} // namespace Utils
