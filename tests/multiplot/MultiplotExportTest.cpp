/*
 * Checks how a TMultiplot exports its data: the point table, its grid selection and clipboard
 * copies, saved tables, CSV files of chosen plots, bitmaps and the stored plot-attribute file. The
 * fixture keeps the shown window in window_. PickComparison turns a MultiplotFixture into a pick
 * comparison request with known x values, one rejected point per plot and shot numbers, so
 * expected texts can be spelled out. Value formats numbers with the panel's own label format.
 * Dialogs are answered by a DialogScript set up in each test, and write failures are forced with a
 * directory that does not exist or a FileSizeLimit.
 */
#include "multiplot/Multiplot.h"

#include "framework/utils/Fileutils.h"
#include "framework/utils/Mathutils.h"
#include "framework/utils/Numbertext.h"
#include "multiplot/DataTableForm.h"
#include "multiplot/Multiplotseries.h"
#include "multiplot/Plotattributesmanager.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using TestSupport::MultiplotFixture;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

class MultiplotExport : public testing::Test {
protected:
    // Shows the window through the support helper and keeps ownership in window_, so the window is
    // destroyed when the test ends unless a test releases it.
    TMultiplot* Shown(const multiplot_parms_struct& request)
    {
        window_ = TestSupport::ShowMultiplot(request);
        return window_.get();
    }

    // A pick comparison of three points per plot with x 10, 11, 12, the second point of each plot
    // rejected, and one shot summary per point (1001 to 1003); "SP:" on the x read-out.
    multiplot_parms_struct PickComparison(MultiplotFixture& fixture)
    {
        // Marks point 1 of each plot rejected; its value cell stays empty in tables and CSV files.
        for (std::vector<std::int32_t>& status : fixture.status)
            status[1] = 1;
        multiplot_parms_struct request = TestSupport::PickComparisonRequest(fixture, settings_);
        // Takes the x values and point status from the arrays request, so the pick request carries
        // the rejected point and x 10 to 12.
        const multiplot_parms_struct arrays = fixture.RequestWithArrays(settings_);
        request.XValues = arrays.XValues;
        request.Status = arrays.Status;
        request.XAxisLabel = "SP:";
        for (std::size_t i = 0; i < request.Shots[0].size(); ++i)
            request.Shots[0][i].value = 20.0 + static_cast<double>(i); // x + its offset 10
        return request;
    }

    TDataTable* OpenTable()
    {
        // Shows the table and finds it by object name; the cast gives null if no such widget is
        // found, which each caller asserts against.
        window_->ShowDataTable();
        return dynamic_cast<TDataTable*>(window_->findChild<QWidget*>("DataTable"));
    }

    std::string Value(std::int32_t plot, double value) const
    {
        // Formats with the panel's label format, so expected strings match the table's precision
        // and decimal sign.
        return Utils::FormatPrintf(window_->Panel(plot)->LabelFormat(), value);
    }

    TestSupport::TempDir folder_;
    std::string settings_ = folder_.File("multiplt.prm");
    std::unique_ptr<TMultiplot> window_;
};

TEST_F(MultiplotExport, APointTableShowsTheCurrentPlot)
{
    // Three plots of three points with one series each.
    MultiplotFixture fixture({3, 3, 3}, 1);
    Shown(PickComparison(fixture));
    TDataTable* table = OpenTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), "Computed Pick");
    const QAbstractItemModel* model = table->Grid->model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Point");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "SP");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Computed Pick");
    // Each row holds the point index, its shot number and the value; point 1 is rejected, so its
    // value cell is empty, and plot 0 keeps 100 and 102.
    const std::string rows[3][3] = {{"0", "1001", Value(0, 100.0)}, {"1", "1002", ""}, {"2", "1003", Value(0, 102.0)}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(model->index(row, column).data().toString().toStdString(), rows[row][column]) << row << column;
    }
    // The table goes with its window.
    QPointer<TDataTable> guard(table);
    // Destroying the window deletes the table with it, and the QPointer turns null when the table
    // goes.
    window_.reset();
    EXPECT_TRUE(guard.isNull());
}

// The table is as wide as its columns and the scroll bar, measured on the laid-out grid.
TEST_F(MultiplotExport, APointTableFitsItsColumns)
{
    // Three plots with three series each, so the grid has two more value columns than with one
    // series.
    MultiplotFixture fixture({3, 3, 3}, 3);
    multiplot_parms_struct request = PickComparison(fixture);
    request.SeriesNames = {"Early", "Late", "Later"};
    Shown(request);
    TDataTable* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // The width is compared exactly, so any change in how the columns or the scroll bar are sized
    // shows here.
    EXPECT_EQ(table->width(), 17 + 5 * 61);
}

TEST_F(MultiplotExport, TheGridSelectsColumnsAndRectanglesAndCopiesThem)
{
    // Two series named Early and Late, so the columns run Point, SP, Early, Late and column 3
    // holds Late.
    MultiplotFixture fixture({3, 3, 3}, 2);
    multiplot_parms_struct request = PickComparison(fixture);
    request.SeriesNames = {"Early", "Late"};
    Shown(request);
    TDataTable* table = OpenTable();
    ASSERT_NE(table, nullptr);
    DataTableGrid* grid = table->Grid;
    // Late's values on plot 0 at points 0 and 2.
    const std::string late0 = Value(0, 110.0);
    const std::string late2 = Value(0, 112.0);

    // A click on a header cell selects its whole column.
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    // Column 3 copies as one cell per row ended by CR LF: late0, an empty cell for the rejected
    // point, then late2.
    EXPECT_EQ(table->SelectionText(), late0 + "\r\n\r\n" + late2 + "\r\n");

    // A click and a Shift+click select the rectangle between them.
    const auto cell = [&](int row, int column) { return grid->visualRect(grid->model()->index(row, column)).center(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(1, 3));
    // Rows 0 and 1 from SP to Late: cells joined by tabs, rows ended by CR LF, and the rejected
    // point's two value cells empty.
    const std::string rectangle = "1001\t" + Value(0, 100.0) + "\t" + late0 + "\r\n1002\t\t\r\n";
    EXPECT_EQ(table->SelectionText(), rectangle);

    // Ctrl+Insert and Ctrl+C both copy the selection; the clipboard is cleared first, so each key
    // must put the text there itself.
    for (int key : {Qt::Key_Insert, Qt::Key_C}) {
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, static_cast<Qt::Key>(key), Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), rectangle) << key;
    }
}

TEST_F(MultiplotExport, TablesAreSavedWithCommasOrBlanksAndCrLf)
{
    // A locale with a comma decimal sign is active for this test.
    TestSupport::CommaLocale comma;
    MultiplotFixture fixture({3, 3, 3}, 1);
    Shown(PickComparison(fixture));
    TDataTable* table = OpenTable();
    ASSERT_NE(table, nullptr);
    const std::string v0 = Value(0, 100.0);
    const std::string v2 = Value(0, 102.0);
    // The formatted values use a point even under the comma locale, which the comma-separated
    // lines below depend on.
    ASSERT_NE(v0.find('.'), std::string::npos);

    TestSupport::DialogScript script;
    const std::string csv = folder_.File("table.csv");
    const std::string txt = folder_.File("table.txt");
    // Two saves answered in order: the first picks CSV, the second space-separated text.
    script.File(csv, "Comma Separated Value (*.csv)").File(txt, "Text (Space Separated) (*.txt)");
    table->SaveFileClick();
    table->SaveFileClick();
    // Both files start with a header line and end every line with CR LF; the rejected point leaves
    // its last field empty.
    EXPECT_EQ(ReadFileBytes(csv), "Point,SP,Computed Pick\r\n0,1001," + v0 + "\r\n1,1002,\r\n2,1003," + v2 + "\r\n");
    EXPECT_EQ(ReadFileBytes(txt), "Point SP Computed Pick\r\n0 1001 " + v0 + "\r\n1 1002 \r\n2 1003 " + v2 + "\r\n");

    // A file that cannot be written is said, with the writer's reason.
    {
        // The size limit holds only inside this block, so the save to a nonexistent directory
        // below fails for that reason alone.
        const TestSupport::FileSizeLimit nearlyFull(10);
        script.File(csv, "Comma Separated Value (*.csv)").Box(2, FileErrorText(csv, "File too large"));
        table->SaveFileClick();
    }
    const std::string missing = folder_.File("missing/table.csv");
    script.File(missing).Box(2, "File: " + missing + " - No such file or directory");
    table->SaveFileClick();
}

// The window's texts are UTF-8, and so are the CSV files and saved tables written from them.
TEST_F(MultiplotExport, CsvFilesAndTablesAreUtf8)
{
    // One plot with two series, whose names hold a non-ASCII character.
    MultiplotFixture fixture({3}, 2);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.PlotNames = {"Interval \u00B5s"};
    request.SeriesNames = {"Interval (\u00B5s)", "Gain"};
    Shown(request);
    const std::string micro = "\xC2\xB5";

    TestSupport::DialogScript script;
    const std::string csv = folder_.File("plots.csv");
    // The first dialog is the plot chooser, accepted as it opens; the file dialog then gets csv.
    script.Dialog([](QDialog&) { return static_cast<int>(QDialog::Accepted); }).File(csv);
    window_->MainMenuFileSavePlotstoCSVClick();
    const std::string written = ReadFileBytes(csv);
    // The series names head the columns and the plot name starts the next line, both as UTF-8
    // bytes.
    EXPECT_NE(written.find(",Interval (" + micro + "s),Gain\r\nInterval " + micro + "s,"), std::string::npos) << written;

    TDataTable* table = OpenTable();
    ASSERT_NE(table, nullptr);
    const std::string saved = folder_.File("table.csv");
    script.File(saved, "Comma Separated Value (*.csv)");
    table->SaveFileClick();
    // The table header has Point, an empty second column, then the two series names in UTF-8.
    const std::string header = "Point,,Interval (" + micro + "s),Gain\r\n";
    EXPECT_EQ(ReadFileBytes(saved).substr(0, header.size()), header);
}

TEST_F(MultiplotExport, ChosenPlotsAreSavedToCsvAlsoWhenNotShown)
{
    // Settings that show only three plots, so plot 3 gets no panel.
    WriteFileBytes(settings_, "[MULTIPLOT]\r\nNumVizPlots=3\r\n");
    MultiplotFixture fixture({3, 3, 3, 3}, 1);
    multiplot_parms_struct request = PickComparison(fixture);
    request.PlotNames.push_back("Offset");
    Shown(request);
    ASSERT_EQ(window_->Panel(3), nullptr);
    const std::string path = folder_.File("plots.csv");
    // An existing file at the path the chosen name leads to.
    WriteFileBytes(path, "old");

    // Answers the plot chooser: checks every plot starts selected, then selects only the given
    // rows and accepts.
    const auto choose = [](const std::vector<int>& plots) {
        return [plots](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select Plots to Save");
            auto* list = dialog.findChild<QListWidget*>("List");
            EXPECT_EQ(list->selectedItems().size(), list->count()); // all selected at first
            list->clearSelection();
            for (int p : plots)
                list->item(p)->setSelected(true);
            return static_cast<int>(QDialog::Accepted);
        };
    };
    // Answers the file dialog with the given name, after checking its title and the suggested file
    // name.
    const auto savePath = [&](const std::string& chosen) {
        return [chosen](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select CSV File Path");
            EXPECT_TRUE(dialog.selectedFiles().value(0).endsWith("First Break Picks  line7.csv"));
            return TestSupport::DialogScript::Accepted({chosen});
        };
    };
    TestSupport::DialogScript script;
    // The extension added to the chosen name makes it an existing file: asked, and kept on No.
    script.Dialog(choose({0, 3})).File(savePath(folder_.File("plots"))).Box(7, path + "\n\nOverwrite existing file?");
    window_->MainMenuFileSavePlotstoCSVClick();
    EXPECT_EQ(ReadFileBytes(path), "old");

    // Answer 6 to the same question overwrites the file.
    script.Dialog(choose({0, 3})).File(savePath(folder_.File("plots"))).Box(6);
    window_->MainMenuFileSavePlotstoCSVClick();
    const std::string written = ReadFileBytes(path);
    // Chosen plots' rows in order: plot 0's point 1001 at time 20.0 with its value, then the
    // rejected 1002 with no value field.
    const std::string start = "Plot Name,SP,Time,Pick Time (ms)\r\nComputed Pick,1001,20.0," + Value(0, 100.0) +
                              "\r\nComputed Pick,1002,21.0\r\n";
    EXPECT_EQ(written.substr(0, start.size()), start);
    // Plot 3 is written though it has no panel.
    EXPECT_NE(written.find("Offset,1001,20.0,"), std::string::npos);
    EXPECT_EQ(written.find("Imported"), std::string::npos);

    // A file that cannot be made is said with the reason.
    const std::string missing = folder_.File("missing/plots.csv");
    // A directory that does not exist, then a size limit; each box carries the path and
    // FileErrorText's reason.
    script.Dialog(choose({0})).File(savePath(missing)).Box(1, "Unable to write to file:\n\n" + missing + "\n\n" +
                                                                  FileErrorText(missing, "No such file or directory"));
    window_->MainMenuFileSavePlotstoCSVClick();
    const std::string limited = folder_.File("limited.csv");
    const TestSupport::FileSizeLimit nearlyFull(10);
    script.Dialog(choose({0})).File(savePath(limited)).Box(1, "Unable to write to file:\n\n" + limited + "\n\n" +
                                                                  FileErrorText(limited, "File too large"));
    window_->MainMenuFileSavePlotstoCSVClick();
}

TEST_F(MultiplotExport, BitmapsLoadBackWithTheirSize)
{
    // Two plots of 20 points each.
    MultiplotFixture fixture({20, 20}, 1);
    Shown(fixture.Request(settings_));
    const std::string plot = folder_.File("plot.bmp");
    const std::string form = folder_.File("form.bmp");
    TestSupport::DialogScript script;
    script.File(plot).File(form);
    // false saves one plot's image and true the whole form, as the sizes checked below show.
    window_->MainMenuFileSaveBitmapClick(false);
    window_->MainMenuFileSaveBitmapClick(true);

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(plot), "BMP"));
    // The plot bitmap is ImageWidth by RowHeight and starts with the BMP signature.
    EXPECT_EQ(image.size(), QSize(window_->ImageWidth(), window_->RowHeight()));
    EXPECT_EQ(ReadFileBytes(plot).substr(0, 2), "BM");
    ASSERT_TRUE(image.load(QString::fromStdString(form), "BMP"));
    EXPECT_EQ(image.size(), window_->centralWidget()->size());

    const std::string missing = folder_.File("missing/plot.bmp");
    // Bitmap save failures reach the exception box, not a message box, carrying the writer's
    // reason.
    script.File(missing).Exception(FileErrorText(missing, "No such file or directory"));
    window_->MainMenuFileSaveBitmapClick(false);
    {
        const std::string limited = folder_.File("limited.bmp");
        // The limit lasts only to the end of this block.
        const TestSupport::FileSizeLimit nearlyFull(100);
        script.File(limited).Exception(FileErrorText(limited, "File too large"));
        window_->MainMenuFileSaveBitmapClick(false);
    }
}

// A maths error met on the way (here raised while the file is chosen) ends the export, chosen from
// the menu as the user does, in the exception box; nothing is written.
TEST_F(MultiplotExport, AMathsErrorEndsTheBitmapExportInTheExceptionBox)
{
    MultiplotFixture fixture({20, 20}, 1);
    Shown(fixture.Request(settings_));
    auto* item = window_->findChild<QAction*>("MainMenuFileSaveBitmap");
    ASSERT_NE(item, nullptr);
    // The first menu on the menu bar must hold the bitmap item.
    QMenu* file = window_->menuBar()->actions().front()->menu();
    ASSERT_TRUE(file->actions().contains(item));

    const std::string plot = folder_.File("plot.bmp");
    TestSupport::DialogScript script;
    script.File([&](QFileDialog&) {
        // Log of -1 raises the maths error while the file dialog is being answered.
        Utils::Log(-1);
        return TestSupport::DialogScript::Accepted({plot});
    });
    script.Exception("Math error type DOMAIN: log; -1, 0");
    // Opens the menu and clicks the item, so the error travels the same route as a user's choice.
    file->popup(window_->mapToGlobal(QPoint(0, 0)));
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(item).center());
    // Both queued answers were used, only the file dialog and the exception box were shown, and no
    // bitmap was written.
    EXPECT_EQ(script.AnswersLeft(), 0u);
    EXPECT_EQ(script.Asked().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(plot));
}

TEST_F(MultiplotExport, StoredAttributesAreAppliedAndSavedOnClose)
{
    // Three plots of 30 points with two series each.
    MultiplotFixture fixture({30, 30, 30}, 2);
    multiplot_parms_struct request = TestSupport::PickComparisonRequest(fixture, settings_);
    request.SeriesNames = {"Pick Time (ms)", "Late"};
    request.AttributeFile = folder_.File("plots.att");

    // A file written for another window: "Pick" scales by Min/max and shows series 1 over plot 2
    // (and a plot 9 this window does not have); "- Imported" names a series it does not have.
    MultiplotData stored;
    // The file keys these plots as Pick, - Imported and other, as the map read back below shows.
    stored.PlotNames = {"A Pick", "B - Imported", "C other"};
    stored.Plots.resize(3);
    stored.Overlays = {{2, 9}, {}, {1}};
    stored.Plots[0].Attributes.ScaleMode = 3;
    stored.Plots[0].Attributes.Min = 50.0f;
    stored.Plots[0].Attributes.Max = 60.0f;
    stored.Plots[0].Attributes.SelectedSeries = {1};
    stored.Plots[1].Attributes.SelectedSeries = {5};
    std::string error;
    // Writes the file before the window opens, so the window loads it on start.
    ASSERT_TRUE(PlotAttributesManager(&stored).Save(request.AttributeFile, 3, error));

    TMultiplot* window = Shown(request);
    EXPECT_TRUE(window->AttributesLoaded());
    const MultiplotData& data = window->Data();
    EXPECT_EQ(data.Plots[0].Attributes.SelectedSeries, std::vector<std::int32_t>{1});
    // Plot 2 gets series 0, because the series 5 stored for its key does not exist in this window.
    EXPECT_EQ(data.Plots[1].Attributes.SelectedSeries, std::vector<std::int32_t>{1}); // shares "Pick"
    EXPECT_EQ(data.Plots[2].Attributes.SelectedSeries, std::vector<std::int32_t>{0});
    // Overlay plot 9 is dropped, since this window has only three plots.
    EXPECT_EQ(data.Overlays[0], std::vector<std::int32_t>{2});
    // ScaleBy shows mode 3, the check boxes show series 1 only, and the y range follows Min and
    // Max.
    EXPECT_EQ(window->findChild<QComboBox*>("ScaleBy")->currentIndex(), 3);
    EXPECT_FALSE(window->CheckBoxes()[0]->isChecked());
    EXPECT_TRUE(window->CheckBoxes()[1]->isChecked());
    EXPECT_EQ(window->Panel(0)->Transform().YBottom, 50.0);
    EXPECT_EQ(window->Panel(0)->Transform().YTop, 60.0);

    // A change made after loading, which the save on close must write.
    window->Data().Plots[2].Attributes.Min = 7.0f;
    // Ownership passes to the window, which frees itself; processEvents runs that, and the
    // attribute file is updated by then.
    window_.release()->close(); // frees itself
    QApplication::processEvents();
    plot_attribute_map map;
    ASSERT_TRUE(PlotAttributesManager::ReadAttributeFile(request.AttributeFile, map));
    // Three keys: this window's Pick and - Imported, plus other kept from the file.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map["- Imported"].Min, 7.0f);
    EXPECT_EQ(map["Pick"].OverlayPlots, std::vector<std::int32_t>{2});
    EXPECT_EQ(map["other"].OverlayPlots, std::vector<std::int32_t>{1}); // another window's, unchanged

    // A file that cannot be written is said when the window closes.
    request.AttributeFile = folder_.File("missing/plots.att");
    TMultiplot* unwritable = Shown(request);
    // The file cannot be read, so nothing is loaded.
    EXPECT_FALSE(unwritable->AttributesLoaded());
    TestSupport::DialogScript script;
    script.Box(1);
    window_.release()->close();
    QApplication::processEvents();
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    // rfind at position 0 checks that the box text starts with the message and the path.
    EXPECT_EQ(script.BoxTexts()[0].rfind("Unable to write to file:\n\n" + request.AttributeFile, 0), 0u);
}

} // namespace

// A table wider than its columns lays its header out again when it is hidden, which the window's
// base does as it goes: the table must still be there, whether the table closes alone or with its
// Multiplot window (which takes the plot list and the overlay key along too).
TEST_F(MultiplotExport, AWidenedPointTableClosesAloneOrWithItsWindow)
{
    // Two cases, closing by the window's Exit or by the table's own Close.
    const struct {
        const char* name;
        bool closeWindow;
    } cases[] = {{"Exit in the Multiplot window", true}, {"the table's Close", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MultiplotFixture fixture({3, 3, 3}, 1);
        Shown(PickComparison(fixture));
        TDataTable* table = OpenTable();
        ASSERT_NE(table, nullptr);
        // Widens the table beyond its columns and opens the plot list and overlay key, so the
        // close has all of them to tear down.
        table->resize(table->width() + 250, table->height());
        window_->ShowPlotList(true);
        window_->ShowOverlayKey();
        QCoreApplication::processEvents();

        TestSupport::DialogScript script; // no box may come
        QPointer<TDataTable> tableGuard(table);
        QPointer<TMultiplot> windowGuard(window_.get());
        // The window frees itself on Exit, so window_ gives up ownership before the trigger.
        if (c.closeWindow) {
            window_.release()->findChild<QAction*>("MainMenuFileExit")->trigger();
        } else {
            // The grid's Close action is found by its text.
            const QList<QAction*> items = table->Grid->actions();
            const auto close = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->text() == "Close"; });
            ASSERT_NE(close, items.end());
            (*close)->trigger();
        }
        // Runs the deferred deletions so the guards show what was freed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tableGuard.isNull());
        // The window goes only in the Exit case.
        EXPECT_EQ(windowGuard.isNull(), c.closeWindow);
        EXPECT_TRUE(script.Asked().empty());
        // Deletes the window left by the Close case; after Exit window_ is already empty.
        window_.reset();
    }
}
