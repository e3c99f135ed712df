/*
 * Checks that one reused FileContents object holds exactly each file it reads: a large file whose
 * last byte differs, an empty file and one with an embedded NUL. A failed read returns false,
 * leaves a "File: path - system message" error and empties the view.
 */
#include "framework/utils/Filecontents.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

TEST(FileContents, HoldsTheWholeFileOrSaysWhyNot)
{
    TempDir dir;
    std::string large(200000, 'x');
    large.back() = 'y';
    Utils::FileContents contents;
    std::string error;
    for (const std::string& content : {large, std::string(), std::string("a\0b", 3)}) {
        WriteFileBytes(dir.File("c"), content);
        EXPECT_TRUE(contents.Read(dir.File("c"), error));
        EXPECT_EQ(contents.View(), content);
    }
    EXPECT_FALSE(contents.Read(dir.File("none"), error));
    EXPECT_EQ(error, "File: " + dir.File("none") + " - No such file or directory");
    EXPECT_FALSE(contents.Read(dir.Path(), error));
    EXPECT_EQ(error, "File: " + dir.Path() + " - Is a directory");
    EXPECT_TRUE(contents.View().empty());
}

} // namespace
