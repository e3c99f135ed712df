#include "framework/utils/Textfilewriter.h"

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
    errorNumber_ = 0;
    buffer_.clear();
    buffer_.reserve(kBufferSize + 256);
    file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!file_)
        Fail(errno);
    return file_ != nullptr;
}

void TextFileWriter::Fail(int errorNumber)
{
    if (errorNumber_ == 0)
        errorNumber_ = errorNumber != 0 ? errorNumber : EIO;
}

bool TextFileWriter::Flush()
{
    if (file_ && !buffer_.empty()) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            Fail(errno);
    }
    buffer_.clear();
    return !Failed();
}

bool TextFileWriter::Close()
{
    if (!file_)
        return !Failed();
    Flush();
    errno = 0;
    if (std::fflush(file_) != 0)
        Fail(errno);
    if (std::fclose(file_) != 0)
        Fail(errno);
    file_ = nullptr;
    return !Failed();
}

} // namespace Utils
