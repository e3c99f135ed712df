/*
 * These tests check the window placement helpers. First, clamping and on-screen tests run on given
 * rectangles with no screen involved; then capture and restore run on real widgets and the primary
 * screen. Restore is expected to apply the same clamping as ClampPlacement, including the limit of
 * 20 pixels above the bottom, and to ignore placements smaller than 10 pixels.
 */
#include "framework/gui/Winparms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The arguments run top, left, height, width, in the struct's field order rather than as x, y.
win_parms_struct Placement(int top, int left, int height, int width)
{
    win_parms_struct p;
    p.top = top;
    p.left = left;
    p.height = height;
    p.width = width;
    return p;
}

TEST(Winparms, ClampingKeepsTheWindowWithinReach)
{
    const QRect workArea(0, 0, 1920, 1040);
    struct Case {
        win_parms_struct stored;
        int desktopWidth;
        int top, left, height, width;
    };
    // Top 2000 becomes 1040 - 20 = 1020. Left 2500 stays, since the desktop is 3840 wide even
    // though the work area is 1920. Left 5000 becomes 3840 - 20 = 3820. A 3000 by 3000 window
    // shrinks to the work area's 1040 by 1920 while keeping its position.
    const Case cases[] = {
        {Placement(-50, -50, 400, 600), 1920, 0, 0, 400, 600},
        {Placement(2000, 100, 400, 600), 1920, 1020, 100, 400, 600},   // 20 pixels above the bottom
        {Placement(100, 2500, 400, 600), 3840, 100, 2500, 400, 600},   // on the right-hand monitor
        {Placement(100, 5000, 400, 600), 3840, 100, 3820, 400, 600},   // beyond every monitor
        {Placement(10, 10, 3000, 3000), 3840, 10, 10, 1040, 1920},
    };
    for (const Case& c : cases) {
        const win_parms_struct p = Gui::ClampPlacement(c.stored, workArea, c.desktopWidth);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.width, c.width);
    }
}

TEST(Winparms, OnAMonitorWhenAnyScreenShowsPartOfIt)
{
    const QList<QRect> twoScreens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    // The first rectangle overlaps the second screen at x 1920 to 3840. The second starts past
    // 3840. The third spans y -500 to -100, entirely above both screens.
    EXPECT_TRUE(Gui::IsOnAnyScreen(QRect(2500, 100, 600, 400), twoScreens));
    EXPECT_FALSE(Gui::IsOnAnyScreen(QRect(4000, 100, 600, 400), twoScreens));
    EXPECT_FALSE(Gui::IsOnAnyScreen(QRect(100, -500, 600, 400), twoScreens));
}

TEST(Winparms, CaptureAndRestoreRoundTrip)
{
    QWidget form;
    form.move(30, 40);
    form.resize(300, 200);
    form.show();
    const win_parms_struct captured = CaptureWinParms(&form);
    EXPECT_EQ(captured.top, 40);
    EXPECT_EQ(captured.left, 30);
    EXPECT_EQ(captured.height, 200);
    EXPECT_EQ(captured.width, 300);
    // An ordinary shown window is expected to be captured with state 0 and as visible.
    EXPECT_EQ(captured.state, 0);
    EXPECT_TRUE(captured.visible);

    QWidget other;
    RestoreWinParms(&other, captured);
    EXPECT_EQ(other.pos(), QPoint(30, 40));
    EXPECT_EQ(other.size(), QSize(300, 200));

    // A null widget gives a zeroed placement that is nevertheless marked visible.
    const win_parms_struct none = CaptureWinParms(nullptr);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.visible);
}

TEST(Winparms, RestoreIgnoresPlacementsUnderTenPixels)
{
    QWidget form;
    form.move(5, 6);
    form.resize(100, 100);
    // A height of 9 leaves both position and size unchanged, while 10 by 10 is applied. The
    // cut-off lies between 9 and 10.
    RestoreWinParms(&form, Placement(50, 50, 9, 200));
    EXPECT_EQ(form.pos(), QPoint(5, 6));
    EXPECT_EQ(form.size(), QSize(100, 100));
    RestoreWinParms(&form, Placement(50, 50, 10, 10));
    EXPECT_EQ(form.pos(), QPoint(50, 50));
    EXPECT_EQ(form.size(), QSize(10, 10));
}

TEST(Winparms, RestoreClampsToTheScreen)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget form;
    RestoreWinParms(&form, Placement(-50, -50, 100, 100));
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    RestoreWinParms(&form, Placement(workArea.height() + 500, 0, 100, 100));
    // A top 500 pixels below the work area is pulled back to 20 pixels above its bottom.
    EXPECT_EQ(form.y(), workArea.height() - 20);
}

TEST(Winparms, ScreenTestUsesThePrimaryScreen)
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_TRUE(IsWindowRectOnScreen(Placement(0, 0, 11, 11), true));
    // A window whose top sits at the primary screen's full height lies just below it and is not on
    // screen.
    EXPECT_FALSE(IsWindowRectOnScreen(Placement(size.height(), 0, 11, 11), false));
}

} // namespace
