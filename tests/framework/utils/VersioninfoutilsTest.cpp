/*
 * Checks the product identity strings and the normalising of version text. It reads the version
 * table from the running program and from files without one. It also copies the program to a
 * versioned name inside a temporary current folder.
 */
#include "framework/utils/Applicationutils.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Versioninfoutils.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TestSupport::CurrentFolder;
using TestSupport::TempDir;

TEST(Versioninfoutils, Identity)
{
    EXPECT_EQ(ProductNameText(), "Trazel");
    EXPECT_EQ(ProductVersionText(), "2.04");
    EXPECT_EQ(ProductVersionNumber(), 2.04);
    EXPECT_EQ(ProductAndVersion(), "Trazel 2.04");
    EXPECT_EQ(ApplicationTitle(""), "Drovane - Trazel - 2.04");
    // A non-empty caption follows the product name; an empty one adds nothing.
    EXPECT_EQ(ApplicationTitle("Survey1"), "Drovane - Trazel Survey1 - 2.04");
    EXPECT_EQ(ApplicationFolder(), ProgramFolder());
}

TEST(Versioninfoutils, FormatVersionText)
{
    // The minor part is read as a whole number and printed with two digits, so "2.4" is 2.04.
    // Spaces are ignored, text after a second dot is dropped, and empty or unparseable text gives
    // 0.00.
    const std::pair<const char*, const char*> cases[] = {
        {"2.4", "2.04"}, {"2.04", "2.04"}, {"2.10", "2.10"}, {"3", "3.00"}, {"", "0.00"}, {"x.y", "0.00"}, {" 2 . 5 .1", "2.05"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FormatVersionText(text), expected) << text;
}

TEST(Versioninfoutils, TheRunningProgramCarriesTheVersionTable)
{
    // Default construction reads the running program's own table; LastError 0 means the read
    // succeeded.
    Utils::VersionInfo info;
    EXPECT_EQ(info.LastError(), 0u);
    EXPECT_EQ(info.ProductVersion(), "2.04");
    EXPECT_EQ(info.LegalCopyright(), "2009-2024 Drovane Limited");
    EXPECT_EQ(info.Value(Utils::VersionInfo::CompanyName), "Drovane Limited");
    EXPECT_EQ(info.Value(Utils::VersionInfo::FileDescription), "Trazel");
    // Major 2 fills the high 16 bits and minor 4 the low 16.
    EXPECT_EQ(info.FixedInfo().fileVersionMs, 0x00020004u);
    EXPECT_EQ(info.FixedInfo().productVersionLs, 0u);
    EXPECT_EQ(info.TranslationBlockName(), "080904E4");
}

TEST(Versioninfoutils, AnotherFileHasNoVersionTable)
{
    TempDir dir;
    TestSupport::WriteFileBytes(dir.File("other"), "x");
    Utils::VersionInfo info;
    info.Load(dir.File("other"));
    EXPECT_NE(info.LastError(), 0u);
    // StringValueCount bounds the enumeration, so every named string must be empty after a failed
    // load.
    for (int i = 0; i < Utils::VersionInfo::StringValueCount; ++i)
        EXPECT_EQ(info.Value(static_cast<Utils::VersionInfo::StringValue>(i)), "");
    EXPECT_EQ(info.FixedInfo().signature, 0u);
    // Loading a missing file after a failed load still reports its own failure.
    info.Load(dir.File("missing"));
    EXPECT_NE(info.LastError(), 0u);
}

TEST(Applicationutils, CopyProgramToVersionedNameMakesTheCopyOnce)
{
    TempDir dir;
    CurrentFolder here(dir.Path());
    CopyProgramToVersionedName("Trazel", "2.04");
    const std::string copy = dir.File("Trazel.2.04");
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(ProgramFilePath()));
    EXPECT_NE(std::filesystem::status(copy).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    // Overwriting the copy shows that the second call leaves an existing copy untouched rather
    // than replacing it.
    TestSupport::WriteFileBytes(copy, "older copy");
    CopyProgramToVersionedName("Trazel", "2.04");
    EXPECT_EQ(TestSupport::ReadFileBytes(copy), "older copy");
}

TEST(Applicationutils, AFailedCopyThrows)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("gone"));
    CurrentFolder here(dir.File("gone"));
    // Deleting the folder the process is in makes the copy fail, which must surface as
    // std::runtime_error.
    std::filesystem::remove(dir.File("gone"));
    EXPECT_THROW(CopyProgramToVersionedName("Trazel", "2.04"), std::runtime_error);
}

} // namespace
