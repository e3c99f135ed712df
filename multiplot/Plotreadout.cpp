/*
 * Turns mouse positions into read-out texts and maps pixel colours back to overlays.
 * ReadoutWorldPoint inverts the panel's pixel scaling. ReadoutXTexts and ReadoutValueText build
 * strings that Cut limits to READOUT_MAX_LENGTH. OverlayUnderPointer matches pixels against the
 * same OverlayColour values used for drawing.
 */
#include "multiplot/Plotreadout.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/utils/Mathutils.h"
#include "framework/utils/Numbertext.h"

namespace {

constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t LIME = 0x00FF00;

std::string Cut(std::string text)
{
    if (text.size() > READOUT_MAX_LENGTH)
        text.resize(READOUT_MAX_LENGTH);
    return text;
}

} // namespace

world_point_struct ReadoutWorldPoint(const plot_transform_struct& t, std::int32_t px, std::int32_t py)
{
    // Screen y grows downward, so y is measured up from the plot's bottom edge at MarginTop +
    // PlotHeight. Example: MarginTop 10, PlotHeight 100, YScale 2, YBottom 0 and py 60 give (110 -
    // 60) / 2 = 25.
    return {(px - t.MarginLeft) / t.XScale + t.XLeft, (t.MarginTop + t.PlotHeight - py) / t.YScale + t.YBottom};
}

readout_x_texts_struct ReadoutXTexts(const readout_x_inputs_struct& in)
{
    readout_x_texts_struct texts;
    // Shot texts need a valid index into a non-empty shot list; if any check fails, the formatted
    // x is used instead.
    const bool shotPoints = in.xShowsShotPoints && in.shots && !in.shots->empty() && in.shot >= 0 &&
                            static_cast<std::size_t>(in.shot) < in.shots->size();
    if (!shotPoints) {
        texts.xcoord = Cut(Utils::FormatPrintf(in.readoutFormat, in.xw));
        return texts;
    }
    const shot_summary_struct& shot = (*in.shots)[static_cast<std::size_t>(in.shot)];
    if (in.showValueText) {
        texts.xcoord = shot.ValueText();
    } else if (in.showShotText) {
        texts.xcoord = shot.text2;
    } else {
        texts.xcoord = Utils::FormatPrintf("%d", shot.number);
        texts.shotNumberShown = true;
        texts.shotNumber = shot.number;
    }
    texts.xcoord = Cut(texts.xcoord);
    texts.timeShown = true;
    const std::size_t g = static_cast<std::size_t>(in.shot);
    // Time texts are used only when both lists reach the shot's index; otherwise the shot's third
    // text is used.
    if (in.data && in.data->HasTimeTexts && g < in.data->TimeTexts1.size() && g < in.data->TimeTexts2.size())
        texts.time = Cut(in.data->TimeTexts1[g] + " " + in.data->TimeTexts2[g]);
    else
        texts.time = Cut(shot.text3);
    return texts;
}

std::string ReadoutValueText(std::int32_t status, double value, const std::string& format)
{
    // Statuses below POINT_USED are rejected points, and NULL_DOUBLE marks a missing value.
    if (status < POINT_USED || value == NULL_DOUBLE)
        return "";
    return Cut(Utils::FormatPrintf(format, value));
}

std::uint32_t OverlayColour(std::int32_t ordinal, std::int32_t overlayCount)
{
    // With no overlays the plot's own red is returned, which avoids dividing by zero.
    if (overlayCount <= 0)
        return RED;
    // Example: ordinal 1 of 2 overlays blends halfway, at 0.5.
    return BlendColours(RED, LIME, static_cast<float>(ordinal) / static_cast<float>(overlayCount));
}

std::int32_t OverlayUnderPointer(const pixel_patch& patch, std::int32_t overlayCount)
{
    std::int32_t found = -1;
    for (std::uint32_t pixel : patch) {
        // k runs up to overlayCount inclusive, giving overlayCount + 1 colours with 0 for the
        // plot. The break ends only the inner loop, so a later matching pixel replaces an earlier
        // one.
        for (std::int32_t k = 0; k <= overlayCount; ++k) {
            if (pixel == OverlayColour(k, overlayCount)) {
                found = k;
                break;
            }
        }
    }
    return found;
}
