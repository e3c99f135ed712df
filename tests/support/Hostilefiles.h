// Special and hostile files for the tests of the programs's file readers and writers, and the
// means to watch what a reader or writer does to them.
#pragma once

#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <sys/resource.h>

namespace TestSupport {

// Runs work on the calling thread (so window handlers can be driven), watched from a thread of its
// own. When it has not finished within the limit the test process ends at once with a message
// naming what, so that a reader that hangs cannot hang the suite.
void FinishWithin(const std::string& what, std::chrono::seconds limit, const std::function<void()>& work);

void MakeFifo(const std::string& path);

// The things other than a regular file that a user's folder can hold under a file's name. Every
// reader and writer of the program must refuse each at once, with the reason given here.
enum class HostileKind { FifoWithoutPeer, Folder, LinkToDevZero, Socket };
inline constexpr HostileKind HostileKinds[] = {HostileKind::FifoWithoutPeer, HostileKind::Folder,
                                               HostileKind::LinkToDevZero, HostileKind::Socket};
const char* HostileKindName(HostileKind kind);
// "Is a directory" for a folder, "Not a regular file" for the others.
const char* HostileKindReason(HostileKind kind);
// Makes the thing at path, removing a file that is there first (a socket is bound, and nobody
// listens on it).
void MakeHostile(HostileKind kind, const std::string& path);
// A file of the given length that holds the bytes start (none unless given), then only a hole.
void MakeSparseFile(const std::string& path, std::int64_t bytes, const std::string& start = "");

// What a reader must leave as it was: the kind of file at path (a link is described with its
// target), and for a regular file its inode, length, permissions, time of change and, up to
// 1 MiB, its bytes. Reading it never waits.
std::string FileState(const std::string& path);

// A fresh folder holding one hostile thing under a name, for a test that a reader or writer
// refuses it and leaves it, and the folder, as they were.
class HostileFolder {
public:
    HostileFolder(HostileKind kind, const std::string& name);

    // The thing's path, and that of another name in the folder.
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return folder_.File(name); }
    // The file-error text that refuses the thing.
    std::string ErrorText() const;
    // Every name in the folder, the thing's among them, at any depth, with its FileState: a reader
    // or writer that made, removed or changed a file beside the thing changes it too.
    std::string State() const;

private:
    TempDir folder_;
    HostileKind kind_;
    std::string path_;
};

// Runs check once for each hostile kind, on a fresh folder holding it under name; the test's
// messages are labelled, and label names the case: "<what> on a <kind>".
void ForEachHostileKind(const std::string& what, const std::string& name,
                        const std::function<void(const HostileFolder& folder, const std::string& label)>& check);

// Limits the length of the files this process may write, as a nearly full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// For its lifetime the process acts as an unprivileged user when it runs as the superuser, so
// that permissions apply to it; otherwise it does nothing.
class UnprivilegedScope {
public:
    UnprivilegedScope();
    ~UnprivilegedScope();
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    bool switched_ = false;
};

// A file system of the given size mounted on a new folder, where the test may mount one (as the
// superuser); Mounted() tells whether it could.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, std::int64_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Path() const { return folder_; }
    // Fills the file system with a file of its own, then leaves `bytes` bytes free.
    void LeaveFree(std::int64_t bytes);

private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace TestSupport
