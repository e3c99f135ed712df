/*
 * Test helpers that build awkward file-system cases and undo their process-wide changes when they
 * go out of scope. They put a FIFO, a folder, a link to /dev/zero or a socket where a file is
 * expected. They can also lower the file size limit, drop root's effective IDs, or mount a small
 * tmpfs that can be filled up to a chosen free space. FinishWithin puts a time limit on a piece of
 * work. FileState and HostileFolder::State describe paths as text, so a test can compare a folder
 * before and after an operation.
 */
#include "tests/support/Hostilefiles.h"

#include "framework/utils/Fileutils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {
namespace {

constexpr uid_t UnprivilegedId = 65534; // nobody
// FileState adds a file's contents only up to this size, 1 MiB. Larger files are described by
// their metadata alone.
constexpr std::int64_t MaxBytesCompared = std::int64_t{1} << 20;

// A symbolic link is not told apart here, because FileState checks for links with lstat before
// calling this. Anything that matches no other kind is reported as a file.
std::string KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "fifo";
    if (S_ISDIR(mode))
        return "folder";
    if (S_ISSOCK(mode))
        return "socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "device";
    return "file";
}

} // namespace

void FinishWithin(const std::string& what, std::chrono::seconds limit, const std::function<void()>& work)
{
    // The work runs on the calling thread, where a window's handlers must run; a watchdog of its
    // own ends the process when the work takes too long.
    struct Watch {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
    };
    auto watch = std::make_shared<Watch>();
    std::thread watchdog([watch, what, limit] {
        std::unique_lock lock(watch->mutex);
        // With its predicate, wait_for returns false only when the limit passes while done is
        // still false. _Exit then ends the process at once, without destructors or atexit
        // handlers.
        if (!watch->finished.wait_for(lock, limit, [&] { return watch->done; })) {
            std::fprintf(stderr, "Did not finish within %lld s: %s\n", static_cast<long long>(limit.count()), what.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    // Release marks the work done and joins the watchdog in its destructor, so the watchdog stops
    // even when work throws. Without the join, std::thread's destructor would call std::terminate.
    struct Release {
        Watch& watch;
        std::thread& watchdog;
        ~Release()
        {
            {
                // done is set under the mutex, so the watchdog cannot miss it between checking the
                // predicate and starting its wait.
                const std::lock_guard lock(watch.mutex);
                watch.done = true;
            }
            watch.finished.notify_one();
            watchdog.join();
        }
    } release{*watch, watchdog};
    work();
}

void MakeFifo(const std::string& path)
{
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make the FIFO " + path);
}

const char* HostileKindName(HostileKind kind)
{
    switch (kind) {
    case HostileKind::FifoWithoutPeer:
        return "FIFO without a peer";
    case HostileKind::Folder:
        return "folder";
    case HostileKind::LinkToDevZero:
        return "link to /dev/zero";
    case HostileKind::Socket:
        return "socket";
    }
    return "";
}

const char* HostileKindReason(HostileKind kind)
{
    return kind == HostileKind::Folder ? "Is a directory" : "Not a regular file";
}

void MakeHostile(HostileKind kind, const std::string& path)
{
    std::error_code ec;
    // Whatever already sits at the path is removed first, with errors ignored. A non-empty folder
    // is not removed.
    std::filesystem::remove(path, ec);
    switch (kind) {
    case HostileKind::FifoWithoutPeer:
        MakeFifo(path);
        return;
    case HostileKind::Folder:
        std::filesystem::create_directory(path);
        return;
    case HostileKind::LinkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        return;
    case HostileKind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must also hold the terminating zero, which the zero-initialised address
        // provides. A path as long as sun_path or longer is therefore refused.
        if (path.size() >= sizeof address.sun_path)
            throw std::runtime_error("socket path too long: " + path);
        std::copy(path.begin(), path.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Binding creates the socket's file. The descriptor is closed either way, which leaves a
        // socket file with no listener.
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd); // the socket's file stays
        if (!bound)
            throw std::runtime_error("cannot make the socket " + path);
        return;
    }
    }
}

void MakeSparseFile(const std::string& path, std::int64_t bytes, const std::string& start)
{
    WriteFileBytes(path, start);
    // resize_file extends the file past the written start without writing the rest, so on file
    // systems with holes the file takes little disk space.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(bytes));
}

std::string FileState(const std::string& path)
{
    struct stat status {};
    // lstat looks at a link itself. A link is described by its target text and by what stat finds
    // through it, or "nothing" when the target is missing.
    if (::lstat(path.c_str(), &status) != 0)
        return "missing";
    if (S_ISLNK(status.st_mode)) {
        std::error_code ec;
        return "link to " + std::filesystem::read_symlink(path, ec).string() + ", " +
               (::stat(path.c_str(), &status) == 0 ? KindOf(status.st_mode) : "nothing");
    }
    std::string state = KindOf(status.st_mode);
    if (state != "file")
        return state;
    // For a regular file, the text lists the inode, size, permission bits and modification time to
    // the nanosecond. Replacing or touching the file therefore changes the text even when its
    // bytes stay the same.
    state += " " + std::to_string(status.st_ino) + " of " + std::to_string(status.st_size) + " bytes, mode " +
             std::to_string(status.st_mode & 07777) + ", changed " + std::to_string(status.st_mtim.tv_sec) + "." +
             std::to_string(status.st_mtim.tv_nsec);
    // Contents are added only when the file is small enough and its owner-read bit is set.
    if (status.st_size <= MaxBytesCompared && (status.st_mode & S_IRUSR))
        state += ": " + ReadFileBytes(path);
    return state;
}

HostileFolder::HostileFolder(HostileKind kind, const std::string& name) : kind_(kind), path_(folder_.File(name))
{
    MakeHostile(kind, path_);
}

std::string HostileFolder::ErrorText() const
{
    // The expected message pairs the path with "Is a directory" for a folder and with "Not a
    // regular file" for every other kind.
    return FileErrorText(path_, HostileKindReason(kind_));
}

std::string HostileFolder::State() const
{
    std::string state;
    // recursive_directory_iterator does not follow directory links by default, so the link to
    // /dev/zero is listed once and not entered.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path()))
        state += entry.path().string() + ": " + FileState(entry.path().string()) + "\n";
    return state;
}

void ForEachHostileKind(const std::string& what, const std::string& name,
                        const std::function<void(const HostileFolder& folder, const std::string& label)>& check)
{
    for (const HostileKind kind : HostileKinds) {
        const std::string label = what + " on a " + HostileKindName(kind);
        // SCOPED_TRACE attaches the label to every failure inside check. Each kind gets its own
        // HostileFolder, made and removed within one pass.
        SCOPED_TRACE(label);
        const HostileFolder folder(kind, name);
        check(folder, label);
    }
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ is ignored while the limit holds, so a write past it fails with EFBIG instead of
    // killing the process. Only the soft limit is lowered, which lets the destructor raise it
    // back.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
}

UnprivilegedScope::UnprivilegedScope()
{
    // Only a process running as root switches; for any other user the scope does nothing. The
    // group is changed before the user, because once the user ID is dropped the group could no
    // longer be changed.
    if (::geteuid() != 0)
        return;
    if (::setegid(UnprivilegedId) != 0 || ::seteuid(UnprivilegedId) != 0)
        throw std::runtime_error("cannot act as an unprivileged user");
    switched_ = true;
}

UnprivilegedScope::~UnprivilegedScope()
{
    // Restoring goes in reverse order, because the user ID must be 0 again before the group can be
    // set back. If root cannot be regained, the process aborts.
    if (switched_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
        std::abort();
}

SmallFileSystem::SmallFileSystem(const std::string& folder, std::int64_t bytes) : folder_(folder)
{
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // When mount fails, for example without privilege, mounted_ stays false and the destructor
    // skips the unmount. MNT_DETACH lets the unmount succeed even while files inside are still
    // open.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallFileSystem::LeaveFree(std::int64_t bytes)
{
    const std::string filler = folder_ + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot fill " + folder_);
    const std::vector<char> block(4096, 'f');
    std::int64_t written = 0;
    // Writes 4096-byte blocks until write returns 0 or fails, which happens once the tmpfs is
    // full.
    for (ssize_t n = 0; (n = ::write(fd, block.data(), block.size())) > 0;)
        written += n;
    // The filler is then cut so that the requested space is free again. For example, with 1048576
    // bytes written and 200 requested, the filler keeps 1048376 bytes; if less than the requested
    // amount was written, the filler shrinks to zero.
    const bool truncated = ::ftruncate(fd, std::max<std::int64_t>(0, written - bytes)) == 0;
    ::close(fd);
    if (!truncated)
        throw std::runtime_error("cannot make room in " + folder_);
}

} // namespace TestSupport
