// The one way the program opens a file, for reading or for writing. Only a regular file, or a
// link to one, is opened: a folder, a FIFO, a device or a socket is refused at once, before it is
// opened and without waiting for a peer, with the file-error text naming the path and the reason
// ("Is a directory", "Not a regular file"). Every reader and writer of the program opens through
// here, so none can hang on a FIFO, read a device without end or write into one.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <sys/types.h>

namespace Utils {

// An open file descriptor, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return IsOpen(); }
    // Hands the descriptor over to the caller, who closes it.
    int Release();
    // Closes the descriptor; false with errno set when closing reports an error.
    bool Close();

private:
    int fd_ = -1;
};

// Opens a regular file, or a link to one, for reading. A closed handle, with the file-error text
// (FileErrorText) in error, when the path names anything else or the file cannot be opened.
FileHandle OpenForReading(const std::string& path, std::string& error);

// Where writing starts in a file that exists.
enum class WriteStart {
    Empty, // the file is emptied first
    End    // the file is appended to
};

// Opens a file for writing. Where nothing exists at the path a new file is made (newFileMode less
// the umask); what exists must be a regular file, or a link to one, and is emptied (or appended
// to) only after that check, so refusing it changes nothing. A closed handle, with the file-error
// text in error, when the file cannot be opened.
FileHandle OpenForWriting(const std::string& path, WriteStart start, std::string& error,
                          mode_t newFileMode = 0666);

// The same two as stdio streams, which own their descriptor; nullptr with the error when they fail.
struct StreamCloser {
    void operator()(std::FILE* stream) const
    {
        if (stream)
            std::fclose(stream);
    }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;
Stream OpenStreamForReading(const std::string& path, std::string& error);
Stream OpenStreamForWriting(const std::string& path, WriteStart start, std::string& error);

// For a writer that is given only a file name (the printer's PDF file): the same check as
// OpenForWriting makes, without opening. True when nothing exists at the path or it is a regular
// file (or a link to one); else false with the file-error text in error.
bool CheckOutputPath(const std::string& path, std::string& error);

// Why a file that exists cannot be opened by the program: "" for a regular file, else "Is a
// directory" or "Not a regular file".
std::string NotRegularReason(mode_t mode);

// Whether two paths name the same file (the same device and inode, through any link); false when
// either cannot be looked up.
bool IsSameFile(const std::string& first, const std::string& second);

} // namespace Utils
