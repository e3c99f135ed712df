/*
 * Tests the GUI graphics helpers: colour conversion between the 0x00BBGGRR integer form and
 * QColor, saving a QImage as BMP without touching the file on failure, colour blending and
 * contrast, and placing forms near another form, the main form or the screen's work area.
 */
#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Fileutils.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Graphicsutils, ColourConversionKeepsRedInTheLowByte)
{
    // Red sits in the low byte and blue in the third, the reverse of QColor's RGB order, and the
    // highest byte is dropped.
    EXPECT_EQ(Gui::ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(Gui::ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(Gui::ToQColor(0xFF00FFFF), QColor(255, 255, 0)); // the top byte is ignored
    EXPECT_EQ(Gui::FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(Gui::FromQRgb(qRgb(255, 0, 0)), 0x0000FFu);
}

TEST(Graphicsutils, APictureThatCannotBeEncodedIsNotSaved)
{
    TestSupport::TempDir folder;
    const std::string path = folder.File("plot.bmp");
    std::string error;
    // An empty image cannot be encoded. The call fails, creates no file, and reports the usual
    // file error text with the encoder's reason added after it.
    EXPECT_FALSE(Gui::SaveBitmapFile(QImage(), path, error));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The file-error text, with the encoder's reason.
    const std::string noReason = FileErrorText(path, "");
    EXPECT_THAT(error, testing::StartsWith(noReason));
    EXPECT_GT(error.size(), noReason.size()) << error;

    // A file chosen to be overwritten keeps its content.
    TestSupport::WriteFileBytes(path, "BM old");
    // Encoding fails before the target is opened for writing, so an existing file keeps its old
    // bytes.
    EXPECT_FALSE(Gui::SaveBitmapFile(QImage(), path, error));
    EXPECT_EQ(TestSupport::ReadFileBytes(path), "BM old");

    EXPECT_TRUE(Gui::SaveBitmapFile(QImage(3, 2, QImage::Format_RGB32), path, error)) << error;
    EXPECT_EQ(QImage(QString::fromStdString(path), "BMP").size(), QSize(3, 2));
}

// t is the weight of b: t of 0.25 from red to blue gives 0x40 blue and 0xBF red, rounding halves
// up. A t below zero yields a unchanged, and a pure black result comes out as 0x000001 instead.
TEST(Graphicsutils, BlendColours)
{
    struct Case {
        std::uint32_t a, b;
        float t;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0.5f, 0x808080}, {0x000000, 0xFFFFFF, 0.0f, 0x000001},
        {0x102030, 0x000000, 1.0f, 0x000001}, {0x102030, 0x405060, -1.0f, 0x102030},
        {0x0000FF, 0xFF0000, 0.25f, 0x4000BF}, {0x0000FF, 0x000000, 0.5f, 0x000080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColours(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b << " " << c.t;
}

// 0x7FFFFF is the lightest input that still gets black; one step darker gets white. A negative
// system colour always gets white.
TEST(Graphicsutils, ContrastColour)
{
    EXPECT_EQ(ContrastColour(0x7FFFFF), 0x000000u);
    EXPECT_EQ(ContrastColour(0x7FFFFE), 0xFFFFFFu);
    EXPECT_EQ(ContrastColour(0x80000005), 0xFFFFFFu); // a system colour (negative)
}

// With both offsets zero the form is placed at the other form's position plus (20, 60); given
// offsets are added to that position as they stand. A null other form leaves the form where it
// was.
TEST(Graphicsutils, PlacingForms)
{
    QWidget other;
    other.move(100, 200);
    QWidget form;
    PlaceFormNearForm(&form, &other, 0, 0);
    EXPECT_EQ(form.pos(), QPoint(120, 260));
    PlaceFormNearForm(&form, &other, 5, 0);
    EXPECT_EQ(form.pos(), QPoint(105, 200));
    PlaceFormNearForm(&form, nullptr, 5, 5);
    EXPECT_EQ(form.pos(), QPoint(105, 200));

    PlaceFormInWorkArea(&form, 7, 9);
    EXPECT_EQ(form.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(7, 9));

    // The main form is cleared again afterwards so later tests do not inherit it.
    Gui::SetMainForm(&other);
    PlaceFormNearMainForm(&form, 0, 0);
    EXPECT_EQ(form.pos(), QPoint(120, 260));
    Gui::SetMainForm(nullptr);
}

TEST(Graphicsutils, PixelsPerInchIsTheLogicalDensity)
{
    QWidget form;
    // A null form falls back to the primary screen's logical density.
    EXPECT_EQ(FormPixelsPerInch(&form), qRound(form.screen()->logicalDotsPerInch()));
    EXPECT_EQ(FormPixelsPerInch(nullptr), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

} // namespace
