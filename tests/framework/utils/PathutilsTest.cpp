/*
 * Checks the path helpers against fixed expectations. It covers splitting a path into its parts,
 * changing extensions, making usable file names, stepping numbered names, and resolving full,
 * program and configuration folders. Tests that change the current folder or the environment hold
 * scoped objects that put them back on exit.
 */
#include "framework/utils/Pathutils.h"

#include "tests/framework/utils/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>


namespace {

TEST(Pathutils, PathPieces)
{
    // Only the last slash separates folder from name, and only the last dot of the name separates
    // stem from extension. So "a.b/c" has no extension and ".bashrc" has an empty stem; a
    // backslash is an ordinary character.
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* folder;
        const char* extension;
        // Expected as the folder and stem joined by one slash, or the stem alone when there is no
        // folder: folder "/" and stem "f" give "//f".
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"/home/u/run.007.txt", "run.007.txt", "run.007", "/home/u", "txt", "/home/u/run.007"},
        {"dir/archive.tar.gz", "archive.tar.gz", "archive.tar", "dir", "gz", "dir/archive.tar"},
        {".bashrc", ".bashrc", "", "", "bashrc", ""},
        {"/home/u/.bashrc", ".bashrc", "", "/home/u", "bashrc", "/home/u/"},
        {"name.", "name.", "name", "", "", "name"},
        {"name", "name", "name", "", "", "name"},
        {"/f.txt", "f.txt", "f", "/", "txt", "//f"},
        {"/", "", "", "/", "", "//"},
        {"a.b/c", "c", "c", "a.b", "", "a.b/c"},
        {"a\\b.txt", "a\\b.txt", "a\\b", "", "txt", "a\\b"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(FileStemOf(c.path), c.stem);
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
        EXPECT_EQ(PathWithoutExtension(c.path), c.withoutExtension);
    }
}

TEST(Pathutils, ExtensionsAndValidNames)
{
    EXPECT_EQ(ChangeExtension("run", ""), "run");
    EXPECT_EQ(ChangeExtension("/a/x.txt", "csv"), "/a/x.csv");
    EXPECT_EQ(ChangeExtension("/a/x.txt", ""), "/a/x");
    // The comparison is case-sensitive, so "x.CSV" still gets ".csv" added.
    EXPECT_EQ(EnsureExtension("x.CSV", "csv"), "x.CSV.csv");
    EXPECT_EQ(EnsureExtension("x.csv", "csv"), "x.csv");
    EXPECT_EQ(EnsureExtension("x", ""), "x");
    EXPECT_EQ(EnsureExtension("x", "pal"), "x.pal");

    // A bare reserved device name, in any letter case, is wrapped in the replacement. With an
    // extension, or as "COM10", it is left alone.
    EXPECT_EQ(MakeValidFileName("lpt1", "_"), "_lpt1_");
    EXPECT_EQ(MakeValidFileName("Clock$", "_"), "_Clock$_");
    EXPECT_EQ(MakeValidFileName("CON.txt", "_"), "CON.txt");
    EXPECT_EQ(MakeValidFileName("COM10", "_"), "COM10");
    EXPECT_EQ(MakeValidFileName("a/b:c", "-"), "a-b-c");
    EXPECT_EQ(MakeValidFileName("\\/:*?\"<>|", ""), "");
    EXPECT_EQ(MakeValidFileName("Plot 1: x/y", "_"), "Plot 1_ x_y");
}

TEST(Pathutils, NumberedFileNames)
{
    // The number sits between the name's last two dots, rises by one and keeps at least its width,
    // widening from 99 to 100. A name with one dot gets ".000" inserted; a middle of "v12" gives
    // 013 and "data" gives 000.
    const std::pair<const char*, const char*> next[] = {
        {"/d/run.007.txt", "/d/run.008.txt"}, {"run.9.txt", "run.10.txt"},  {"run.99.txt", "run.100.txt"},
        {"run.txt", "run.000.txt"},           {"my.data.txt", "my.000.txt"}, {"run.v12.txt", "run.013.txt"},
        {"/a.b/run", "/a.b/run.000."},        {"noDot", "noDot"},            {"", ""},
    };
    for (const auto& [path, expected] : next)
        EXPECT_EQ(NextNumberedFileName(path), expected) << path;
    // Stepping down stops at zero and keeps the width, so 10 becomes 09.
    EXPECT_EQ(PreviousNumberedFileName("run.001.txt"), "run.000.txt");
    EXPECT_EQ(PreviousNumberedFileName("run.000.txt"), "run.000.txt");
    EXPECT_EQ(PreviousNumberedFileName("run.txt"), "run.txt");
    EXPECT_EQ(PreviousNumberedFileName("run.10.txt"), "run.09.txt");
    EXPECT_EQ(NeighbourNumberedFileName("run.05.txt", 100), "run.105.txt");
}

TEST(Pathutils, FullPathIsTakenFromTheCurrentFolder)
{
    TestSupport::TempDir dir;
    TestSupport::CurrentFolder here(dir.Path());
    EXPECT_EQ(FullPathOf("x.trz"), dir.File("x.trz"));
    // Dot and dot-dot parts are folded away by text alone, so "a" need not exist.
    EXPECT_EQ(FullPathOf("a/../b"), dir.File("b"));
    EXPECT_EQ(FullPathOf("/abs/./p"), "/abs/p");
    EXPECT_EQ(FullPathOf(""), "");
}

TEST(Pathutils, ProgramFolderIsTheRunningProgramsNotTheCurrentFolder)
{
    TestSupport::TempDir dir;
    TestSupport::CurrentFolder here(dir.Path());
    EXPECT_EQ(ProgramName(), "test_core");
    EXPECT_EQ(FileNameOf(ProgramFilePath()), "test_core");
    EXPECT_EQ(ProgramFolder() + "/test_core", ProgramFilePath());
    // Moving the current folder leaves the program folder where the binary is.
    EXPECT_NE(ProgramFolder(), dir.Path());
}

TEST(Pathutils, AppDataFolderFollowsXdg)
{
    TestSupport::ScopedEnvironment home("HOME", "/home/someone");
    TestSupport::ScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(AppDataFolder(), "/tmp/cfg");
    EXPECT_EQ(MakerDataFolder("trazel"), "/tmp/cfg/Drovane/trazel");
    config.Set("relative"); // not absolute: ignored
    // With XDG_CONFIG_HOME relative or unset, the folder falls back to HOME plus /.config.
    EXPECT_EQ(AppDataFolder(), "/home/someone/.config");
    config.Unset();
    EXPECT_EQ(AppDataFolder(), "/home/someone/.config");
}

} // namespace
