// The trace attribute window: its button, and the read-out of the trace and sample under the mouse.
#include "tests/workbench/TraceToolsFixture.h"

#include "framework/utils/Numbertext.h"
#include "workbench/TraceInfoForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using TestSupport::TraceToolsTest;

class TraceAttributes : public TraceToolsTest {
protected:
    // Column 1 of the window's grid holds the values; column 0 holds the captions.
    QString Value(int row) { return Window().TraceInfo->Grid->Cell(1, row); }
    // Text of one status bar panel, chosen by its index.
    QString Panel(int panel) { return Window().StatusPanels[static_cast<std::size_t>(panel)]->text(); }
};

TEST_F(TraceAttributes, TheButtonShowsAndHidesTheWindowAndClosingReleasesIt)
{
    TMain& window = StartOnPlot(5);
    EXPECT_EQ(window.TraceInfo->windowTitle(), "Trace Attributes");
    EXPECT_FALSE(window.TraceInfo->isVisible());
    window.TraceInfoBtn->click();
    EXPECT_TRUE(window.TraceInfo->isVisible());
    window.TraceInfoBtn->click();
    EXPECT_FALSE(window.TraceInfo->isVisible());

    window.TraceInfoBtn->click();
    window.TraceInfo->close();
    // Closing the window itself unchecks the button, and a later click opens it again.
    EXPECT_FALSE(window.TraceInfoBtn->isChecked());
    EXPECT_FALSE(window.TraceInfo->isVisible());
    window.TraceInfoBtn->click();
    EXPECT_TRUE(window.TraceInfo->isVisible());
}

TEST_F(TraceAttributes, TheMouseOverATraceFillsTheWindowAndTheStatusBar)
{
    // The second annotation key is SourcePointKey, whose value appears in row 1 and in status
    // panel 1.
    TMain& window = StartOnPlot(12, [](trazel_parm_struct& p) { p.AnnotationNdx = {0, SourcePointKey, 0, 0, 0, 0}; });
    EXPECT_EQ(window.TraceInfo->Grid->Cell(0, 0), "Trace number");
    EXPECT_EQ(window.TraceInfo->Grid->Cell(0, 2), "Time");

    const plot_view_struct& view = window.PlotView();
    const int y = PlotY(view, 41.0);
    // Sample under the pixel row of time 41; the test needs one after the first, so the time
    // read-out is not trivially 0.
    const int sample = SampleAtPixel(view, y, 2.0).value_or(-1);
    ASSERT_GT(sample, 0);
    window.ImageMouseMove(PlotX(view, 10), y);
    // Trace index 10 under the mouse shows as trace number 11.
    EXPECT_EQ(Value(0), "11");
    EXPECT_EQ(Value(1), "1001");
    const QString time = QString::number(2 * sample);
    // The time shown is twice the sample index.
    EXPECT_EQ(Value(2), time);
    // The expected amplitude is the trace number plus the sample index over 1000, shown with four
    // decimals.
    EXPECT_EQ(Value(3), QString::fromStdString(Utils::FormatFloat("0.0000", 11 + sample / 1000.0)));
    EXPECT_EQ(Value(7), "0.0"); // no coordinates: offset 0
    EXPECT_EQ(Panel(0), "");
    // The panel names the key by definition SourcePointKey - 1, followed by the key's value.
    EXPECT_EQ(Panel(1).toStdString(), std::string(DefinitionName(window.Definitions()[SourcePointKey - 1])) + ": 1001");
    EXPECT_EQ(Panel(2), "Time: " + time);
    EXPECT_EQ(Panel(3), "Amp: " + Value(3));

    // Going to a trace makes it the cursor trace and reads it out at time 0.
    window.DisplayTrace->setText("3");
    // Applying a trace number moves the cursor to that trace, so the window is filled without any
    // mouse move.
    window.DisplayApplyBtn->click();
    EXPECT_EQ(Value(0), "3");
    EXPECT_EQ(Value(2), "0");
    // At time 0 the amplitude of trace 3 is 3 + 0 / 1000.
    EXPECT_EQ(Value(3), "3.0000");
}

} // namespace
