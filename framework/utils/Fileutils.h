// File helpers: path surgery on narrow path buffers, the size of an open stream, reading a whole
// file, replacing a file atomically, and the file-error box.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <sys/types.h>

// In-place surgery on a NUL-terminated path (folder up to its last '/', name, extension from the
// name's last '.'). The result is never longer than the path, so the buffer cannot overflow.
char* StripToFileStem(char* path);  // the name alone
char* StripExtension(char* path);   // folder and name, without the extension
char* StripToFolder(char* path);    // the folder with its trailing '/'; "" for a bare name
std::string FolderOfPathAnsi(const std::string& path);

// The stream's size in bytes; the stream's position is kept. -1 when it cannot be found.
std::int64_t FileSize64(FILE* stream);

// "File: <path> - <the system's message for errorNumber>", or "Unable to access file - <path>"
// when errorNumber is 0 or less.
std::string FileErrorText(const std::string& path, int errorNumber);

// Shows FileErrorText for the current errno in an error box with OK and Cancel; returns the
// button pressed. Call it right after the failed file operation.
int ReportFileError(const std::string& path);
int ReportFileErrorAnsi(const char* path);

namespace Utils {

// The C library's message for an error number, in English whatever the user's locale.
std::string SystemErrorText(int errorNumber);

// Reads a whole file; false with a message in error when it cannot.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes a file through a temporary file in the same folder that replaces it only when complete,
// so an interrupted or failed write leaves the old file whole. A new file gets newFileMode less
// the umask; a replaced file keeps its permissions. A symbolic link is followed: its target is
// replaced, not the link.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path, mode_t newFileMode = 0666);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk and renames it over the path.
    bool Commit();
    // The first failure's message; "" while all went well.
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& what, int errorNumber);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::string error_;
};

// AtomicFile in one call; false with a message in error when the write failed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace Utils
