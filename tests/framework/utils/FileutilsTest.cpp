/*
 * Checks the file helpers: in-place path trimming on C buffers, size lookup that keeps the stream
 * position, error text built from a path and an errno and shown through the message box hook,
 * atomic replacement that leaves the old file until committed, and bounded or whole-file reads.
 * The atomic-write tests count the folder's entries to show that no second file is left behind
 * after success, abandonment or refusal.
 */
#include "framework/utils/Fileutils.h"

#include "framework/utils/Hooks.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using TestSupport::ReadFileBytes;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

TEST(Fileutils, NarrowPathSurgery)
{
    struct Case {
        const char* path;
        const char* stem;
        const char* withoutExtension;
        const char* folder;
    };
    // A leading dot counts as the extension, so "/x/.bashrc" has an empty stem, while a dot in a
    // folder name does not; the folder keeps its trailing slash.
    const Case cases[] = {
        {"/a/b/name.ext", "name", "/a/b/name", "/a/b/"},
        {"name", "name", "name", ""},
        {"/a.b/c", "c", "/a.b/c", "/a.b/"},
        {"/x/.bashrc", "", "/x/", "/x/"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[260];
        std::strcpy(buffer, c.path);
        EXPECT_STREQ(StripToFileStem(buffer), c.stem);
        std::strcpy(buffer, c.path);
        EXPECT_STREQ(StripExtension(buffer), c.withoutExtension);
        std::strcpy(buffer, c.path);
        EXPECT_STREQ(StripToFolder(buffer), c.folder);
    }
    // The string form is checked with a path of over 600 characters, longer than the 260-byte
    // buffers above.
    const std::string longPath = "/" + std::string(600, 'd') + "/file.txt";
    EXPECT_EQ(FolderOfPathAnsi(longPath), "/" + std::string(600, 'd') + "/");
}

TEST(Fileutils, FileSize64KeepsThePosition)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("0123456789", f);
    std::fseek(f, 3, SEEK_SET);
    EXPECT_EQ(FileSize64(f), 10);
    EXPECT_EQ(std::ftell(f), 3);
    std::fclose(f);
}

TEST(Fileutils, FileErrorBoxShowsThePathAndTheSystemMessage)
{
    // With errno 0 the text is generic, and the "%s" in the path is copied as it stands rather
    // than read as a format.
    EXPECT_EQ(FileErrorText("/x/100%s.csv", 0), "Unable to access file - /x/100%s.csv");
    EXPECT_EQ(FileErrorText("/x/a.csv", ENOENT), "File: /x/a.csv - No such file or directory");

    std::string shown;
    int shownKind = -1, shownButtons = -1;
    // The hook records text, kind and buttons and answers 2, which ReportFileError passes back; it
    // is removed at the end so later tests run without it.
    Utils::SetMessageBoxHook([&](const std::string& text, int kind, int buttons) {
        shown = text;
        shownKind = kind;
        shownButtons = buttons;
        return 2;
    });
    const std::string missing = "/no/such/folder/file.txt";
    // The failed fopen leaves ENOENT in errno, which ReportFileError turns into the system message
    // shown as an error, kind 2.
    EXPECT_EQ(std::fopen(missing.c_str(), "rb"), nullptr);
    EXPECT_EQ(ReportFileError(missing), 2);
    EXPECT_EQ(shown, "File: " + missing + " - No such file or directory");
    EXPECT_EQ(shownKind, 2);
    EXPECT_EQ(shownButtons, 1);
    // Clearing errno makes the next report fall back to the generic text.
    errno = 0;
    ReportFileErrorAnsi("plain");
    EXPECT_EQ(shown, "Unable to access file - plain");
    Utils::SetMessageBoxHook(nullptr);
}

TEST(Fileutils, AtomicReplaceKeepsTheOldFileUntilCommitted)
{
    TempDir dir;
    const std::string path = dir.File("settings.ini");
    WriteFileBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    {
        // Until Commit the target still reads "old", and dropping the object without Commit leaves
        // only the original in the folder.
        Utils::AtomicFile file(path);
        ASSERT_TRUE(file.Write("new, half written"));
        EXPECT_EQ(ReadFileBytes(path), "old");
    } // dropped without Commit: an interrupted write
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    std::string error;
    EXPECT_TRUE(Utils::WriteFileAtomically(path, "new", error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The replacement keeps the permission bits of the file it replaces.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Fileutils, AtomicReplaceFollowsALinkAndReportsFailures)
{
    TempDir dir;
    WriteFileBytes(dir.File("real.ini"), "old");
    std::filesystem::create_symlink("real.ini", dir.File("link.ini"));
    std::string error;
    // Through a symbolic link the link itself survives and the file it points to gets the new
    // bytes.
    EXPECT_TRUE(Utils::WriteFileAtomically(dir.File("link.ini"), "new", error));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ini")));
    EXPECT_EQ(ReadFileBytes(dir.File("real.ini")), "new");

    EXPECT_FALSE(Utils::WriteFileAtomically(dir.File("missing/a.ini"), "x", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(Fileutils, ReadFileStartReadsNoFurtherThanAsked)
{
    TempDir dir;
    // A 1 GiB sparse file: only the requested 40400 bytes come back, all zero; a file shorter than
    // the limit yields just its own bytes.
    TestSupport::MakeSparseFile(dir.File("sparse"), std::int64_t{1} << 30);
    std::string bytes;
    std::string error;
    ASSERT_TRUE(Utils::ReadFileStart(dir.File("sparse"), 40400, bytes, error)) << error;
    EXPECT_EQ(bytes, std::string(40400, '\0'));
    WriteFileBytes(dir.File("short"), "abc");
    ASSERT_TRUE(Utils::ReadFileStart(dir.File("short"), 10, bytes, error)) << error;
    EXPECT_EQ(bytes, "abc");
}

// A file without write permission is not replaced, also by the superuser, for whom writing into it
// would not fail.
TEST(Fileutils, AReadOnlyFileIsNotReplaced)
{
    TempDir dir;
    const std::string path = dir.File("ro.trz");
    WriteFileBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    const std::string before = TestSupport::FileState(path);
    std::string error;
    EXPECT_FALSE(Utils::WriteFileAtomically(path, "new", error));
    // The refusal reports EACCES in the FileErrorText form and leaves the file's recorded state
    // and the folder unchanged.
    EXPECT_EQ(error, FileErrorText(path, EACCES));
    EXPECT_EQ(TestSupport::FileState(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(Utils::WriteFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(Fileutils, ReadWholeFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("a"), std::string("a\0b", 3));
    std::string bytes, error;
    EXPECT_TRUE(Utils::ReadWholeFile(dir.File("a"), bytes, error));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    EXPECT_FALSE(Utils::ReadWholeFile(dir.File("none"), bytes, error));
    EXPECT_FALSE(Utils::ReadWholeFile(dir.Path(), bytes, error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

} // namespace
