/*
 * Tests App::Settings against an INI file in a temporary folder, with the clock fixed at 45000.5
 * so that any read falling back to the current time gives a known value. Each test builds Settings
 * over the same path. Values written in a scope that ends without a Save call are read back by the
 * next instance. The tests cover defaults on a missing file, round trips of each key and the exact
 * text written, a read-only open that leaves the file's bytes alone, a refused save, and an
 * unreadable time.
 */
#include "workbench/Appsettings.h"

#include "framework/app/Clock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>

#include <sys/stat.h>

namespace {

// Packs all six fields of a placement into a tuple, so that one EXPECT_EQ compares two placements.
std::tuple<int, int, int, int, int, bool> Fields(const win_parms_struct& p)
{
    return {p.top, p.left, p.height, p.width, p.state, p.visible};
}

class AppSettings : public ::testing::Test {
protected:
    // Any read that falls back to now sees 45000.5; TearDown clears the clock so that later tests
    // do not inherit the fixed time.
    void SetUp() override { App::SetClock([] { return 45000.5; }); }
    void TearDown() override { App::SetClock(nullptr); }

    TestSupport::TempDir dir;
    // Members are built in declaration order, so dir exists before its File call builds the path.
    std::string path = dir.File("trazel.ini");
};

TEST_F(AppSettings, FirstStartDefaults)
{
    App::Settings settings(path);
    EXPECT_TRUE(settings.ReadRecentProjects().empty());
    // With no file, the placement is all zeros and still visible.
    EXPECT_EQ(Fields(settings.ReadWindowPlacement()), Fields(win_parms_struct{0, 0, 0, 0, 0, true}));
    EXPECT_EQ(settings.ReadUpdateCheckFrequency(), 3);
    // No stored time reads as the fixed clock's now.
    EXPECT_EQ(settings.ReadLastUpdateCheck(), 45000.5);
}

TEST_F(AppSettings, KeysRoundTripInTheApplicationSection)
{
    {
        App::Settings settings(path);
        settings.WriteRecentProjects({"Line1", "Line2", "Line3"});
        settings.WriteWindowPlacement(5, 6, 700, 800, 2, false);
        settings.WriteUpdateCheckFrequency(7); // stored as handed in
        settings.WriteLastUpdateCheck(44000.25);
    }
    {
        App::Settings settings(path);
        // A second instance writes only the recent list, one entry in place of three; the other
        // keys keep what the first instance wrote.
        settings.WriteRecentProjects({"Line9"});
    }
    App::Settings settings(path);
    EXPECT_EQ(settings.ReadRecentProjects(), std::vector<std::string>{"Line9"});
    EXPECT_EQ(Fields(settings.ReadWindowPlacement()), Fields(win_parms_struct{5, 6, 700, 800, 2, false}));
    EXPECT_EQ(settings.ReadUpdateCheckFrequency(), 7);
    EXPECT_EQ(settings.ReadLastUpdateCheck(), 44000.25);

    const std::string text = TestSupport::ReadFileBytes(path);
    // Lines end in CRLF, and the keys sit under the APPLICATION section.
    EXPECT_NE(text.find("[APPLICATION]\r\n"), std::string::npos);
    EXPECT_NE(text.find("RecentProjects_Count=1\r\n"), std::string::npos);
    // The shorter list leaves no stale RecentProjects_1 key behind.
    EXPECT_EQ(text.find("RecentProjects_1"), std::string::npos);
    EXPECT_NE(text.find("WinParms_Visible=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("UpdateCheckFrequency=7\r\n"), std::string::npos);
    // The stored number 44000.25 is written as this UTC time text, not as a number.
    EXPECT_NE(text.find("LastUpdateCheck=2020-06-18T06:00:00.000Z\r\n"), std::string::npos);
}

// Reading the settings never writes them; a save that cannot replace the file says why.
TEST_F(AppSettings, ReadingLeavesTheFileAsItWasAndAFailedSaveIsReported)
{
    // Bare CR line ends and non-UTF-8 text bytes, so any rewrite of the file would show up as
    // changed bytes.
    const std::string bytes = "[APPLICATION]\rRecentProjects_Count=1\rRecentProjects_0=Ligne \xE9t\xE9\r";
    TestSupport::WriteFileBytes(path, bytes);
    {
        const App::Settings settings(path, App::Settings::Access::Read);
        // The stored bytes come back converted to UTF-8.
        EXPECT_EQ(settings.ReadRecentProjects(), std::vector<std::string>{"Ligne \xC3\xA9t\xC3\xA9"});
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(path), bytes);

    ::chmod(path.c_str(), 0444);
    // The file has been made read-only, so the save fails; the message gives the path and the
    // system's reason, and the old bytes stay.
    App::Settings settings(path);
    settings.WriteUpdateCheckFrequency(1);
    std::string error;
    EXPECT_FALSE(settings.Save(error));
    EXPECT_EQ(error, "File: " + path + " - Permission denied");
    EXPECT_EQ(TestSupport::ReadFileBytes(path), bytes);
}

TEST_F(AppSettings, UnreadableLastCheckIsNow)
{
    // A time in any form other than the stored text falls back to the clock's now.
    TestSupport::WriteFileBytes(path, "[APPLICATION]\r\nLastUpdateCheck=19/06/2020 06:00\r\n");
    App::Settings settings(path);
    EXPECT_EQ(settings.ReadLastUpdateCheck(), 45000.5);
}

} // namespace
