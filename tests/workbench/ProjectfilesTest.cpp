#include "workbench/Projectfiles.h"

#include "framework/utils/Fileutils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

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
    EXPECT_EQ(ProjectFilePath("/data/root", "Line 7"), "/data/root/Project/Line 7.trz");
    EXPECT_EQ(CompanionFilePath("/data/root", "Line 7"), "/data/root/Project/Line 7.trh");
    for (const char* name : {"Line7", "Line 7.v2", "..a", "a..", ".hidden"})
        EXPECT_TRUE(IsValidProjectName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs"})
        EXPECT_FALSE(IsValidProjectName(name)) << name;
    EXPECT_EQ(InvalidProjectNameText("../x"), "Invalid project name:\n\n    ../x");
}

TEST(Projectfiles, AnyProjectFileLooksForTrzInTheProjectFolder)
{
    TestSupport::TempDir dir;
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
    SetDefinitionOperation((*table)[20], "*0.01");
    (*table)[5].legacyVersionMark = 7;
    const std::string path = dir.File("p.trh");
    TestSupport::WriteFileBytes(path, CompanionFileBytes(*table, count));
    EXPECT_EQ(TestSupport::ReadFileBytes(path).size(), 86u * 404u);

    auto loaded = std::make_unique<trace_header_def_table>();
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

    ASSERT_EQ(ReadCompanionFile(path, *loaded, 1.30), 86);
    EXPECT_EQ((*loaded)[0].legacyVersionMark, -1);
    EXPECT_EQ((*loaded)[85].legacyVersionMark, -1);
}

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
            EXPECT_EQ(DefinitionName((*table)[c.count - 1]).size(), 127u);
            EXPECT_EQ(DefinitionOperation((*table)[c.count - 1]).size(), 63u);
        }
        EXPECT_EQ((*table)[100].name[0], 0) << c.bytes;
    }
    auto table = std::make_unique<trace_header_def_table>();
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
    ASSERT_TRUE(SaveProjectFiles(dir.Path(), "A", parms, *table, failure));
    EXPECT_EQ(TestSupport::ReadFileBytes(CompanionFilePath(dir.Path(), "A")).size(), 86u * 404u);

    std::filesystem::create_directories(CompanionFilePath(dir.Path(), "B"));
    EXPECT_FALSE(SaveProjectFiles(dir.Path(), "B", parms, *table, failure));
    EXPECT_EQ(failure.path, CompanionFilePath(dir.Path(), "B"));
    EXPECT_EQ(failure.message, FileErrorText(CompanionFilePath(dir.Path(), "B"), EISDIR));
    EXPECT_FALSE(std::filesystem::exists(ProjectFilePath(dir.Path(), "B"))); // saved together or not at all
}

} // namespace
