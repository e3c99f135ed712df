// A text file written front to back through a buffer: created or emptied, or appended to, and
// opened through the checked open (only a regular file is written). Lines are ended by the caller
// ("\r\n" in every file the program writes); nothing is translated. The first failure (open,
// write or close) is kept as its file-error text, so the caller can report it once, and a file
// whose writing failed is never taken for complete.
#pragma once

#include "framework/utils/Fileopen.h"

#include <string>
#include <string_view>

namespace Utils {

class TextFileWriter {
public:
    TextFileWriter() = default;
    ~TextFileWriter(); // closes the file; a failure then goes unreported
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Opens the file for writing from its end (append) or from empty; false, with the error kept,
    // when it cannot be opened.
    bool Open(const std::string& path, bool append);
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Adds text to the buffer, writing the buffer out when it is full.
    void Write(std::string_view text)
    {
        buffer_.append(text);
        if (buffer_.size() >= kBufferSize)
            Flush();
    }
    // Writes the buffer out; false after any failure so far.
    bool Flush();
    // Writes what is buffered and closes the file; false when that, or anything before, failed.
    bool Close();

    bool Failed() const { return !error_.empty(); }
    // The first failure as the file-error text ("File: <path> - <reason>"); "" while all went well.
    const std::string& Error() const { return error_; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    void Fail(int errorNumber);

    Stream file_;
    std::string path_;
    std::string buffer_;
    std::string error_;
};

} // namespace Utils
