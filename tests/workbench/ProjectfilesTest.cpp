/*
 * Tests the project file helpers: path and name rules, the companion definition file written and
 * read back as 404-byte records, and SaveProjectFiles and LoadProjectFile against special, hostile
 * and failing files. Most cases start from the standard definition table that
 * BuildTraceHeaderDefinitions fills. HostileProject saves a project "P" in a fresh temporary root,
 * and each case then swaps in its own files. The table-driven test runs a time-bounded load and
 * then a time-bounded save, and compares the state of both files before and after each. The
 * full-disk test uses a small mounted file system when one can be mounted and a process file size
 * limit otherwise.
 */
#include "workbench/Projectfiles.h"

#include "framework/utils/Fileutils.h"
#include "segy/Trazelprojectfile.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Fills a fresh definition table with the standard definitions and returns through count the
// NumTraceHeader those parameters declare, which the checks below expect to be 86.
std::unique_ptr<trace_header_def_table> StandardTable(int& count)
{
    auto table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct parms;
    BuildTraceHeaderDefinitions(parms, *table);
    count = parms.NumTraceHeader;
    return table;
}

TEST(Projectfiles, PathsAndNames)
{
    // Both files live in the root's Project folder and share the project name, spaces included,
    // differing only in the extension.
    EXPECT_EQ(ProjectFilePath("/data/root", "Line 7"), "/data/root/Project/Line 7.trz");
    EXPECT_EQ(CompanionFilePath("/data/root", "Line 7"), "/data/root/Project/Line 7.trh");
    // Dots are allowed anywhere, even leading or doubled, as long as the whole name is not "." or
    // "..".
    for (const char* name : {"Line7", "Line 7.v2", "..a", "a..", ".hidden"})
        EXPECT_TRUE(IsValidProjectName(name)) << name;
    // Empty names, the bare dot names and anything holding a slash are rejected, so a name can
    // never leave the Project folder.
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs"})
        EXPECT_FALSE(IsValidProjectName(name)) << name;
    EXPECT_EQ(InvalidProjectNameText("../x"), "Invalid project name:\n\n    ../x");
}

// Only a regular file whose name ends in lowercase ".trz" counts: "A.TRZ", a ".trh" file and a
// folder named "folder.trz" leave the answer false until "B.trz" appears.
TEST(Projectfiles, AnyProjectFileLooksForTrzInTheProjectFolder)
{
    TestSupport::TempDir dir;
    // Checked first before the Project folder exists, so a missing folder simply means no project.
    EXPECT_FALSE(AnyProjectFileExists(dir.Path()));
    std::filesystem::create_directories(ProjectFolderPath(dir.Path()));
    TestSupport::WriteFileBytes(ProjectFolderPath(dir.Path()) + "/A.TRZ", "");
    TestSupport::WriteFileBytes(ProjectFolderPath(dir.Path()) + "/A.trh", "");
    std::filesystem::create_directories(ProjectFolderPath(dir.Path()) + "/folder.trz");
    EXPECT_FALSE(AnyProjectFileExists(dir.Path()));
    TestSupport::WriteFileBytes(ProjectFolderPath(dir.Path()) + "/B.trz", "");
    EXPECT_TRUE(AnyProjectFileExists(dir.Path()));
}

TEST(Projectfiles, CompanionFileRoundTrip)
{
    TestSupport::TempDir dir;
    int count = 0;
    auto table = StandardTable(count);
    // Entry 20 gets a non-default operation and entry 5 a version mark, so the read-back proves
    // these fields survive and not only the defaults.
    SetDefinitionOperation((*table)[20], "*0.01");
    (*table)[5].legacyVersionMark = 7;
    const std::string path = dir.File("p.trh");
    TestSupport::WriteFileBytes(path, CompanionFileBytes(*table, count));
    // One 404-byte record per counted definition: 86 records make 34,744 bytes.
    EXPECT_EQ(TestSupport::ReadFileBytes(path).size(), 86u * 404u);

    auto loaded = std::make_unique<trace_header_def_table>();
    // With version 2.04 the stored version marks are kept, and the return value is the number of
    // records read.
    ASSERT_EQ(ReadCompanionFile(path, *loaded, 2.04), 86);
    for (int i = 0; i < 86; ++i) {
        EXPECT_EQ(DefinitionName((*loaded)[i]), DefinitionName((*table)[i])) << i;
        EXPECT_EQ((*loaded)[i].bytePosition, (*table)[i].bytePosition) << i;
        EXPECT_EQ((*loaded)[i].type, (*table)[i].type) << i;
        EXPECT_EQ((*loaded)[i].size, (*table)[i].size) << i;
    }
    EXPECT_EQ(DefinitionOperation((*loaded)[20]), "*0.01");
    EXPECT_EQ((*loaded)[5].legacyVersionMark, 7);
    EXPECT_EQ((*loaded)[86].name[0], 0); // entries past the file stay as they were

    // Reading the same file as version 1.30 sets the mark to -1 on loaded entries, whatever the
    // file holds, as seen at the first and the last.
    ASSERT_EQ(ReadCompanionFile(path, *loaded, 1.30), 86);
    EXPECT_EQ((*loaded)[0].legacyVersionMark, -1);
    EXPECT_EQ((*loaded)[85].legacyVersionMark, -1);
}

// The count is the file length divided by 404, rounded down and capped at 100. So 34,340 bytes
// give 85 records, one byte more still gives 85, 50,000 bytes would hold 123 and give 100, and 403
// bytes hold no whole record.
TEST(Projectfiles, CompanionFileLengthGivesTheCountUpToOneHundred)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("p.trh");
    struct Case {
        std::size_t bytes;
        int count;
    } cases[] = {{0, 0}, {403, 0}, {34340, 85}, {34341, 85}, {40400, 100}, {50000, 100}};
    for (const Case& c : cases) {
        // Records without a terminating NUL anywhere: the texts come back terminated.
        TestSupport::WriteFileBytes(path, std::string(c.bytes, 'x'));
        auto table = std::make_unique<trace_header_def_table>();
        EXPECT_EQ(ReadCompanionFile(path, *table, 2.04), c.count) << c.bytes;
        if (c.count > 0) {
            // Records full of 'x' come back with a 127-character name and a 63-character
            // operation, so each text is cut to leave room for its terminator.
            EXPECT_EQ(DefinitionName((*table)[c.count - 1]).size(), 127u);
            EXPECT_EQ(DefinitionOperation((*table)[c.count - 1]).size(), 63u);
        }
        // Entry 100 is past every possible count, so it stays untouched even by the largest file.
        EXPECT_EQ((*table)[100].name[0], 0) << c.bytes;
    }
    auto table = std::make_unique<trace_header_def_table>();
    // A file that cannot be opened gives -1, unlike an empty file, which gives 0.
    EXPECT_EQ(ReadCompanionFile(dir.File("missing.trh"), *table, 2.04), -1);
}

TEST(Projectfiles, SaveReportsTheFileThatFailed)
{
    TestSupport::TempDir dir;
    int count = 0;
    auto table = StandardTable(count);
    trazel_parm_struct parms;
    SetProjectDefaultValues(parms, *table);
    project_save_failure_struct failure;
    // A normal save writes both files, and the companion holds all 86 definitions.
    ASSERT_TRUE(SaveProjectFiles(dir.Path(), "A", parms, *table, failure));
    EXPECT_EQ(TestSupport::ReadFileBytes(CompanionFilePath(dir.Path(), "A")).size(), 86u * 404u);

    // A folder in the companion's place makes its write fail with EISDIR; the failure must name
    // that path and carry FileErrorText's message.
    std::filesystem::create_directories(CompanionFilePath(dir.Path(), "B"));
    EXPECT_FALSE(SaveProjectFiles(dir.Path(), "B", parms, *table, failure));
    EXPECT_EQ(failure.path, CompanionFilePath(dir.Path(), "B"));
    EXPECT_EQ(failure.message, FileErrorText(CompanionFilePath(dir.Path(), "B"), EISDIR));
    EXPECT_FALSE(std::filesystem::exists(ProjectFilePath(dir.Path(), "B"))); // saved together or not at all
}

// A project "P" saved in a project root, whose files the cases below replace.
class HostileProject {
public:
    // Throwing the save's message keeps a case from ever running on a project that was only half
    // made.
    HostileProject()
    {
        ::chmod(dir_.Path().c_str(), 0711); // open to an unprivileged user's look-ups
        table_ = StandardTable(count_);
        SetProjectDefaultValues(parms_, *table_);
        // Set after the defaults so the saved parameters declare as many definitions as the table
        // holds.
        parms_.NumTraceHeader = count_;
        project_save_failure_struct failure;
        if (!SaveProjectFiles(dir_.Path(), "P", parms_, *table_, failure))
            throw std::runtime_error(failure.message);
    }

    std::string Trz() const { return ProjectFilePath(dir_.Path(), "P"); }
    std::string Trh() const { return CompanionFilePath(dir_.Path(), "P"); }
    // Joins the FileState of both files; the test compares it before and after to prove that a
    // load or a refused save changed neither file.
    std::string State() const { return TestSupport::FileState(Trz()) + "\n" + TestSupport::FileState(Trh()); }

    // The companion is read first, but its result is ignored, so only LoadProjectFile decides
    // success and the error text.
    bool Load(trazel_parm_struct& loaded, std::string& error) const
    {
        auto table = std::make_unique<trace_header_def_table>();
        ReadCompanionFile(Trh(), *table, 2.04);
        return LoadProjectFile(Trz(), loaded, &error);
    }
    // Gain changes to 9.0 so a successful save is visible on reload; error takes the failure
    // message whether the save succeeded or not.
    bool Save(std::string& error) const
    {
        trazel_parm_struct changed = parms_;
        changed.Gain = 9.0;
        project_save_failure_struct failure;
        const bool saved = SaveProjectFiles(dir_.Path(), "P", changed, *table_, failure);
        error = failure.message;
        return saved;
    }

private:
    TestSupport::TempDir dir_;
    int count_ = 0;
    std::unique_ptr<trace_header_def_table> table_;
    trazel_parm_struct parms_;
};

// Removing first makes WriteFileBytes create a new file at the path instead of writing into the
// saved one.
void Replace(const std::string& path, const std::string& bytes)
{
    std::filesystem::remove(path);
    TestSupport::WriteFileBytes(path, bytes);
}

// Special and hostile project files: loading never waits, never writes and says why it fails; a
// save that cannot replace both files leaves both as they were, and one that can replaces both.
TEST(Projectfiles, SpecialAndHostileFilesThroughLoadAndSave)
{
    // Holds the write end that the "FIFO with a writer" case opens; the loop closes it after each
    // case so the next case starts without it.
    int fifoWriter = -1;
    struct Case {
        const char* name;
        std::function<void(const HostileProject&)> make;
        bool loads;
        const char* loadError; // part of the message of a failed load
        bool saves;
        const char* saveError;
        std::function<void(const trazel_parm_struct&)> check = {};
        bool asUnprivilegedUser = false; // so that permissions apply to the superuser too
    } cases[] = {
        {"FIFO without a writer",
         [](const HostileProject& p) {
             std::filesystem::remove(p.Trz());
             TestSupport::MakeFifo(p.Trz());
         },
         false, "Not a regular file", false, "Not a regular file"},
        {"FIFO with a writer",
         [&fifoWriter](const HostileProject& p) {
             std::filesystem::remove(p.Trz());
             TestSupport::MakeFifo(p.Trz());
             // O_RDWR with O_NONBLOCK opens a FIFO without waiting for a reader, and the written
             // line leaves data in the pipe, yet the load must still refuse the file as not
             // regular.
             fifoWriter = ::open(p.Trz().c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_GE(::write(fifoWriter, "[SETUP]\n", 8), 0);
         },
         false, "Not a regular file", false, "Not a regular file"},
        {"companion FIFO",
         [](const HostileProject& p) {
             std::filesystem::remove(p.Trh());
             TestSupport::MakeFifo(p.Trh());
         },
         true, "", false, "Not a regular file"},
        {"link to /dev/zero",
         [](const HostileProject& p) {
             std::filesystem::remove(p.Trz());
             std::filesystem::create_symlink("/dev/zero", p.Trz());
         },
         false, "Not a regular file", false, "Not a regular file"},
        {"folder",
         [](const HostileProject& p) {
             std::filesystem::remove(p.Trz());
             std::filesystem::create_directory(p.Trz());
         },
         false, "Is a directory", false, "Is a directory"},
        {"unreadable",
         [](const HostileProject& p) { ::chmod(p.Trz().c_str(), 0); },
         false, "Permission denied", false, "Permission denied", {}, true},
        {"read-only",
         [](const HostileProject& p) { ::chmod(p.Trz().c_str(), 0444); },
         true, "", false, "Permission denied"},
        {"read-only companion",
         [](const HostileProject& p) { ::chmod(p.Trh().c_str(), 0444); },
         true, "", false, "Permission denied"},
        {"oversized sparse file",
         [](const HostileProject& p) { TestSupport::MakeSparseFile(p.Trz(), std::int64_t{1} << 30); },
         false, "is too large to be a settings file", false, "is too large to be a settings file"},
        {"oversized sparse companion",
         [](const HostileProject& p) { TestSupport::MakeSparseFile(p.Trh(), std::int64_t{1} << 30); },
         true, "", true, ""},
        {"CR-only line ends",
         [](const HostileProject& p) { Replace(p.Trz(), "[SETUP]\rNumTraceHeader=12\rSampleFormat=5\r"); },
         true, "", true, "",
         [](const trazel_parm_struct& loaded) {
             // A lone CR ends a line, so both keys are read as separate entries.
             EXPECT_EQ(loaded.NumTraceHeader, 12);
             EXPECT_EQ(loaded.SampleFormat, 5);
         }},
        {"byte-order mark only", [](const HostileProject& p) { Replace(p.Trz(), "\xEF\xBB\xBF"); }, true, "", true, ""},
        {"random bytes",
         [](const HostileProject& p) {
             // A fixed sequence of 3000 bytes built by a multiplicative formula, the same on every
             // run; the load must still succeed on it.
             std::string bytes;
             for (unsigned i = 0; i < 3000; ++i)
                 bytes += static_cast<char>((i * 2654435761u) >> 13);
             Replace(p.Trz(), bytes);
         },
         true, "", true, ""},
        {"mixed encodings",
         [](const HostileProject& p) {
             Replace(p.Trz(), "[SETUP]\r\nSegyFile=/data/caf\xC3\xA9.sgy\r\n"
                              "[EXPORT]\r\nExportFile=/data/\xE9t\xE9.csv\r\n");
         },
         true, "", true, "",
         [](const trazel_parm_struct& loaded) {
             // The UTF-8 path is kept as written.
             EXPECT_EQ(loaded.SegyFile, "/data/caf\xC3\xA9.sgy");
             // Each lone E9 byte is read back as the two bytes C3 A9 that the check expects.
             EXPECT_EQ(loaded.ExportFile, "/data/\xC3\xA9t\xC3\xA9.csv");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a freshly saved project, and the before state is taken after the case's
        // own changes, so only the load and the save are judged.
        HostileProject project;
        c.make(project);
        const std::string before = project.State();

        trazel_parm_struct loaded;
        std::string error;
        bool loads = false;
        {
            // The unprivileged scope lives only inside this block, so FinishWithin runs as that
            // user and privileges return before the files are compared.
            std::optional<TestSupport::UnprivilegedScope> asUser;
            if (c.asUnprivilegedUser)
                asUser.emplace();
            // The load is bounded at 10 seconds, so a read that blocks on a FIFO shows up as a
            // failure instead of a hang.
            TestSupport::FinishWithin(std::string("loading: ") + c.name, 10s,
                                      [&] { loads = project.Load(loaded, error); });
        }
        EXPECT_EQ(loads, c.loads) << error;
        // find with an empty loadError matches at position 0, so cases that expect success check
        // nothing here.
        EXPECT_NE(error.find(c.loadError), std::string::npos) << error;
        // A load, failed or not, must never write either file.
        EXPECT_EQ(project.State(), before);
        if (loads && c.check)
            c.check(loaded);

        bool saves = false;
        {
            std::optional<TestSupport::UnprivilegedScope> asUser;
            if (c.asUnprivilegedUser)
                asUser.emplace();
            TestSupport::FinishWithin(std::string("saving: ") + c.name, 10s, [&] { saves = project.Save(error); });
        }
        EXPECT_EQ(saves, c.saves) << error;
        EXPECT_NE(error.find(c.saveError), std::string::npos) << error;
        // On success the reload must show Gain 9.0 and a full 86-record companion, proving both
        // files were replaced, the oversized companion among them; otherwise neither file may have
        // changed.
        if (saves) {
            ASSERT_TRUE(LoadProjectFile(project.Trz(), loaded));
            EXPECT_EQ(loaded.Gain, 9.0);
            EXPECT_EQ(std::filesystem::file_size(project.Trh()), 86u * 404u);
        } else {
            EXPECT_EQ(project.State(), before);
        }
        if (fifoWriter >= 0)
            ::close(fifoWriter);
        fifoWriter = -1;
    }
}

// A disk that has room for the new parameter file but not for the new companion file: neither
// old file is replaced.
TEST(Projectfiles, AFullDiskLeavesBothOldFilesWhole)
{
    TestSupport::TempDir dir;
    // A 256 KiB disk image; where it cannot be mounted, the project goes in the plain temporary
    // folder.
    TestSupport::SmallFileSystem disk(dir.File("disk"), 256 * 1024);
    const std::string root = disk.Mounted() ? disk.Path() : dir.Path();
    int count = 0;
    auto table = StandardTable(count);
    trazel_parm_struct parms;
    SetProjectDefaultValues(parms, *table);
    project_save_failure_struct failure;
    ASSERT_TRUE(SaveProjectFiles(root, "A", parms, *table, failure)) << failure.message;
    const std::string trz = ProjectFilePath(root, "A");
    const std::string trh = CompanionFilePath(root, "A");
    const std::string before = TestSupport::FileState(trz) + TestSupport::FileState(trh);

    parms.Gain = 9.0;
    // Either the small disk is left with 16 KiB free or a 16 KiB file size limit applies; the new
    // parameter file fits, but the 34,744-byte companion does not.
    std::unique_ptr<TestSupport::FileSizeLimit> limit;
    if (disk.Mounted())
        disk.LeaveFree(16 * 1024);
    else
        limit = std::make_unique<TestSupport::FileSizeLimit>(16 * 1024);
    EXPECT_FALSE(SaveProjectFiles(root, "A", parms, *table, failure));
    // The limit is lifted before the file states are read, so the checks are not constrained by
    // it.
    limit.reset();
    EXPECT_EQ(failure.path, trh);
    // The error depends on the mechanism used: a full disk gives ENOSPC's text, and the size limit
    // gives EFBIG's.
    EXPECT_NE(failure.message.find(disk.Mounted() ? "No space left on device" : "File too large"), std::string::npos)
        << failure.message;
    EXPECT_EQ(TestSupport::FileState(trz) + TestSupport::FileState(trh), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ProjectFolderPath(root)), {}), 2); // no leftovers
}

} // namespace
