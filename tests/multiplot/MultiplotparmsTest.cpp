/*
 * Tests loading and saving the MULTIPLOT section of the settings file against a 1920 by 1040 work
 * area at the origin. A fixture writes lines under the section header into a temporary file and
 * loads them into a fresh request pointed at that path. The tests cover the defaults, creation of
 * a missing file and keeping the window inside the work area, both with and without a frame size.
 * They also cover the hot-key and polynomial-order rules and a save-then-load round trip; lines
 * use CR LF endings throughout.
 */
#include "multiplot/Multiplotparms.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

const work_area_struct Desktop{0, 0, 1920, 1040};

class MultiplotSettings : public testing::Test {
protected:
    // A request whose settings come from a file holding the given lines of section MULTIPLOT.
    multiplot_parms_struct Loaded(const std::string& lines)
    {
        // An empty string writes nothing, so Load sees either no file or whatever an earlier Save
        // in the same test left.
        if (!lines.empty())
            TestSupport::WriteFileBytes(path_, "[MULTIPLOT]\r\n" + lines);
        multiplot_parms_struct request;
        request.SettingsPath = path_;
        MultiplotParmsFile().Load(request, Desktop);
        return request;
    }

    TestSupport::TempDir folder_;
    std::string path_ = folder_.File("multiplt.prm");
};

TEST_F(MultiplotSettings, NoFileGivesTheDefaultsAndCreatesIt)
{
    const multiplot_parms_struct r = Loaded("");
    EXPECT_TRUE(std::filesystem::exists(path_));
    EXPECT_EQ(r.Window.top, 150);
    EXPECT_EQ(r.Window.left, 0);
    // The default top of 150 leaves 1040 - 150 = 890 for the height.
    EXPECT_EQ(r.Window.height, 1040 - 150);
    EXPECT_EQ(r.Window.width, 1920); // the default width + 1 is kept to the work area
    EXPECT_EQ(r.Window.state, 0);
    EXPECT_EQ(r.PlotListWindow.width, 0);
    EXPECT_TRUE(r.PlotListWindow.visible);
    EXPECT_STREQ(r.HotKeys.data(), "qazu");
    EXPECT_EQ(r.NumVizPlots, 4);
    EXPECT_EQ(r.DPolyOrder, 5);
    EXPECT_TRUE(r.ListShowing);
    EXPECT_EQ(r.PaletteFile, "");
    EXPECT_EQ(r.AuxPanelAlign, 2);
    EXPECT_EQ(r.AuxPanelHeight, 200);
    EXPECT_EQ(r.AuxPanelWidth, 200);
}

TEST_F(MultiplotSettings, AnEmptyPathMeansTheProgramFolder)
{
    // Only the part from the last slash is checked, so the test holds wherever the program runs.
    EXPECT_EQ(MultiplotParmsFile::DefaultPath().substr(MultiplotParmsFile::DefaultPath().rfind('/')), "/multiplt.prm");
}

TEST_F(MultiplotSettings, TheWindowIsKeptInsideTheWorkArea)
{
    struct Case {
        std::string lines;
        int top, left, height, width;
    };
    // Width is at least 480 and height at least 260, both at most the work area. Top and left are
    // at least 0 and at most the far edge less those minimums, e.g. 1040 - 260 = 780 and 1920 -
    // 480 = 1440.
    const Case cases[] = {
        {"Window_Top=-200\r\nWindow_Left=30\r\nWindow_Height=500\r\nWindow_Width=50\r\n", 0, 30, 500, 480},
        {"Window_Top=2000\r\nWindow_Left=5000\r\nWindow_Height=9000\r\nWindow_Width=9000\r\n", 1040 - 260, 1920 - 480, 1040, 1920},
        {"Window_Top=10\r\nWindow_Left=-5\r\nWindow_Height=100\r\nWindow_Width=700\r\n", 10, 0, 260, 700},
    };
    for (const Case& c : cases) {
        const multiplot_parms_struct r = Loaded(c.lines);
        EXPECT_EQ(r.Window.top, c.top) << c.lines;
        EXPECT_EQ(r.Window.left, c.left) << c.lines;
        EXPECT_EQ(r.Window.height, c.height) << c.lines;
        EXPECT_EQ(r.Window.width, c.width) << c.lines;
    }
}

// The placement holds the client size: the default and the bounds leave room for the frame, so
// that the whole window lies in the work area.
TEST_F(MultiplotSettings, TheWindowLeavesRoomForItsFrame)
{
    const QSize frame(8, 31);
    multiplot_parms_struct request;
    request.SettingsPath = path_;
    // With a frame of 8 by 31, the stored size is the client size, so 890 - 31 and 1920 - 8 are
    // expected.
    MultiplotParmsFile().Load(request, Desktop, frame);
    EXPECT_EQ(request.Window.top, 150);
    EXPECT_EQ(request.Window.height + frame.height(), 1040 - 150);
    EXPECT_EQ(request.Window.width + frame.width(), 1920);

    // The bounds count the frame too: the 480 minimum width gives a client width of 472, and the
    // 1040 cap gives a client height of 1009.
    TestSupport::WriteFileBytes(path_, "[MULTIPLOT]\r\nWindow_Height=9000\r\nWindow_Width=100\r\n");
    MultiplotParmsFile().Load(request, Desktop, frame);
    EXPECT_EQ(request.Window.height + frame.height(), 1040);
    EXPECT_EQ(request.Window.width + frame.width(), 480);
}

TEST_F(MultiplotSettings, HotKeysKeepAtMostFourLetters)
{
    struct Case {
        std::string stored, want;
    };
    // Values past four letters keep the first four, an empty value keeps the defaults, and a
    // three-letter value keeps the default fourth letter.
    for (const Case& c : {Case{"ab", "ab"}, Case{"abc", "abcu"}, Case{"abcdefghij", "abcd"}, Case{"", "qazu"}}) {
        const multiplot_parms_struct r = Loaded("HOTKEYS=" + c.stored + "\r\n");
        EXPECT_STREQ(r.HotKeys.data(), c.want.c_str()) << c.stored;
    }
    // Two letters end the string after them, yet the default fourth letter stays in the array.
    EXPECT_EQ(Loaded("HOTKEYS=ab\r\n").HotKeys[3], 'u');
}

TEST_F(MultiplotSettings, PolynomialOrderZeroReadsAsFive)
{
    // Zero is replaced by the default 5, while other values such as 30 are kept as stored.
    EXPECT_EQ(Loaded("DPolyOrder=0\r\n").DPolyOrder, 5);
    EXPECT_EQ(Loaded("DPolyOrder=30\r\n").DPolyOrder, 30);
}

TEST_F(MultiplotSettings, SavedSettingsAreLoadedBack)
{
    multiplot_parms_struct saved;
    saved.SettingsPath = path_;
    // The fields in order are top, left, height, width, state and visible. Since 200 + 600 and 40
    // + 900 fit the work area, loading leaves them unclamped.
    saved.Window = {200, 40, 600, 900, 2, true};
    saved.PlotListWindow = {5, 6, 300, 176, 0, false};
    std::memcpy(saved.HotKeys.data(), "wxyz", 5);
    saved.NumVizPlots = 7;
    saved.DPolyOrder = 9;
    saved.ListShowing = false;
    saved.PaletteFile = "/tmp/colours.pal";
    saved.AuxPanelAlign = 1;
    saved.AuxPanelHeight = 150;
    saved.AuxPanelWidth = 250;
    MultiplotParmsFile().Save(saved);
    const std::string text = TestSupport::ReadFileBytes(path_);
    EXPECT_NE(text.find("HotKeys=wxyz\r\n"), std::string::npos);
    EXPECT_NE(text.find("PaletteFile=/tmp/colours.pal\r\n"), std::string::npos);

    // This reads back the file Save just wrote, since an empty string writes nothing.
    const multiplot_parms_struct r = Loaded("");
    EXPECT_EQ(r.Window.top, 200);
    EXPECT_EQ(r.Window.left, 40);
    EXPECT_EQ(r.Window.height, 600);
    EXPECT_EQ(r.Window.width, 900);
    EXPECT_EQ(r.Window.state, 2);
    EXPECT_EQ(r.PlotListWindow.left, 6);
    EXPECT_FALSE(r.PlotListWindow.visible);
    EXPECT_STREQ(r.HotKeys.data(), "wxyz"); // written as "HotKeys", read as "HOTKEYS"
    EXPECT_EQ(r.NumVizPlots, 7);
    EXPECT_EQ(r.DPolyOrder, 9);
    EXPECT_FALSE(r.ListShowing);
    EXPECT_EQ(r.PaletteFile, "/tmp/colours.pal");
    EXPECT_EQ(r.AuxPanelAlign, 1);
    EXPECT_EQ(r.AuxPanelHeight, 150);
    EXPECT_EQ(r.AuxPanelWidth, 250);
}

} // namespace
