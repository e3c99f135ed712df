/*
 * Checks the pointer read-out helpers: pixel-to-world conversion against a fixed transform, the x
 * and time texts chosen from shot summaries and time lists, the value text by point status, and
 * which overlay colour lies under the pointer. Each test builds plain structs and calls one
 * helper, so no window is needed. ReadoutWorldPoint and TransformWorldToPixel are checked as
 * inverses of each other, and OverlayColour is checked against the same BlendColours shades that
 * OverlayUnderPointer is expected to match.
 */
#include "multiplot/Plotreadout.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Mathutils.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t LIME = 0x00FF00;
constexpr std::uint32_t OUTSIDE = 0xFFFFFFFF;

// Pixel row 120 (MarginTop 20 plus PlotHeight 100) is the bottom edge at YBottom, and pixel column
// 15 sits at XLeft; each pixel spans 1/XScale in x and 1/YScale in y.
plot_transform_struct Transform()
{
    plot_transform_struct t;
    t.MarginLeft = 15;
    t.MarginTop = 20;
    t.XLeft = 100.0;
    t.XScale = 2.0;
    t.YBottom = -10.0;
    t.YScale = 4.0;
    t.PlotHeight = 100.0;
    return t;
}

TEST(Readout, PixelsMapToWorldPointsAndBack)
{
    const plot_transform_struct t = Transform();
    struct Case {
        int px, py;
        double x, y;
    };
    // Traced for (35, 70): x = 100 + (35 - 15) / 2 = 110 and y = -10 + (120 - 70) / 4 = 2.5; (0,
    // 0) lies outside the plot yet still maps, to 92.5 and 20.
    for (const Case& c : {Case{35, 70, 110.0, 2.5}, Case{15, 120, 100.0, -10.0}, Case{16, 119, 100.5, -9.75},
                          Case{0, 0, 92.5, 20.0}}) {
        const world_point_struct w = ReadoutWorldPoint(t, c.px, c.py);
        EXPECT_DOUBLE_EQ(w.x, c.x) << c.px;
        EXPECT_DOUBLE_EQ(w.y, c.y) << c.py;
        EXPECT_EQ(TransformWorldToPixel(t, w.x, w.y), (plot_pixel_struct{c.px, c.py}));
    }
}

TEST(Readout, XShowsTheShotOrTheValue)
{
    std::vector<shot_summary_struct> shots(3);
    for (int i = 0; i < 3; ++i) {
        shots[i].number = 1001 + i;
        shots[i].value = 10.0 * i;
        shots[i].text2 = "second " + std::to_string(i);
        shots[i].text3 = "third " + std::to_string(i);
    }
    MultiplotData data;
    readout_x_inputs_struct in;
    in.xw = 12.46;
    in.shots = &shots;
    in.shot = 1;
    in.readoutFormat = "%.1f";
    in.data = &data;

    // With neither text flag set, the shot's number is the x text, and the time text falls back to
    // the shot's text3.
    readout_x_texts_struct texts = ReadoutXTexts(in);
    EXPECT_EQ(texts.xcoord, "1002");
    EXPECT_TRUE(texts.shotNumberShown);
    EXPECT_EQ(texts.shotNumber, 1002);
    EXPECT_TRUE(texts.timeShown);
    EXPECT_EQ(texts.time, "third 1");

    in.showShotText = true;
    EXPECT_EQ(ReadoutXTexts(in).xcoord, "second 1");
    in.showValueText = true;
    texts = ReadoutXTexts(in);
    // The value text wins over the shot text and hides the shot number.
    EXPECT_EQ(texts.xcoord, shots[1].ValueText());
    EXPECT_FALSE(texts.shotNumberShown);

    // Time texts of the shot when both lists reach it.
    data.HasTimeTexts = true;
    data.TimeTexts1 = {"a", "12:00"};
    data.TimeTexts2 = {"b", "+3"};
    EXPECT_EQ(ReadoutXTexts(in).time, "12:00 +3");
    // TimeTexts2 now has no entry for shot 1, so the pair of lists is not used.
    data.TimeTexts2.resize(1);
    EXPECT_EQ(ReadoutXTexts(in).time, "third 1");

    // X=Time, or no shot summaries: the x value, and the time read-out keeps its text.
    in.xShowsShotPoints = false;
    texts = ReadoutXTexts(in);
    EXPECT_EQ(texts.xcoord, "12.5");
    EXPECT_FALSE(texts.timeShown);
    in.xShowsShotPoints = true;
    std::vector<shot_summary_struct> none;
    in.shots = &none;
    EXPECT_EQ(ReadoutXTexts(in).xcoord, "12.5");

    // A text longer than 255 characters is cut.
    shots[1].text2 = std::string(300, 'x');
    in.shots = &shots;
    in.showValueText = false;
    EXPECT_EQ(ReadoutXTexts(in).xcoord.size(), 255u);
}

TEST(Readout, TheValueOfARejectedOrMissingPointIsNotShown)
{
    struct Case {
        std::int32_t status;
        double value;
        const char* text;
    };
    // Only statuses 3 and 4 give a text here, formatted with the given format; a NULL_DOUBLE value
    // gives an empty text even with status 3.
    for (const Case& c : {Case{3, 12.26, "12.3"}, Case{4, -1.0, "-1.0"}, Case{1, 5.0, ""}, Case{2, 5.0, ""},
                          Case{0, 5.0, ""}, Case{3, NULL_DOUBLE, ""}}) {
        EXPECT_EQ(ReadoutValueText(c.status, c.value, "%.1lf"), c.text) << c.status;
    }
}

TEST(Readout, ThePixelsUnderThePointerNameAnOverlay)
{
    pixel_patch patch;
    patch.fill(0x000000);
    EXPECT_EQ(OverlayUnderPointer(patch, 2), -1);
    patch[12] = LIME;
    EXPECT_EQ(OverlayUnderPointer(patch, 2), 2);
    patch[12] = RED;
    EXPECT_EQ(OverlayUnderPointer(patch, 2), 0);
    // With two overlays, overlay 1 has the colour halfway between the shades of overlays 0 and 2.
    patch[12] = BlendColours(RED, LIME, 0.5f);
    EXPECT_EQ(OverlayUnderPointer(patch, 2), 1);
    // A later pixel that matches names its own overlay.
    patch[24] = LIME;
    EXPECT_EQ(OverlayUnderPointer(patch, 2), 2);
    // A pixel matching no overlay colour does not change the result.
    patch[0] = OUTSIDE;
    EXPECT_EQ(OverlayUnderPointer(patch, 2), 2);

    // The shades for three overlays are those the drawing uses.
    EXPECT_EQ(OverlayColour(0, 3), RED);
    EXPECT_EQ(OverlayColour(1, 3), BlendColours(RED, LIME, 1.0f / 3.0f));
    EXPECT_EQ(OverlayColour(3, 3), LIME);
    // A zero overlay count still returns the first shade.
    EXPECT_EQ(OverlayColour(0, 0), RED);
}

} // namespace
