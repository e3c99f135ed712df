// Every modal dialog of the Multiplot window, opened by its own handler and closed through its real
// modal loop, as a user closes it.
#include "multiplot/Multiplot.h"

#include "framework/gui/DialogForm.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/ListDialog.h"
#include "multiplot/DataTableForm.h"
#include "multiplot/Plotlistwindow.h"
#include "multiplot/PrintPlotForm.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/ModalRun.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using TestSupport::Act;
using TestSupport::ChooseFile;
using TestSupport::Click;
using TestSupport::ReadFileBytes;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(MultiplotModalDialogs, EachRunsItsModalLoopAndClosesAsTheUserAnswers)
{
    TestSupport::TempDir folder;
    // Three plots of 12 points each; the CSV check below looks for the first and third by name.
    TestSupport::MultiplotFixture fixture({12, 12, 12}, 2);
    // Every row acts on this one shown window, so changes made by a row stay in place for the rows
    // after it.
    const std::unique_ptr<TMultiplot> owned = TestSupport::ShowMultiplot(fixture.Request(folder.File("multiplt.prm")));
    TMultiplot& window = *owned;
    // trigger and click return actions instead of acting at once; the child is found by object
    // name only when the row runs it.
    const auto trigger = [&window](const char* action) {
        return [&window, action] { window.findChild<QAction*>(action)->trigger(); };
    };
    const auto click = [&window](const char* button) {
        return [&window, button] { window.findChild<QAbstractButton*>(button)->click(); };
    };
    const auto exists = [](const std::string& path) {
        // The path is captured by value, so the check owns its copy of the string.
        return [path] { EXPECT_TRUE(std::filesystem::exists(path)) << path; };
    };
    const std::string csv = folder.File("chosen.csv");
    const std::string table = folder.File("table.csv");
    // The save and load palette rows both name this path, and the load check compares the window's
    // palette file with it.
    const std::string palette = folder.File("mine.pal");
    const std::string pdf = folder.File("plots.pdf");

    // Each row gives a label, the action that opens a dialog, an answer for each modal window in
    // the order they appear, and a check; rows with an empty check only need the dialogs to close.
    const std::vector<TestSupport::ModalCase> rows = {
        {"CSV export: the plot list's OK with two plots chosen, then the file named",
         trigger("MainMenuFileSavePlotstoCSV"),
         {Act<TPlotListWindow>("Select Plots to Save",
                               [](TPlotListWindow& list) {
                                   // List rows 0 and 2 stand for plots 1 and 3, which the check
                                   // below expects in the file while plot 2 stays out.
                                   list.ClearSelection();
                                   list.List()->item(0)->setSelected(true);
                                   list.List()->item(2)->setSelected(true);
                                   list.findChild<QPushButton*>("OkButton")->click();
                               }),
          ChooseFile("Select CSV File Path", csv)},
         [&] {
             const std::string written = ReadFileBytes(csv);
             // Matching right after a CRLF line break ties each name to the start of a row, so
             // "Plot 1," cannot match inside other text.
             EXPECT_TRUE(Contains(written, "\r\nPlot 1,")) << written;
             EXPECT_FALSE(Contains(written, "\r\nPlot 2,")) << written;
             EXPECT_TRUE(Contains(written, "\r\nPlot 3,")) << written;
         }},
        {"CSV export: the plot list's Cancel ends the export",
         trigger("MainMenuFileSavePlotstoCSV"),
         {Click("Select Plots to Save", "CancelButton")},
         {}},
        {"CSV export: the plot list's close box ends the export",
         trigger("MainMenuFileSavePlotstoCSV"),
         {Act<TPlotListWindow>("Select Plots to Save", [](TPlotListWindow& list) { list.close(); })},
         {}},
        {"plot bitmap", trigger("MainMenuFileSaveBitmap"), {ChooseFile("Save Active Plot", folder.File("plot.bmp"))},
         exists(folder.File("plot.bmp"))},
        {"form bitmap", trigger("MainMenuFileSaveFormBitmap"), {ChooseFile("Save Active Plot", folder.File("form.bmp"))},
         exists(folder.File("form.bmp"))},
        {"point table saved to a file",
         [&] {
             window.ShowDataTable();
             auto* shown = window.findChild<TDataTable*>("DataTable");
             // ASSERT_NE inside this lambda returns from the action only, so a missing table
             // leaves the row's file check to fail.
             ASSERT_NE(shown, nullptr);
             shown->SaveFileClick();
             shown->close();
         },
         {ChooseFile("Save File", table)},
         exists(table)},
        {"save palette", trigger("MainMenuOptionsSavePalette"), {ChooseFile("Save Palette", palette)},
         exists(palette)},
        {"load palette", trigger("MainMenuOptionsLoadPalette"), {ChooseFile("Load Palette", palette)},
         [&] { EXPECT_EQ(window.Request().PaletteFile, palette); }},
        {"series colour",
         [&] { window.ColourMenuItems()[1]->trigger(); },
         {Act<QColorDialog>("",
                            [](QColorDialog& dialog) {
                                // The check reads 0x123456 back from series colour 1, so colour
                                // menu item 1 must set series 1.
                                dialog.setCurrentColor(Gui::ToQColor(0x123456));
                                dialog.accept();
                            })},
         [&] { EXPECT_EQ(window.Colours().series[1], 0x123456u); }},
        {"comparison plot",
         click("DeltaABBtn"),
         {Act<TListDialog>("Comparison Plot",
                           [](TListDialog& list) {
                               // Row 2 of the list is what ComparisonPlot(0) must then return.
                               list.ListBox->setCurrentRow(2);
                               list.OKBtn->click();
                           })},
         [&] { EXPECT_EQ(window.ComparisonPlot(0), 2); }},
        {"overlay plots",
         click("OverlayBtn"),
         {Act<TListDialog>("",
                           [](TListDialog& list) {
                               // Item 1, selected alone, must become the only overlay of plot 0.
                               list.ListBox->item(1)->setSelected(true);
                               list.OKBtn->click();
                           })},
         [&] { EXPECT_EQ(window.Data().Overlays[0], std::vector<std::int32_t>{1}); }},
        {"zoom factor",
         trigger("MainMenuViewZoomFactor"),
         {Act<TDialog>("Zoom Factor",
                       [](TDialog& dialog) {
                           // The text "3" must reach the window as the zoom factor 3.0.
                           dialog.Edit1->setText("3");
                           dialog.OkButton->click();
                       })},
         [&] { EXPECT_EQ(window.ZoomFactor(), 3.0); }},
        {"print: the print dialog's OK, then the PDF file named",
         trigger("MainMenuFilePrint"),
         {Click("Print Plots", "OKBtn"), ChooseFile("Print to PDF", pdf)},
         exists(pdf)},
        {"print with no plot chosen: the information box",
         trigger("MainMenuFilePrint"),
         {Act<TPrintPlot>("Print Plots",
                          [](TPrintPlot& dialog) {
                              // With every plot deselected, OK brings up an information box
                              // instead of printing, and the row presses its Ok button.
                              dialog.ListBox->clearSelection();
                              dialog.OKBtn->click();
                          }),
          TestSupport::PressBoxButton("Information", QMessageBox::Ok)},
         {}},
        {"printer setup", trigger("MainMenuFilePrinterSetup"),
         {TestSupport::Accept("Page Setup")}, {}},
    };
    TestSupport::RunModalCases(rows);
}

} // namespace
