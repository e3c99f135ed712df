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
// "File: <path> - <reason>".
std::string FileErrorText(const std::string& path, const std::string& reason);

// Shows FileErrorText for the current errno in an error box with OK and Cancel; returns the
// button pressed. Call it right after the failed file operation.
int ReportFileError(const std::string& path);
int ReportFileErrorAnsi(const char* path);
// The file-error box for a file-error text that a reader or writer gave (FileErrorText).
int ShowFileError(const std::string& errorText);
// For a handler that is about to read or write the path: true when nothing is there or a regular
// file (or a link to one) is. Anything else (a folder, a FIFO, a device, a socket) no reader or
// writer opens: the file-error box names the path and why, and the result is false.
bool CheckFileKind(const std::string& path);

namespace Utils {

// The C library's message for an error number, in English whatever the user's locale.
std::string SystemErrorText(int errorNumber);

// Creates the folder of a file's path with every missing level; false, with the file-error text
// in error, when it cannot. A bare name needs no folder.
bool CreateFolderOf(const std::string& path, std::string& error);

// Reads at most maxBytes bytes from the start of a file. Only a regular file (or a link to one)
// is read: a folder, a FIFO, a device or a socket is refused at once, without waiting for a
// writer. False, with the file-error text (FileErrorText) in error, when the file cannot be read.
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error);
// ReadFileStart of the whole file.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes a file through a temporary file in the same folder that replaces it only when complete,
// so an interrupted or failed write leaves the old file whole. A new file gets newFileMode less
// the umask; a replaced file keeps its permissions. A symbolic link is followed: its target is
// replaced, not the link. Only a regular file that may be written is replaced: anything else, and
// a file without write permission, fails before anything is written (a file that grants nobody
// write permission counts as read-only for the superuser too).
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path, mode_t newFileMode = 0666);
    ~AtomicFile(); // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk and closes it; the path is not touched yet. Files that
    // are replaced together are all finished before the first is committed.
    bool Finish();
    // Finishes the temporary file and renames it over the path.
    bool Commit();
    // The first failure as the file-error text (FileErrorText); "" while all went well.
    const std::string& Error() const { return error_; }

private:
    bool Fail(int errorNumber);
    bool Fail(const std::string& reason);

    std::string path_;   // as given, for messages
    std::string target_; // the file replaced: the path, or the file its link leads to
    std::string temporary_;
    int fd_ = -1;
    bool finished_ = false;
    std::string error_;
};

// AtomicFile in one call; false with a message in error when the write failed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace Utils
