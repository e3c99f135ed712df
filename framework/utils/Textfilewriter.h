// A text file written front to back through a buffer: created or truncated, or appended to. Lines
// are ended by the caller ("\r\n" in every file the program writes); nothing is translated. The
// first failure (open, write or close) is kept with its error number, so the caller can report it
// once, and a file whose writing failed is never taken for complete.
#pragma once

#include <cstdio>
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

    bool Failed() const { return errorNumber_ != 0; }
    // The error number of the first failure; 0 while all went well.
    int ErrorNumber() const { return errorNumber_; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    void Fail(int errorNumber);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string buffer_;
    int errorNumber_ = 0;
};

} // namespace Utils
