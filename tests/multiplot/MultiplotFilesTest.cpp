// The files a Multiplot window reads and writes: each refuses anything but a regular file at once,
// saying why, and leaves it as it was; the palette writer gives its own reason; the settings file
// is not rewritten by a window that only loads it.
#include "multiplot/Multiplot.h"

#include "framework/utils/Fileutils.h"
#include "multiplot/DataTableForm.h"
#include "multiplot/Multiplotcolours.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using TestSupport::DialogScript;
using TestSupport::MultiplotFixture;

// Closes the window as the user does (it frees itself) and lets it go.
void CloseWindow(std::unique_ptr<TMultiplot>& window)
{
    QPointer<TMultiplot> guard(window.release());
    guard->close();
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull());
}

void Trigger(TMultiplot& window, const char* action)
{
    window.findChild<QAction*>(action)->trigger();
}

struct FileRow {
    const char* what;
    const char* name; // of the file in its folder
    // Points the request or its settings at the file before the window opens; may be empty.
    std::function<void(multiplot_parms_struct&, const std::string& path)> prepare;
    // Answers every question the window asks from its opening to its closing, in order; box is
    // the file-error box expected.
    std::function<void(DialogScript&, const std::string& path, const std::string& box)> answers;
    // Drives the window's handler and checks the window; may be empty.
    std::function<void(TMultiplot&)> act;
    bool printsToPdf = false; // only where no printer is installed
};

TEST(MultiplotFiles, EveryReaderAndWriterRefusesWhatIsNoRegularFile)
{
    const auto saveDialog = [](DialogScript& script, const std::string& path, const std::string& box) {
        script.File(path).Box(1, box);
    };
    // The file is met when the window opens and again when it closes.
    const auto openAndClose = [](DialogScript& script, const std::string&, const std::string& box) {
        script.Box(1, box).Box(1, box);
    };
    const FileRow rows[] = {
        {"Load Palette", "colours.pal", {}, saveDialog,
         [](TMultiplot& window) {
             const std::string before = EncodePalette(window.Colours());
             Trigger(window, "MainMenuOptionsLoadPalette");
             EXPECT_EQ(EncodePalette(window.Colours()), before);
             EXPECT_EQ(window.Request().PaletteFile, "");
         }},
        {"Save Palette", "colours.pal", {}, saveDialog,
         [](TMultiplot& window) {
             Trigger(window, "MainMenuOptionsSavePalette");
             EXPECT_EQ(window.Request().PaletteFile, "");
         }},
        {"the palette named in the settings", "colours.pal",
         [](multiplot_parms_struct& request, const std::string& path) {
             TestSupport::WriteFileBytes(request.SettingsPath, "[MULTIPLOT]\r\nPaletteFile=" + path + "\r\n");
         },
         [](DialogScript& script, const std::string&, const std::string& box) { script.Box(1, box); }, {}},
        {"Save Table to File", "table.csv", {}, saveDialog,
         [](TMultiplot& window) {
             window.ShowDataTable();
             auto* table = window.findChild<TDataTable*>("DataTable");
             ASSERT_NE(table, nullptr);
             table->SaveFileClick();
         }},
        {"Save Plot Data to CSV File", "plots.csv", {},
         [](DialogScript& script, const std::string& path, const std::string& box) {
             script.Dialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); }).File(path).Box(1, box);
         },
         [](TMultiplot& window) { window.MainMenuFileSavePlotstoCSVClick(); }},
        {"Save Selected Plot Bitmap", "plot.bmp", {}, saveDialog,
         [](TMultiplot& window) { window.MainMenuFileSaveBitmapClick(false); }},
        {"Save Form Bitmap", "form.bmp", {}, saveDialog,
         [](TMultiplot& window) { window.MainMenuFileSaveBitmapClick(true); }},
        {"Print Current to PDF", "plot.pdf", {}, saveDialog,
         [](TMultiplot& window) {
             window.MainMenuFilePrintClick(true);
             EXPECT_FALSE(window.Printing());
         },
         true},
        {"the settings file", "multiplt.prm",
         [](multiplot_parms_struct& request, const std::string& path) { request.SettingsPath = path; }, openAndClose,
         {}},
        {"the plot attribute file", "plots.att",
         [](multiplot_parms_struct& request, const std::string& path) { request.AttributeFile = path; }, openAndClose,
         {}},
    };
    const bool printerInstalled = !QPrinterInfo::defaultPrinter().isNull();
    for (const FileRow& row : rows) {
        if (row.printsToPdf && printerInstalled)
            continue;
        TestSupport::ForEachHostileKind(row.what, row.name, [&](const TestSupport::HostileFolder& folder,
                                                                const std::string& label) {
            const std::string& path = folder.Path();
            const std::string before = folder.State();
            TestSupport::TempDir settings;
            MultiplotFixture fixture({5, 5}, 1);
            multiplot_parms_struct request = fixture.Request(settings.File("multiplt.prm"));
            if (row.prepare)
                row.prepare(request, path);
            DialogScript script;
            row.answers(script, path, folder.ErrorText());
            TestSupport::FinishWithin(label, 60s, [&] {
                std::unique_ptr<TMultiplot> window = TestSupport::ShowMultiplot(request);
                if (row.act)
                    row.act(*window);
                CloseWindow(window);
            });
            EXPECT_EQ(folder.State(), before);
        });
    }
}

TEST(MultiplotFiles, PaletteSaveSaysWhyItFailed)
{
    MultiplotFixture fixture({5}, 1);
    TestSupport::TempDir folder;
    std::unique_ptr<TMultiplot> window = TestSupport::ShowMultiplot(fixture.Request(folder.File("multiplt.prm")));
    const auto save = [&](const std::string& path, const std::string& reason) {
        const std::string before = TestSupport::FileState(path);
        DialogScript script;
        script.File(path).Box(1, FileErrorText(path, reason));
        Trigger(*window, "MainMenuOptionsSavePalette");
        EXPECT_EQ(TestSupport::FileState(path), before);
        EXPECT_EQ(window->Request().PaletteFile, "");
    };

    // A full device.
    TestSupport::SmallFileSystem small(folder.File("small"), 1 << 20);
    if (small.Mounted()) {
        small.LeaveFree(0);
        save(small.Path() + "/colours.pal", "No space left on device");
    } else {
        const TestSupport::FileSizeLimit nearlyFull(10);
        save(folder.File("colours.pal"), "File too large");
    }

    // A file that may not be written.
    const std::string readOnly = folder.File("kept.pal");
    TestSupport::WriteFileBytes(readOnly, std::string(64, '\x11'));
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    save(readOnly, "Permission denied");
}

TEST(MultiplotFiles, OpeningAWindowLeavesTheSettingsFileAsItIs)
{
    MultiplotFixture fixture({5}, 1);
    TestSupport::TempDir folder;
    const std::string path = folder.File("multiplt.prm");
    const std::string stored[] = {
        // A comment, in Latin-1.
        "; r\xE9glages\r\n[MULTIPLOT]\r\nNumVizPlots=1\r\nHOTKEYS=wxyz\r\n",
        // A damaged file: no section, bytes that are no text.
        std::string("\x00\x01\xFF\xFEgarbage\r\n\x9B", 13),
    };
    for (const std::string& bytes : stored) {
        TestSupport::WriteFileBytes(path, bytes);
        const std::string before = TestSupport::FileState(path);
        std::unique_ptr<TMultiplot> window = TestSupport::ShowMultiplot(fixture.Request(path));
        EXPECT_EQ(TestSupport::FileState(path), before);
        window.reset(); // a window that goes stores its settings
        EXPECT_NE(TestSupport::ReadFileBytes(path), bytes);
    }

    // A missing file is made when the window opens.
    std::filesystem::remove(path);
    std::unique_ptr<TMultiplot> window = TestSupport::ShowMultiplot(fixture.Request(path));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(window->Request().NumVizPlots, 4);
}

// The palette and the settings file are replaced through a temporary file: a link that leads
// nowhere is refused as every other writer refuses it, and stays a link.
TEST(MultiplotFiles, ALinkThatLeadsNowhereIsRefusedByTheFilesThatAreReplaced)
{
    struct Case {
        const char* what;
        const char* target; // of the link
        const char* reason;
    };
    const Case cases[] = {
        {"a link to nothing", "missing.pal", "No such file or directory"},
        {"a link loop", "link", "Too many levels of symbolic links"},
    };
    MultiplotFixture fixture({5}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir folder;
        const std::string link = folder.File("link");
        std::filesystem::create_symlink(c.target, link);
        const std::string before = TestSupport::FileState(link);
        const std::string box = FileErrorText(link, c.reason);
        {
            std::unique_ptr<TMultiplot> window = TestSupport::ShowMultiplot(fixture.Request(folder.File("multiplt.prm")));
            DialogScript script;
            script.File(link).Box(1, box);
            Trigger(*window, "MainMenuOptionsSavePalette");
            EXPECT_EQ(window->Request().PaletteFile, "");
        }
        EXPECT_EQ(TestSupport::FileState(link), before);

        // The settings file is met when the window opens and again when it goes.
        DialogScript script;
        script.Box(1, box).Box(1, box);
        TestSupport::ShowMultiplot(fixture.Request(link)).reset();
        EXPECT_EQ(TestSupport::FileState(link), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "left behind";
    }
}

} // namespace
