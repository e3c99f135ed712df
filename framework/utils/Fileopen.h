// The one way the program opens a file, for reading or for writing. Only a regular file, or a
// link to one, is opened: a folder, a FIFO, a device or a socket is refused at once, before it is
// opened and without waiting for a peer, with the file-error text naming the path and the reason
// ("Is a directory", "Not a regular file"). Every reader and writer of the program opens through
// here, so none can hang on a FIFO, read a device without end or write into one. No writer opens
// the open SEG-Y file (OpenSegyFileGuard), whatever path, link or current folder names it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <sys/stat.h>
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

// While a guard lives, the file open on the descriptor it was made from (known by its device and
// inode, not by a name) is the open SEG-Y file: every opening for writing, CheckOutputPath and
// AtomicFile refuse it before anything is written or emptied, with OpenSegyFileRefusal.
class OpenSegyFileGuard {
public:
    OpenSegyFileGuard() = default;
    // Guards the file open on fd; guards nothing when fd cannot be looked at.
    explicit OpenSegyFileGuard(int fd);
    ~OpenSegyFileGuard() { Release(); }
    OpenSegyFileGuard(OpenSegyFileGuard&& other) noexcept;
    OpenSegyFileGuard& operator=(OpenSegyFileGuard&& other) noexcept;
    OpenSegyFileGuard(const OpenSegyFileGuard&) = delete;
    OpenSegyFileGuard& operator=(const OpenSegyFileGuard&) = delete;

    bool Guarding() const { return guarding_; }
    // Writers may open the file again.
    void Release();

private:
    bool guarding_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// What writers are told of the open SEG-Y file: "Unable to <action>: the output file is the open
// SEG-Y file:\n\n<path>". Writers export unless they say otherwise.
inline constexpr const char* ExportAction = "export";
std::string OpenSegyFileRefusal(const std::string& path, const char* action = ExportAction);

// Where writing starts in a file that exists.
enum class WriteStart {
    Empty, // the file is emptied first
    End    // the file is appended to
};

// Opens a file for writing. Where nothing exists at the path a new file is made (newFileMode less
// the umask); what exists must be a regular file, or a link to one, and not the open SEG-Y file,
// and is emptied (or appended to) only after that check, so refusing it changes nothing. A link
// that leads nowhere (to nothing, or round in a loop) is refused. A closed handle, with the
// file-error text (or the refusal of the open SEG-Y file, naming the action) in error, when the
// file cannot be opened.
FileHandle OpenForWriting(const std::string& path, WriteStart start, std::string& error,
                          mode_t newFileMode = 0666, const char* action = ExportAction);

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

// For a writer that is given only a file name (the printer's PDF file), and for a handler that
// looks before it asks: the same check as OpenForWriting makes, without opening. True when
// nothing exists at the path or it is a regular file (or a link to one) other than the open SEG-Y
// file; else false with the file-error text, or the refusal of the open SEG-Y file, in error.
bool CheckOutputPath(const std::string& path, std::string& error);

// What a writer finds at a path, as OpenForWriting judges it: true when it may write there, with
// exists telling whether a file is there and status, when it is, describing it (a link is
// followed); else false with the reason in error.
bool LookAtOutput(const std::string& path, struct stat& status, bool& exists, std::string& error);
// What a reader finds at a path, as OpenForReading judges it: true when it may read there, with
// status describing the file (a link is followed); else false with the reason in error, and exists
// telling a refusal of what is there (not a regular file) from a path that leads to no file.
bool LookAtInput(const std::string& path, struct stat& status, bool& exists, std::string& error);

// Why a file that exists cannot be opened by the program: "" for a regular file, else "Is a
// directory" or "Not a regular file".
std::string NotRegularReason(mode_t mode);

// Whether two paths name the same file (the same device and inode, through any link); false when
// either cannot be looked up.
bool IsSameFile(const std::string& first, const std::string& second);
// Whether the file open on fd is the one that path names.
bool IsSameFile(int fd, const std::string& path);

} // namespace Utils
