/*
 * Drives a shown TMultiplot through its tool buttons, up-down, list, colour and file dialogs, and
 * checks the state each action leaves in the window and its plot panels. Each test builds a
 * MultiplotFixture and opens a window on it with Shown. It then clicks named child widgets and
 * reads back panel flags, the values a panel draws, label texts and stored data. Dialogs are
 * answered from script_, queued in the order the window asks. The settings file sits in a per-test
 * temporary folder, so what a destroyed window stores is read by the next window the same test
 * opens.
 */
#include "multiplot/Multiplot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/ListDialog.h"
#include "framework/gui/Updown.h"
#include "multiplot/Multiplotseries.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

using TestSupport::MultiplotFixture;

constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

// Fixture shared by the tests below; each test gets its own temporary folder, settings path and
// dialog script, all released when the test ends.
class MultiplotDerived : public testing::Test {
protected:
    // Creates a window with no parent, owned by the returned pointer, initialises it from the
    // request and shows it; the 100 ms wait lets Qt lay out and paint the panels before a test
    // reads their pictures or sizes.
    std::unique_ptr<TMultiplot> Shown(const multiplot_parms_struct& request)
    {
        auto window = std::make_unique<TMultiplot>(nullptr);
        window->Initialise(request);
        window->show();
        QTest::qWait(100);
        return window;
    }

    // Looks a tool button up by object name; findChild returns null when no child has that name,
    // and Click and the tests pass that result on unchecked.
    static QToolButton* Button(const TMultiplot& window, const char* name)
    {
        return window.findChild<QToolButton*>(name);
    }
    static void Click(const TMultiplot& window, const char* name)
    {
        QTest::mouseClick(Button(window, name), Qt::LeftButton);
    }
    static QString Text(const TMultiplot& window, const char* label)
    {
        return window.findChild<QLabel*>(label)->text();
    }
    // The values of series 0 that the plot's panel shows.
    static std::vector<double> Values(const TMultiplot& window, std::int32_t plot)
    {
        // CurrentData is whatever the panel draws now (the fixture's own array, or a derived or
        // comparison array), so this copies pointCount values of series 0 from it.
        const plot_series_data_struct& data = window.Panel(plot)->CurrentData();
        return std::vector<double>(data.values[0], data.values[0] + data.pointCount);
    }
    // Series 0 of a fixture plot less another's: constant, since they differ by 100 per plot.
    static std::vector<double> Constant(std::size_t n, double value) { return std::vector<double>(n, value); }

    TestSupport::TempDir folder_;
    // Settings file inside the temporary folder; a window writes its stored options here, so a
    // second window opened in the same test reads what the first one left.
    std::string settings_ = folder_.File("multiplt.prm");
    // Answers every question; one not expected fails the test.
    TestSupport::DialogScript script_;
};

TEST_F(MultiplotDerived, TheDerivedButtonsAreOneGroupThatAppliesToEveryPlot)
{
    // Five plots of 12 points and one series each.
    MultiplotFixture fixture({12, 12, 12, 12, 12}, 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    // Series 0 of a fixture plot rises by 1 from point to point and falls back by 6 every 7th.
    std::vector<double> steps(12, 1.0);
    // The first point has no predecessor, so its step is 0; index 7 is where the series falls
    // back, giving -6.
    steps[0] = 0.0;
    steps[7] = -6.0;

    Click(*window, "DeltaBtn");
    // Only panels 0 to 2 are checked here; plot 4 is checked after SelectPlot brings it into view.
    for (std::int32_t p = 0; p < 3; ++p) {
        EXPECT_TRUE(window->Panel(p)->Flags().Delta) << p;
        EXPECT_EQ(Values(*window, p), steps) << p;
    }
    EXPECT_EQ(Text(*window, "SeriesType"), "Delta Series 1");

    // The derived buttons are exclusive: pressing ROC clears Delta, and the panels switch to rate
    // of change.
    Click(*window, "ROCBtn");
    EXPECT_FALSE(Button(*window, "DeltaBtn")->isChecked());
    EXPECT_TRUE(Button(*window, "ROCBtn")->isChecked());
    EXPECT_TRUE(window->Panel(1)->Flags().RateOfChange);
    EXPECT_FALSE(window->Panel(1)->Flags().Delta);
    EXPECT_EQ(Text(*window, "SeriesType"), "ROC Series 1");

    // A plot that comes into view takes the derived series of the buttons.
    window->SelectPlot(4);
    EXPECT_TRUE(window->Panel(4)->Flags().RateOfChange);
    // With these fixture values the rate of change equals the steps traced above.
    EXPECT_EQ(Values(*window, 4), steps);

    // Pressing the checked button again turns every derived mode off.
    Click(*window, "ROCBtn");
    for (const char* name : {"DeltaBtn", "ROCBtn", "AccBtn", "PolyDeltaBtn"})
        EXPECT_FALSE(Button(*window, name)->isChecked()) << name;
    // Compares pointers, not contents: with no derived mode the panel draws straight from the
    // fixture's array, and its derived arrays are released.
    EXPECT_EQ(window->Panel(4)->CurrentData().values[0], fixture.values[4][0].data());
    EXPECT_FALSE(window->Panel(4)->HasDerivedArrays());
    EXPECT_EQ(Text(*window, "SeriesType"), "Series 1");
}

TEST_F(MultiplotDerived, ThePolynomialOrderFollowsTheUpDownAndRecomputesOnRelease)
{
    // Two plots of 30 points each.
    MultiplotFixture fixture({30, 30}, 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    // The up-down sets the order PolyDeltaBtn will use, and the button's caption shows that order.
    auto* upDown = window->findChild<Gui::UpDown*>("DPolyOrderUpDown");
    QToolButton* polyDelta = Button(*window, "PolyDeltaBtn");

    // Up, the order only changes the caption.
    QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
    // The caption moves to 6 while the window still holds 5: the order is taken only when the
    // polynomial delta is pressed.
    EXPECT_EQ(polyDelta->text(), "6");
    EXPECT_EQ(window->PolynomialOrder(), 5);

    // The press takes the caption's 6 as the order and computes the polynomial delta from it.
    Click(*window, "PolyDeltaBtn");
    EXPECT_EQ(window->PolynomialOrder(), 6);
    EXPECT_EQ(Text(*window, "SeriesType"), "PolyD Series 1");
    const std::vector<double> sixth = Values(*window, 0);
    // Once the polynomial delta is on, each up-down step applies at once, so order 7 gives values
    // that differ from order 6.
    QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
    EXPECT_EQ(polyDelta->text(), "7");
    EXPECT_EQ(window->PolynomialOrder(), 7);
    EXPECT_NE(Values(*window, 0), sixth);

    // Thirty steps up from 7 would pass 25, but the caption stops at 25; thirty steps down then
    // stop at 1.
    for (int k = 0; k < 30; ++k)
        QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
    EXPECT_EQ(polyDelta->text(), "25");
    EXPECT_EQ(window->PolynomialOrder(), 25);
    for (int k = 0; k < 30; ++k)
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);
    EXPECT_EQ(polyDelta->text(), "1");
    // Destroying the window stores the caption's order, 1, in the settings file.
    window.reset();

    // The stored order is what the caption shows and what a press uses.
    std::unique_ptr<TMultiplot> again = Shown(fixture.RequestWithArrays(settings_));
    EXPECT_EQ(Button(*again, "PolyDeltaBtn")->text(), "1");
    Click(*again, "PolyDeltaBtn");
    // The press uses the stored 1, not the 5 the first window started with.
    EXPECT_EQ(again->PolynomialOrder(), 1);
}

TEST_F(MultiplotDerived, APolynomialDeltaOfTooFewPointsShowsTheBaseSeries)
{
    // Two plots of only three points, too few for the polynomial delta.
    MultiplotFixture fixture({3, 3}, 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    // Rate of change first, so the panel is on a derived array and the switch back to the
    // fixture's array below can be seen.
    Click(*window, "ROCBtn");
    EXPECT_NE(window->Panel(0)->CurrentData().values[0], fixture.values[0][0].data());
    Click(*window, "PolyDeltaBtn");
    // With too few points the polynomial delta falls back to the fixture's own array, both pointer
    // and values.
    EXPECT_EQ(window->Panel(0)->CurrentData().values[0], fixture.values[0][0].data());
    EXPECT_EQ(Values(*window, 0), fixture.values[0][0]);
}

TEST_F(MultiplotDerived, ASingularFitIsReportedOncePerActionAndNeverByARebuild)
{
    MultiplotFixture fixture({8, 8}, 1);
    // Every x of every plot is 5, so each polynomial fit meets a singular matrix.
    for (std::vector<double>& x : fixture.x)
        std::fill(x.begin(), x.end(), 5.0);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    TestSupport::DialogScript& script = script_;
    // One queued answer for the singular-matrix box: the press must report once, though both
    // panels fail their fits.
    script.Box(1, "Singular matrix");
    Click(*window, "PolyDeltaBtn");
    EXPECT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_TRUE(window->Panel(1)->SingularFit());

    window->RebuildPlots(); // the panels meet the same fits, silently
    // A resize also makes the panels redraw and refit, and the box count must stay at 1.
    window->resize(window->width() + 30, window->height());
    QTest::qWait(100);
    EXPECT_TRUE(window->Panel(0)->SingularFit());
    EXPECT_EQ(script.BoxTexts().size(), 1u);

    // Changing the order is a new action, so one more box is queued and expected.
    script.Box(1, "Singular matrix");
    QTest::mouseClick(window->findChild<Gui::UpDown*>("DPolyOrderUpDown")->UpButton(), Qt::LeftButton);
    EXPECT_EQ(script.BoxTexts().size(), 2u);
}

TEST_F(MultiplotDerived, TheComparisonPlotIsChosenFromTheListAndSurvivesARebuild)
{
    // Three plots whose series differ by 100 from one plot to the next.
    MultiplotFixture fixture({12, 12, 12}, 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    TestSupport::DialogScript& script = script_;

    // A list answer of -1 leaves the choice unmade: no comparison plot is set and no comparison
    // arrays are built.
    script.List(-1);
    Click(*window, "DeltaABBtn");
    EXPECT_EQ(window->ComparisonPlot(0), -1);
    EXPECT_FALSE(window->Panel(0)->HasComparisonArrays());

    // The list offers all three plots with row 0 current; choosing row 2 makes plot index 2 the
    // comparison.
    script.List([](TListDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Comparison Plot");
        EXPECT_EQ(dialog.ListBox->count(), 3);
        EXPECT_EQ(dialog.ListBox->currentRow(), 0);
        dialog.ListBox->setCurrentRow(2);
        dialog.OKBtn->click();
        return dialog.result();
    });
    Click(*window, "DeltaABBtn");
    EXPECT_EQ(window->ComparisonPlot(0), 2);
    // Plots differ by 100 per plot, so plot 0 less plot 2 is -200 at each of the 12 points.
    EXPECT_EQ(Values(*window, 0), Constant(12, -200.0));
    EXPECT_EQ(Text(*window, "Label0"), "Vs");
    // Info shows the comparison counted from 1: index 2 reads Plot 3.
    EXPECT_EQ(Text(*window, "Info0"), "Plot 3");

    // A derived series is computed from the comparison.
    Click(*window, "DeltaBtn");
    // The delta of a constant difference is 0 everywhere; the second click turns Delta off again.
    EXPECT_EQ(Values(*window, 0), Constant(12, 0.0));
    Click(*window, "DeltaBtn");

    // A rebuild keeps each panel's comparison plot and the values drawn from it.
    window->RebuildPlots();
    EXPECT_EQ(window->Panel(0)->ComparisonPlot(), 2);
    EXPECT_EQ(Values(*window, 0), Constant(12, -200.0));

    script.List(0); // the plot itself
    Click(*window, "DeltaABBtn");
    // Comparing plot 0 with itself gives 0 at every point, and Info reads Plot 1.
    EXPECT_EQ(Values(*window, 0), Constant(12, 0.0));
    EXPECT_EQ(Text(*window, "Info0"), "Plot 1");
}

TEST_F(MultiplotDerived, OverlaysAreChosenFromTheListAndOnlyAdded)
{
    MultiplotFixture fixture({12, 12, 12, 12}, 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    TestSupport::DialogScript& script = script_;
    // Builds a list answer that selects the given rows, then presses OK or Cancel.
    const auto select = [](std::vector<int> rows, bool ok) {
        return [rows, ok](TListDialog& dialog) {
            for (int row : rows)
                dialog.ListBox->item(row)->setSelected(true);
            (ok ? dialog.OKBtn : dialog.CancelBtn)->click();
            return dialog.result();
        };
    };

    // The overlay list allows extended selection and opens with nothing selected; OK with nothing
    // selected adds no overlay.
    script.List([](TListDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Overlay Plots (max 50)");
        EXPECT_EQ(dialog.ListBox->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(dialog.ListBox->currentRow(), 0);
        EXPECT_TRUE(dialog.ListBox->selectedItems().isEmpty());
        dialog.OKBtn->click();
        return dialog.result();
    });
    Click(*window, "OverlayBtn");
    EXPECT_TRUE(window->Data().Overlays[0].empty());

    script.List(select({3, 1}, true));
    Click(*window, "OverlayBtn");
    // Rows 3 and 1 are stored in ascending order, in the window's data and in panel 0.
    EXPECT_EQ(window->Data().Overlays[0], (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(window->Panel(0)->Overlays(), (std::vector<std::int32_t>{1, 3}));
    // Overlays are drawn in shades from red.
    const QImage& picture = window->Panel(0)->Picture();
    // Scans the picture for any pixel equal to RED; both loops stop at the first one found.
    bool red = false;
    for (int x = 0; x < picture.width() && !red; ++x) {
        for (int y = 0; y < picture.height() && !red; ++y)
            red = Gui::FromQRgb(picture.pixel(x, y)) == RED;
    }
    EXPECT_TRUE(red);

    // Cancel still takes the selection; plots already there stay once.
    script.List(select({3, 2, 0}, false));
    Click(*window, "OverlayBtn");
    // The new plots 0 and 2 follow 1 and 3 in ascending order, and 3 is not added a second time.
    EXPECT_EQ(window->Data().Overlays[0], (std::vector<std::int32_t>{1, 3, 0, 2}));

    // The popup's Reset drops them with the comparison.
    script.List(1);
    // Plot 1 becomes the comparison and ROC is switched on, so Reset is seen to clear the
    // comparison while leaving the derived mode.
    Click(*window, "DeltaABBtn");
    Click(*window, "ROCBtn");
    window->findChild<QAction*>("EditPopupMenuReset")->trigger();
    EXPECT_TRUE(window->Data().Overlays[0].empty());
    EXPECT_TRUE(window->Panel(0)->Overlays().empty());
    EXPECT_EQ(window->ComparisonPlot(0), -1);
    EXPECT_EQ(window->Panel(0)->ComparisonPlot(), -1);
    EXPECT_FALSE(window->Panel(0)->HasComparisonArrays());
    EXPECT_TRUE(Button(*window, "ROCBtn")->isChecked());
    // The same steps as in the first test: 0 at the start and -6 where the series falls back.
    std::vector<double> steps(12, 1.0);
    steps[0] = 0.0;
    steps[7] = -6.0;
    EXPECT_EQ(Values(*window, 0), steps); // the rate of change of the raw series
    EXPECT_EQ(Text(*window, "Info0"), "");
}

TEST_F(MultiplotDerived, FiftyOverlaysAskBeforeTheyAreDeleted)
{
    // Sixty plots of four points each, so the list holds more plots than the overlay limit of 50.
    MultiplotFixture fixture(std::vector<std::int32_t>(60, 4), 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.RequestWithArrays(settings_));
    std::vector<std::int32_t> fifty(50);
    std::iota(fifty.begin(), fifty.end(), 0);
    // Sets fifty overlays straight in the data; RebuildPlots passes them on to the panels.
    window->Data().Overlays[0] = fifty;
    window->RebuildPlots();
    TestSupport::DialogScript& script = script_;
    const std::string question = "Maximum 50 overlays allowed\n\nDelete current overlays?";

    // Answer 7 to the limit question keeps the fifty overlays, and no list follows.
    script.Box(7, question);
    Click(*window, "OverlayBtn");
    EXPECT_EQ(window->Data().Overlays[0], fifty);

    // Answer 6 deletes the overlays; the list is then shown and row 55 becomes the only overlay.
    script.Box(6, question).List([](TListDialog& dialog) {
        dialog.ListBox->item(55)->setSelected(true);
        dialog.OKBtn->click();
        return dialog.result();
    });
    Click(*window, "OverlayBtn");
    EXPECT_EQ(window->Data().Overlays[0], (std::vector<std::int32_t>{55}));
    EXPECT_EQ(window->Panel(0)->Overlays(), (std::vector<std::int32_t>{55}));
}

TEST_F(MultiplotDerived, XEqualsTimeChangesTheReadOutLabel)
{
    // One plot of 12 points.
    MultiplotFixture fixture({12}, 1);
    std::unique_ptr<TMultiplot> window = Shown(fixture.Request(settings_));
    // Shot_TimeBtn toggles the x read-out between time (Secs:) and shot points (SP:).
    Click(*window, "Shot_TimeBtn");
    EXPECT_EQ(Text(*window, "XLabel"), "Secs:");
    EXPECT_FALSE(window->XShowsShotPoints());
    Click(*window, "Shot_TimeBtn");
    EXPECT_EQ(Text(*window, "XLabel"), "SP:");
    EXPECT_TRUE(window->XShowsShotPoints());

    // copy() keeps a detached snapshot, since Picture returns a reference to the image the panel
    // repaints.
    const QImage before = window->Panel(0)->Picture().copy();
    // PlotPointsBtn changes how the panel draws, so the picture must differ.
    Click(*window, "PlotPointsBtn");
    EXPECT_NE(window->Panel(0)->Picture(), before);
}

TEST_F(MultiplotDerived, TheColourMenuRecoloursSeriesAndElements)
{
    // Two plots with two series each, so a colour for series 1 exists.
    MultiplotFixture fixture({12, 12}, 2);
    std::unique_ptr<TMultiplot> window = Shown(fixture.Request(settings_));
    TestSupport::DialogScript& script = script_;
    // Menu entries by index: 1 recolours series 1, 2 the background and 4 the cursor, as the
    // checks below show.
    const std::vector<QAction*>& items = window->ColourMenuItems();

    // The next colour dialog answers 0x123456; series 1's colour, its check box and the box's
    // swatch all take it.
    script.Colour(0x123456);
    items[1]->trigger();
    EXPECT_EQ(window->Colours().series[1], 0x123456u);
    EXPECT_EQ(window->CheckBoxes()[1]->Colour(), 0x123456u);
    EXPECT_EQ(window->CheckBoxes()[1]->Swatch()->Colour(), 0x123456u);

    // The dialog starts with the colour last chosen; cancelling changes nothing.
    script.Dialog([](QDialog& dialog) {
        auto& colours = static_cast<QColorDialog&>(dialog);
        EXPECT_EQ(Gui::FromQColor(colours.currentColor()), 0x123456u);
        colours.reject();
        return colours.result();
    });
    items[2]->trigger(); // Background
    // After the cancel the background keeps its default black.
    EXPECT_EQ(window->Colours().background, BLACK);

    script.Colour(WHITE);
    items[2]->trigger();
    EXPECT_EQ(window->Colours().background, WHITE);
    // A white background reaches the panel's picture and the scroll box viewport's palette.
    EXPECT_EQ(Gui::FromQRgb(window->Panel(1)->Picture().pixel(5, 5)), WHITE);
    const QWidget* viewport = window->findChild<QScrollArea*>("PlotBox")->viewport();
    EXPECT_EQ(Gui::FromQColor(viewport->palette().color(QPalette::Window)), WHITE);

    script.Colour(RED);
    items[4]->trigger(); // Cursor
    EXPECT_EQ(window->Colours().cursor, RED);
}

TEST_F(MultiplotDerived, PalettesAreSavedAndLoaded)
{
    // Two plots with two series each.
    MultiplotFixture fixture({12, 12}, 2);
    std::unique_ptr<TMultiplot> window = Shown(fixture.Request(settings_));
    TestSupport::DialogScript& script = script_;
    const std::string path = folder_.File("mine.pal");

    // Entry 0 takes RED, and the saved file's first four bytes carry it.
    script.Colour(RED);
    window->ColourMenuItems()[0]->trigger();
    // The save dialog is checked for its title, save mode, pal suffix and filter, then answered
    // with path.
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save Palette");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), "pal");
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Palette files (*.pal)"});
        return TestSupport::DialogScript::Accepted({path});
    });
    window->findChild<QAction*>("MainMenuOptionsSavePalette")->trigger();
    const std::string bytes = TestSupport::ReadFileBytes(path);
    // A palette is exactly 64 bytes, and saving also records the path as the window's palette
    // file.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\x00\x00\x00", 4)); // red in the low byte
    EXPECT_EQ(window->Request().PaletteFile, path);

    // Loading recolours the series and the rows, not the scroll box.
    multiplot_colours_struct other = DefaultMultiplotColours(true);
    other.background = WHITE;
    const std::string otherPath = folder_.File("other.pal");
    TestSupport::WriteFileBytes(otherPath, EncodePalette(other));
    script.File([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Load Palette");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        return TestSupport::DialogScript::Accepted({otherPath});
    });
    window->findChild<QAction*>("MainMenuOptionsLoadPalette")->trigger();
    // After loading, the window's colours encode to the file's bytes, and the check boxes and
    // panels follow them.
    EXPECT_EQ(EncodePalette(window->Colours()), EncodePalette(other));
    EXPECT_EQ(window->CheckBoxes()[0]->Colour(), other.series[0]);
    EXPECT_EQ(window->Request().PaletteFile, otherPath);
    EXPECT_EQ(Gui::FromQRgb(window->Panel(1)->Picture().pixel(5, 5)), WHITE);
    const QWidget* viewport = window->findChild<QScrollArea*>("PlotBox")->viewport();
    // The viewport keeps black, the window's default, though the loaded background is white.
    EXPECT_EQ(Gui::FromQColor(viewport->palette().color(QPalette::Window)), BLACK);

    // A file of another size is refused and changes nothing.
    for (std::size_t size : {10u, 63u, 65u}) {
        TestSupport::WriteFileBytes(path, std::string(size, '\x11'));
        script.File(path).Box(2);
        window->findChild<QAction*>("MainMenuOptionsLoadPalette")->trigger();
        ASSERT_EQ(script.BoxTexts().size(), size == 10u ? 1u : size == 63u ? 2u : 3u);
        EXPECT_NE(script.BoxTexts().back().find("64 bytes"), std::string::npos);
        EXPECT_EQ(EncodePalette(window->Colours()), EncodePalette(other)) << size;
        EXPECT_EQ(window->Request().PaletteFile, otherPath);
    }

    // A palette that cannot be written is reported and not taken as the window's.
    script.File(folder_.File("missing/x.pal")).Box(2);
    window->findChild<QAction*>("MainMenuOptionsSavePalette")->trigger();
    ASSERT_EQ(script.BoxTexts().size(), 4u);
    EXPECT_NE(script.BoxTexts().back().find("missing/x.pal"), std::string::npos);
    // The failed path is not recorded; the last loaded palette stays the window's.
    EXPECT_EQ(window->Request().PaletteFile, otherPath);
}

} // namespace
