/*
 * Tests the multiplot window from set-up to destruction. The window is built from a request, and
 * its drawing is checked pixel by pixel in grabbed window images and panel pictures. Further tests
 * check that settings are stored on close, that resizes are coalesced into one rebuild, that
 * palette files are read or created, and that the open counter and handed-over arrays are dealt
 * with. ColumnHas and ImageHas search an image for an exact colour after converting each pixel
 * with Gui::FromQRgb. The fixture's Shown creates the window with new, initialises it, shows it
 * and lets events settle; each test deletes the window, or lets closing or its owner free it.
 */
#include "multiplot/Multiplot.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Winparms.h"
#include "multiplot/Multiplotparms.h"
#include "multiplot/Multiplotseries.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using TestSupport::MultiplotFixture;

// Colours are in the form Gui::FromQRgb returns, with red in the low byte. RED is 0x0000FF, TEAL
// (green and blue at 128) is 0x808000, and 0xFF0000 is blue.
constexpr std::uint32_t TEAL = 0x808000;
constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t LIME = 0x00FF00;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t GRAY = 0x808080;

// Whether a pixel of the colour lies in column x between rows top and bottom.
bool ColumnHas(const QImage& image, int x, int top, int bottom, std::uint32_t colour)
{
    // Only the rows are clamped to the image; x must already lie within its width.
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        if (Gui::FromQRgb(image.pixel(x, y)) == colour)
            return true;
    }
    return false;
}

bool ImageHas(const QImage& image, std::uint32_t colour)
{
    for (int x = 0; x < image.width(); ++x) {
        if (ColumnHas(image, x, 0, image.height(), colour))
            return true;
    }
    return false;
}

QString Text(const TMultiplot& window, const char* label)
{
    // Assumes a QLabel with this object name exists; findChild returns null otherwise.
    return window.findChild<QLabel*>(label)->text();
}

class MultiplotWindow : public testing::Test {
protected:
    // A window set up from the request and shown, with its first rows drawn.
    TMultiplot* Shown(const multiplot_parms_struct& request, QWidget* owner = nullptr)
    {
        // Created with new and no parent unless an owner is given. The caller deletes it, or
        // closing or the owner's deletion frees it.
        auto* window = new TMultiplot(owner);
        window->Initialise(request);
        window->show();
        Settle();
        return window;
    }

    // Lets pending events and the deferred rebuild after a resize run.
    static void Settle() { QTest::qWait(100); }
    // Waits until the window has rebuilt its rows count times in all.
    static bool Rebuilt(const TMultiplot& window, std::int32_t count)
    {
        // Waits up to five seconds for the count to be reached, then requires it to be exact, so
        // an extra rebuild also fails.
        return QTest::qWaitFor([&] { return window.RebuildCount() >= count; }, 5000) && window.RebuildCount() == count;
    }

    TestSupport::TempDir folder_;
    std::string settings_ = folder_.File("multiplt.prm");
    // Starts at 1 so that a window counting down exactly once on destruction leaves it at 0.
    std::int32_t counter_ = 1;
};

TEST_F(MultiplotWindow, APickComparisonShowsThreeRowsWithTheirSeries)
{
    MultiplotFixture fixture({200, 200, 200}, 1);
    TMultiplot* window = Shown(TestSupport::PickComparisonRequest(fixture, settings_, &counter_));
    EXPECT_EQ(window->windowTitle(), "First Break Picks: line7");
    EXPECT_FALSE(window->SetUpInProgress());
    ASSERT_EQ(window->PlotsPerScreenShown(), 3);
    EXPECT_EQ(Text(*window, "PlotLabel"), "Computed Pick");
    EXPECT_EQ(Text(*window, "SeriesType"), "Pick Time (ms)");
    EXPECT_EQ(Text(*window, "InfoNumObs"), "200");
    EXPECT_FALSE(Text(*window, "Mean").isEmpty());
    EXPECT_FALSE(window->findChild<QGroupBox*>("SeriesBox")->isVisible());
    // Without the series box the scale box stays at the right of the bottom bar.
    const QGroupBox* scaleBox = window->findChild<QGroupBox*>("ScaleBox");
    // With the series box hidden, the scale box ends three pixels from the right of its parent.
    EXPECT_EQ(scaleBox->geometry().right(), scaleBox->parentWidget()->width() - 3);

    // The window's own image: along each row, the series is drawn in its colour.
    const QImage shot = window->grab().toImage();
    for (std::int32_t p = 0; p < 3; ++p) {
        SinglePlot* panel = window->Panel(p);
        ASSERT_NE(panel, nullptr);
        const QPoint origin = panel->mapTo(window, QPoint(0, 0));
        const plot_transform_struct& t = panel->Transform();
        int columns = 0;
        // Samples every tenth column, two pixels inside the plot's margins. More than 20 samples
        // must be taken, so the panel has a real width.
        for (int x = t.MarginLeft + 2; x < panel->width() - t.MarginRight - 2; x += 10, ++columns) {
            // Panel coordinates are moved into the window image with the panel's origin, and only
            // rows between the top and bottom margins are searched.
            EXPECT_TRUE(ColumnHas(shot, origin.x() + x, origin.y() + t.MarginTop, origin.y() + panel->height() - t.MarginBottom, TEAL))
                << "plot " << p << " column " << x;
        }
        EXPECT_GT(columns, 20);
    }
    delete window;
    // Deleting the window counted the open counter down from 1 to 0.
    EXPECT_EQ(counter_, 0);
}

TEST_F(MultiplotWindow, DestructionStoresTheSettingsAndCountsDownOnce)
{
    MultiplotFixture fixture({50, 50, 50}, 1);
    // A copy of the second plot's first series, to check afterwards that the window did not change
    // the caller's data.
    const std::vector<double> before = fixture.values[1][0];
    TMultiplot* window = Shown(TestSupport::PickComparisonRequest(fixture, settings_, &counter_));
    window->move(40, 60);
    window->resize(700, 450);
    Settle();
    const work_area_struct area = PrimaryWorkArea();
    // The stored width is the window's width, limited to the width of the primary work area.
    const int width = std::min(window->width(), area.right - area.left);
    // A QPointer becomes null when its object is deleted, which shows that close freed the window.
    QPointer<TMultiplot> guard(window);
    window->close(); // closing frees the window
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(counter_, 0);
    EXPECT_EQ(fixture.values[1][0], before); // the caller's arrays stay the caller's

    multiplot_parms_struct stored;
    stored.SettingsPath = settings_;
    MultiplotParmsFile().Load(stored);
    EXPECT_EQ(stored.NumVizPlots, 3);
    EXPECT_EQ(stored.Window.left, 40);
    EXPECT_EQ(stored.Window.top, 60);
    EXPECT_EQ(stored.Window.width, width);
    EXPECT_EQ(stored.Window.height, 450);
    // The plot list opens with the window by default and was open when the window went.
    EXPECT_TRUE(stored.ListShowing);
    EXPECT_GT(stored.PlotListWindow.width, 0);
}

TEST_F(MultiplotWindow, ARequestThatCannotBeShownIsRefusedAndStillCounted)
{
    // Six visible plots are stored, but a request with no plot names is refused with
    // std::invalid_argument. Even so, deleting the refused window still counts down, and the
    // settings file is left byte for byte as it was.
    TestSupport::WriteFileBytes(settings_, "[MULTIPLOT]\r\nNumVizPlots=6\r\n");
    MultiplotFixture fixture({10}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.OpenCounter = &counter_;
    request.PlotNames.clear();
    auto* window = new TMultiplot(nullptr);
    EXPECT_THROW(window->Initialise(request), std::invalid_argument);
    delete window;
    EXPECT_EQ(counter_, 0);
    EXPECT_EQ(TestSupport::ReadFileBytes(settings_), "[MULTIPLOT]\r\nNumVizPlots=6\r\n");

    // Handed-over arrays of a refused request stay with the caller, who frees them.
    multiplot_parms_struct handed = TestSupport::HandedOverRequest(2, settings_);
    // Twelve series make the handed-over request invalid. NumSeries is set back to 1 before the
    // caller frees the arrays itself.
    handed.NumSeries = 12;
    window = new TMultiplot(nullptr);
    EXPECT_THROW(window->Initialise(handed), std::invalid_argument);
    delete window;
    handed.NumSeries = 1;
    FreeHandedOverArrays(handed);
}

TEST_F(MultiplotWindow, HandedOverArraysGoWithTheWindow)
{
    // The leak checker fails the run when anything handed over is left.
    TMultiplot* window = Shown(TestSupport::HandedOverRequest(4, settings_));
    EXPECT_EQ(window->PlotCount(), 4);
    delete window;
}

TEST_F(MultiplotWindow, MissingInputsAreBuiltForTheWindow)
{
    // Three plots of 120, 0 and 30 points with two series each, and a request that leaves shared
    // inputs unset.
    MultiplotFixture fixture({120, 0, 30}, 2);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.SharedXAxis = false;
    auto* window = new TMultiplot(nullptr);
    window->Initialise(request);
    // The window turns on a shared x axis and builds one shot list as long as the longest plot
    // (120). It also builds x values 0 to 119, a status of 3 for every point, zero offsets, and a
    // line length of 120 even for the 30-point plot.
    EXPECT_TRUE(window->SharedXAxis());
    ASSERT_EQ(window->ShotLists().size(), 1u);
    EXPECT_EQ(window->ShotLists()[0].size(), 120u);
    EXPECT_EQ(window->XSpan(), 120.0);
    EXPECT_EQ(window->XValues(0)[119], 119.0);
    EXPECT_EQ(window->PointStatus(2)[29], 3);
    EXPECT_EQ(window->XOffset(1), 0.0);
    EXPECT_EQ(window->MaxLinePoints(2), 120);
    delete window;
}

TEST_F(MultiplotWindow, PlotsWithoutPointsSaySo)
{
    MultiplotFixture fixture({0, 0, 0}, 1);
    TMultiplot* window = Shown(TestSupport::PickComparisonRequest(fixture, settings_, &counter_));
    EXPECT_EQ(Text(*window, "InfoNumObs"), "0");
    for (std::int32_t p = 0; p < 3; ++p)
        EXPECT_TRUE(ImageHas(window->Panel(p)->Picture(), RED)) << p;
    delete window;

    // Bars need two points: with one the panel says so instead of dividing by nothing.
    MultiplotFixture one({1, 2}, 1);
    multiplot_parms_struct bars = one.Request(settings_);
    // Style 2 on plot 1 draws bars. The one-point plot 0 still shows red, while the two-point plot
    // 1 shows lime.
    std::int32_t styles[] = {1, 2};
    bars.PlotStyle = styles;
    window = Shown(bars);
    EXPECT_TRUE(ImageHas(window->Panel(0)->Picture(), RED));
    EXPECT_TRUE(ImageHas(window->Panel(1)->Picture(), LIME)); // two flag bars
    delete window;
}

TEST_F(MultiplotWindow, OneShotSummaryStillLabelsTheAxis)
{
    MultiplotFixture fixture({3}, 1);
    multiplot_parms_struct request = TestSupport::PickComparisonRequest(fixture, settings_, &counter_);
    // One plot with a single shot must still draw its series in teal.
    request.PlotNames.resize(1);
    request.Shots[0].resize(1);
    TMultiplot* window = Shown(request);
    EXPECT_TRUE(ImageHas(window->Panel(0)->Picture(), TEAL));
    delete window;
}

TEST_F(MultiplotWindow, RejectedPointsBreakTheLine)
{
    MultiplotFixture fixture({5}, 1);
    // The third point's status is 1 instead of 3.
    fixture.status[0] = {3, 3, 1, 3, 3};
    multiplot_parms_struct request = fixture.RequestWithArrays(settings_);
    request.XSpan = 15.0;
    TMultiplot* window = Shown(request);
    SinglePlot* panel = window->Panel(0);
    const QImage& picture = panel->Picture();
    const int top = panel->Transform().MarginTop;
    const int bottom = panel->height() - panel->Transform().MarginBottom;
    const auto column = [&](double x) { return panel->WorldToPixel(x, 0.0).x; };
    // Teal appears between the columns of x 10 and 11 and of 13 and 14. No column between x 11 and
    // 13 has any, so the line does not join across that gap.
    EXPECT_TRUE(ColumnHas(picture, (column(10) + column(11)) / 2, top, bottom, TEAL));
    EXPECT_TRUE(ColumnHas(picture, (column(13) + column(14)) / 2, top, bottom, TEAL));
    for (int x = column(11) + 2; x < column(13) - 1; ++x)
        EXPECT_FALSE(ColumnHas(picture, x, top, bottom, TEAL)) << x;
    delete window;
}

TEST_F(MultiplotWindow, SetUpChoosesScaleItemsAndTheNominalButton)
{
    MultiplotFixture fixture({20, 20}, 1);
    double nominal[] = {100.0, 200.0};
    struct Case {
        bool nominal, specs;
        int items;
        bool enabled, down;
        QString hint;
    };
    // The cases are: a nominal and specs give five scale items and an enabled, raised "Plot
    // Nominal" button; specs alone give four items and an enabled, pressed "Plot Spec" button;
    // neither gives four items and a disabled button. Item 3 and the "Fit" default are the same in
    // every case.
    for (const Case& c : {Case{true, true, 5, true, false, "Plot Nominal"}, Case{false, true, 4, true, true, "Plot Spec"},
                          Case{false, false, 4, false, false, "Plot Nominal"}}) {
        multiplot_parms_struct request = fixture.Request(settings_);
        if (c.nominal)
            request.Nominal = nominal;
        if (c.specs)
            request.Specs = {{{110.0, 90.0}}};
        auto* window = new TMultiplot(nullptr);
        window->Initialise(request);
        const auto* scale = window->findChild<QComboBox*>("ScaleBy");
        EXPECT_EQ(scale->count(), c.items);
        EXPECT_EQ(scale->currentText(), "Fit");
        EXPECT_EQ(scale->itemText(3), QString::fromUtf8("Mean \u00B1 value"));
        const auto* button = window->findChild<QToolButton*>("NominalBtn");
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(button->isChecked(), c.down);
        EXPECT_EQ(button->toolTip(), c.hint);
        delete window;
    }
}

TEST_F(MultiplotWindow, SetUpGivesPlotsBoxesAndMenusTheirStartingState)
{
    // Stored settings ask for 25 visible plots and a polynomial order of 7. The window shows 10
    // and stores 10 back, while the order of 7 reaches the PolyDeltaBtn text.
    TestSupport::WriteFileBytes(settings_, "[MULTIPLOT]\r\nDPolyOrder=7\r\nNumVizPlots=25\r\n");
    MultiplotFixture fixture(std::vector<std::int32_t>(40, 10), 3);
    multiplot_parms_struct request = fixture.Request(settings_);
    // Leading and trailing spaces, tabs and line ends are trimmed from plot names.
    request.PlotNames[2] = " \t Plot 3 x\r\n";
    // SixDecimalPlot 2 turns on six decimals for plot index 2 only, and the markers list reaches
    // only plot 0.
    request.SixDecimalPlot = 2;
    request.Markers = {{PlotMarker{3.0, "m", 0}}};
    auto* window = new TMultiplot(nullptr);
    window->Initialise(request);
    EXPECT_TRUE(window->SetUpInProgress());
    EXPECT_EQ(window->PlotsPerScreenShown(), 10);
    EXPECT_EQ(window->Data().PlotNames[2], "Plot 3 x");
    EXPECT_TRUE(window->Data().Plots[2].SixDecimals);
    EXPECT_FALSE(window->Data().Plots[1].SixDecimals);
    EXPECT_EQ(window->Data().Plots[0].Markers.size(), 1u);
    EXPECT_TRUE(window->Data().Plots[1].Markers.empty());
    const single_plot_parms_struct& plot = window->Data().Plots[5];
    // Without an attribute file the plots take the store's defaults.
    EXPECT_EQ(plot.Attributes.ScaleMode, 3);
    EXPECT_EQ(plot.Attributes.Min, 0.0f);
    EXPECT_EQ(plot.Attributes.Max, 1000.0f);
    EXPECT_EQ(plot.Attributes.MeanRange, 10.0f);
    EXPECT_EQ(plot.Attributes.NominalRange, 10.0f);
    EXPECT_EQ(plot.Attributes.SelectedSeries, (std::vector<std::int32_t>{0}));
    // One history entry per series (three), and with more than one series the series box is
    // visible.
    EXPECT_EQ(plot.SeriesHistory.size(), 3u);
    EXPECT_EQ(window->findChild<QToolButton*>("PolyDeltaBtn")->text(), "7");
    EXPECT_TRUE(window->findChild<QGroupBox*>("SeriesBox")->isVisibleTo(window));

    // No box is checked before the window shows; box 0 alone is selected.
    ASSERT_EQ(window->CheckBoxes().size(), 3u);
    for (const MultiplotSeriesCheckBox* box : window->CheckBoxes())
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(window->CheckBoxes()[0]->selected);
    EXPECT_FALSE(window->CheckBoxes()[1]->selected);
    EXPECT_EQ(window->CheckBoxes()[1]->Colour(), 0x00FFFFu);

    // Nine colour menu items. Item 3, "Background", carries 3 as its data.
    ASSERT_EQ(window->ColourMenuItems().size(), 9u);
    EXPECT_EQ(window->ColourMenuItems()[1]->text(), "Series 2");
    EXPECT_EQ(window->ColourMenuItems()[3]->text(), "Background");
    EXPECT_EQ(window->ColourMenuItems()[3]->data().toInt(), 3);
    EXPECT_EQ(window->ColourMenuItems()[8]->text(), "Edit");

    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->CheckBoxes()[0]->isChecked());
    EXPECT_FALSE(window->CheckBoxes()[1]->isChecked());
    EXPECT_FALSE(window->findChild<QAction*>("PlotZoomOut1")->isEnabled());
    delete window;

    multiplot_parms_struct stored;
    stored.SettingsPath = settings_;
    MultiplotParmsFile().Load(stored);
    EXPECT_EQ(stored.NumVizPlots, 10);
    EXPECT_EQ(stored.DPolyOrder, 7);
}

TEST_F(MultiplotWindow, SeriesBoxesSpreadOverTheirBox)
{
    // Boxes step by 192 pixels from 6. Each swatch sits 4 pixels left of its box and each caption
    // 19 pixels right of it.
    const series_box_layout_struct expected[] = {{6, 2, 25}, {198, 194, 217}, {390, 386, 409}};
    for (int k = 0; k < 3; ++k) {
        const series_box_layout_struct layout = SeriesBoxLayout(k, 3, 670);
        EXPECT_EQ(layout.box, expected[k].box);
        EXPECT_EQ(layout.swatch, expected[k].swatch);
        EXPECT_EQ(layout.caption, expected[k].caption);
    }
}

TEST_F(MultiplotWindow, PaletteFileIsReadOrCreated)
{
    // The palette file is one of the stored settings.
    const auto withPalette = [&](const std::string& palette) {
        TestSupport::WriteFileBytes(settings_, "[MULTIPLOT]\r\nPaletteFile=" + palette + "\r\n");
    };
    MultiplotFixture fixture({20}, 1);
    const multiplot_parms_struct request = fixture.Request(settings_);
    const std::string palette = folder_.File("colours.pal");
    withPalette(palette);
    auto* window = new TMultiplot(nullptr);
    window->Initialise(request);
    // A palette file that does not exist is written with the default colours.
    EXPECT_EQ(TestSupport::ReadFileBytes(palette), EncodePalette(DefaultMultiplotColours(false)));
    delete window;

    multiplot_colours_struct white = DefaultMultiplotColours(false);
    white.background = WHITE;
    white.series[0] = 0x123456;
    TestSupport::WriteFileBytes(palette, EncodePalette(white));
    withPalette(palette);
    window = Shown(request);
    EXPECT_EQ(window->Colours().background, WHITE);
    EXPECT_EQ(window->CheckBoxes()[0]->Colour(), 0x123456u);
    // On a white background the current row's frame is black outside and gray inside.
    EXPECT_EQ(Gui::FromQRgb(window->Panel(0)->Picture().pixel(0, 0)), BLACK);
    EXPECT_EQ(Gui::FromQRgb(window->Panel(0)->Picture().pixel(1, 1)), GRAY);
    delete window;

    TestSupport::DialogScript script;
    // A palette in a folder that does not exist produces one message box naming its path. The
    // window still keeps that path in its request.
    script.Box(1);
    withPalette(folder_.File("missing/colours.pal"));
    window = new TMultiplot(nullptr);
    window->Initialise(request);
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_NE(script.BoxTexts()[0].find("missing/colours.pal"), std::string::npos);
    EXPECT_EQ(window->Request().PaletteFile, folder_.File("missing/colours.pal"));
    delete window;
}

TEST_F(MultiplotWindow, TheCurrentRowIsFramed)
{
    MultiplotFixture fixture({20, 20, 20}, 1);
    TMultiplot* window = Shown(fixture.Request(settings_));
    const QImage& current = window->Panel(0)->Picture();
    // The current row has a white outer pixel at both corners and gray just inside; the other rows
    // are black outside.
    EXPECT_EQ(Gui::FromQRgb(current.pixel(0, 0)), WHITE);
    EXPECT_EQ(Gui::FromQRgb(current.pixel(1, 1)), GRAY);
    EXPECT_EQ(Gui::FromQRgb(current.pixel(current.width() - 1, current.height() - 1)), WHITE);
    EXPECT_EQ(Gui::FromQRgb(window->Panel(1)->Picture().pixel(0, 0)), BLACK);

    // A release on another row makes it current.
    QTest::mouseClick(window->Panel(2), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(window->CurrentPlot(), 2);
    EXPECT_EQ(Gui::FromQRgb(window->Panel(2)->Picture().pixel(0, 0)), WHITE);
    EXPECT_EQ(Gui::FromQRgb(window->Panel(0)->Picture().pixel(0, 0)), BLACK);
    delete window;
}

TEST_F(MultiplotWindow, TheCursorIsDrawnInXorAndNotInTheMargins)
{
    MultiplotFixture fixture({20}, 1);
    TMultiplot* window = Shown(fixture.Request(settings_));
    SinglePlot* panel = window->Panel(0);
    // copy() takes a deep copy, since Picture() returns a reference to the picture that DrawCursor
    // changes.
    const QImage before = panel->Picture().copy();
    panel->DrawCursor(100, 60);
    EXPECT_NE(panel->Picture(), before);
    // Drawing the same cursor twice restores the picture, as XOR drawing does. Positions inside a
    // margin change nothing.
    panel->DrawCursor(100, 60);
    EXPECT_EQ(panel->Picture(), before);
    panel->DrawCursor(5, 60); // inside the left margin
    panel->DrawCursor(100, 2); // inside the top margin
    EXPECT_EQ(panel->Picture(), before);
    delete window;
}

TEST_F(MultiplotWindow, OverlaysAreDrawnInShadesFromRedToLime)
{
    MultiplotFixture fixture({30, 30, 30}, 1);
    TMultiplot* window = Shown(fixture.Request(settings_));
    // The overlay list {1, 2} on plot 0 draws three lines in shades at 0, 0.5 and 1 from red to
    // lime. Its own teal disappears, while plot 1 keeps teal.
    window->Data().Overlays[0] = {1, 2};
    window->RebuildPlots();
    const QImage& picture = window->Panel(0)->Picture();
    EXPECT_TRUE(ImageHas(picture, RED));
    EXPECT_TRUE(ImageHas(picture, LIME));
    EXPECT_TRUE(ImageHas(picture, BlendColours(RED, LIME, 0.5f)));
    EXPECT_FALSE(ImageHas(picture, TEAL));
    EXPECT_TRUE(ImageHas(window->Panel(1)->Picture(), TEAL));
    delete window;
}

TEST_F(MultiplotWindow, SpecificationLinesShadeFromRedToBlue)
{
    MultiplotFixture fixture({30}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.Specs = {{{102.0, 101.0}, {104.0, 103.5}, {105.0, 105.5}}};
    TMultiplot* window = Shown(request);
    SinglePlot* panel = window->Panel(0);
    const int x = panel->width() / 2;
    // Three spec lines take shades at 0, 1/3 and 2/3 from red towards blue (0xFF0000). Each is
    // sampled at mid-width on the row of its first limit.
    const std::uint32_t expected[] = {RED, BlendColours(RED, 0xFF0000, 1.0f / 3.0f), BlendColours(RED, 0xFF0000, 2.0f / 3.0f)};
    for (int i = 0; i < 3; ++i) {
        const int y = panel->WorldToPixel(0.0, request.Specs[0][static_cast<std::size_t>(i)].Limit1).y;
        EXPECT_EQ(Gui::FromQRgb(panel->Picture().pixel(x, y)), expected[i]) << i;
    }
    delete window;
}

// The y labels are drawn whole, minus signs included: the strip beside the rows widens to the
// widest label of the visible rows, and is never narrower than 65 pixels.
TEST_F(MultiplotWindow, TheLabelStripHoldsTheWidestLabel)
{
    struct Case {
        double low, high;
        const char* widest; // the widest label of the row
    };
    // Each case alternates a row's values between low and high, so its labels run across that
    // range.
    for (const Case& c : {Case{-1500.0, 5.0, "-1500.000"}, Case{-0.01, 0.0005, "-0.010000"}, Case{100.0, 106.0, "106.0"}}) {
        MultiplotFixture fixture({40, 40}, 1);
        for (std::vector<std::vector<double>>& plot : fixture.values) {
            for (std::size_t i = 0; i < plot[0].size(); ++i)
                plot[0][i] = i % 2 ? c.high : c.low;
        }
        std::unique_ptr<TMultiplot> window(Shown(fixture.Request(settings_)));
        const QWidget* strip = window->findChild<QWidget*>("OrdinatePanel");
        SinglePlot* panel = window->Panel(0);
        ASSERT_NE(panel, nullptr) << c.widest;
        const Gui::Canvas& axis = panel->AxisStrip()->PictureCanvas();
        // The strip is four pixels wider than the widest label, with 65 pixels as its floor.
        const int needed = axis.TextWidth(c.widest) + 4;
        EXPECT_EQ(strip->width(), std::max(needed, 65)) << c.widest;
        EXPECT_EQ(window->ImageWidth(), window->findChild<QWidget*>("PlotBox")->width() - 5) << c.widest;
        EXPECT_EQ(panel->width(), window->ImageWidth()) << c.widest;
        // The widest label begins where its right-aligned text begins, inside the strip, with the
        // strip's background to its left; a minus sign is drawn there.
        const int start = strip->width() - 2 - axis.TextWidth(c.widest);
        for (std::int32_t p = 0; p < 2; ++p) {
            const QImage& labels = window->Panel(p)->AxisStrip()->Picture();
            EXPECT_EQ(labels.width(), strip->width());
            int left = 0;
            while (left < labels.width() && !ColumnHas(labels, left, 0, labels.height(), BLACK))
                ++left;
            // Column 0 stays background. For negative labels, the first black column must fall
            // within the width of the minus sign.
            EXPECT_GE(left, std::max(start, 1)) << c.widest;
            if (c.widest[0] == '-')
                EXPECT_LT(left, start + axis.TextWidth("-")) << c.widest;
            else
                EXPECT_LT(left, labels.width()) << c.widest;
        }
    }
}

// Without stored settings the window, frame and all, lies in the work area: from 150 pixels down
// to the area's bottom and across its width, the scale box inside it.
TEST_F(MultiplotWindow, TheDefaultPlacementKeepsTheWholeWindowInTheWorkArea)
{
    QWidget mainForm; // its frame stands for the Multiplot's before that is shown
    mainForm.show();
    Gui::SetMainForm(&mainForm);
    // A 1600 by 1000 work area, so the frame must span x 0 to 1599 and reach down to y 999.
    const QRect area(0, 0, 1600, 1000);
    Gui::SetWorkArea(area);
    MultiplotFixture fixture({20, 20}, 1);
    std::unique_ptr<TMultiplot> window(Shown(fixture.Request(settings_)));
    // The work area and main form are cleared right after the window is built, so they do not
    // carry over to other tests.
    Gui::SetWorkArea(QRect());
    Gui::SetMainForm(nullptr);

    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.top(), 150);
    EXPECT_EQ(frame.bottom(), area.bottom());
    EXPECT_EQ(frame.left(), area.left());
    EXPECT_EQ(frame.right(), area.right());
    const QWidget* scaleBox = window->findChild<QWidget*>("ScaleBox");
    EXPECT_TRUE(area.contains(QRect(scaleBox->mapToGlobal(QPoint(0, 0)), scaleBox->size())));
}

TEST_F(MultiplotWindow, ResizesRebuildOnceAndARestoreDoesNot)
{
    MultiplotFixture fixture({20, 20}, 1);
    TMultiplot* window = Shown(fixture.Request(settings_));
    EXPECT_EQ(window->RebuildCount(), 0);
    // Three quick resizes produce exactly one deferred rebuild, and the stored width follows the
    // last of them (840).
    window->resize(800, 600);
    window->resize(820, 610);
    window->resize(840, 620);
    EXPECT_TRUE(Rebuilt(*window, 1));
    Settle();
    EXPECT_EQ(window->RebuildCount(), 1);
    EXPECT_EQ(window->ImageWidth(), window->findChild<QWidget*>("PlotBox")->width() - 5);
    EXPECT_EQ(window->Request().Window.width, 840);

    // Minimising and restoring triggers no rebuild; the next real resize rebuilds again.
    window->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    Settle();
    EXPECT_EQ(window->RebuildCount(), 1);
    window->resize(700, 500); // the restore was skipped once only
    EXPECT_TRUE(Rebuilt(*window, 2));
    ASSERT_NE(window->Panel(0), nullptr);
    EXPECT_EQ(window->Panel(0)->width(), window->ImageWidth());
    delete window;
}

TEST_F(MultiplotWindow, ClosingTheOwnerClosesItsPlotWindows)
{
    MultiplotFixture fixture({20}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.OpenCounter = &counter_;
    auto* owner = new QWidget;
    owner->show();
    // With an owner the plot window is still a top-level window. Deleting the owner deletes it
    // too, which counts down the open counter.
    TMultiplot* window = Shown(request, owner);
    EXPECT_TRUE(window->isWindow());
    delete owner;
    EXPECT_EQ(counter_, 0);
}

} // namespace
