/*
 * Builds the texts of the trace attribute window and the status bar. They come from a trace's
 * annotation values, the sample under the cursor and, when computed picks are shown, the
 * first-break picker. Row 0 holds the trace number, and rows 1..k hold the k annotation fields
 * that name a definition. The fixed rows follow at k + ReadoutRow, and SetRow drops any that pass
 * TRACE_INFO_ROWS. Titles and values both take k from AnnotatedKeyPositions, so they line up.
 */
#include "workbench/Traceinforeadout.h"

#include "framework/utils/Numbertext.h"
#include "segy/Firstbreakpicking.h"
#include "workbench/Plotrender.h"

#include <algorithm>
#include <cmath>

namespace {

// The rows after the annotation rows, counted from the first of them.
enum ReadoutRow { RowTime = 1, RowAmplitude, RowSnr, RowPickSnr, RowPick, RowOffset, RowVelocity, RowPickVelocity };

constexpr std::array<const char*, 8> ReadoutTitles = {"Time", "Amplitude", "SNR", "Pick SNR",
                                                      "Pick", "Offset", "Velocity", "Pick velocity"};

// Writes the text into row (annotation rows k) + offset when that row is in the window.
void SetRow(trace_info_rows& rows, std::size_t k, int offset, std::string text)
{
    // Example: with 6 annotated fields, RowPickVelocity (8) falls on row 14. That is past the 13
    // rows, so it is skipped.
    const std::size_t row = k + static_cast<std::size_t>(offset);
    if (row < rows.size())
        rows[row] = std::move(text);
}

std::string Tenths(double value)
{
    return Utils::FormatFloat("0.0", value);
}

} // namespace

std::vector<int> AnnotatedKeyPositions(const trazel_parm_struct& params)
{
    std::vector<int> positions;
    for (int j = 0; j < static_cast<int>(params.AnnotationNdx.size()); ++j)
        if (AnnotationNamesField(params, j))
            positions.push_back(j);
    return positions;
}

trace_info_rows TraceInfoRowTitles(const trazel_parm_struct& params, const trace_header_def_table& definitions)
{
    trace_info_rows titles;
    titles[0] = "Trace number";
    const std::vector<int> annotated = AnnotatedKeyPositions(params);
    std::size_t row = 1;
    for (const int j : annotated) {
        const std::int32_t number = params.AnnotationNdx[static_cast<std::size_t>(j)];
        // AnnotationNdx holds 1-based definition numbers, hence number - 1.
        titles[row++] = DefinitionName(definitions[static_cast<std::size_t>(number - 1)]);
    }
    for (std::size_t i = 0; i < ReadoutTitles.size(); ++i)
        SetRow(titles, annotated.size(), static_cast<int>(i) + 1, ReadoutTitles[i]);
    return titles;
}

std::optional<cursor_readout_struct> CursorReadout(const cursor_readout_input_struct& input, int sample)
{
    const trace_info_struct* info = input.info;
    if (!info || input.processed.empty())
        return std::nullopt;
    const trazel_parm_struct& params = input.params;
    cursor_readout_struct out;

    const std::vector<int> annotated = AnnotatedKeyPositions(params);
    const std::size_t k = annotated.size();
    for (std::size_t row = 1; row <= k; ++row) {
        const auto j = static_cast<std::size_t>(annotated[row - 1]);
        const std::string value = Utils::FloatToText(info->annotationValues[j]);
        const trace_header_def_struct& definition =
            input.definitions[static_cast<std::size_t>(params.AnnotationNdx[j] - 1)];
        out.values[row] = value;
        out.panels[row] = std::string(DefinitionName(definition)) + ": " + value;
    }
    // The trace number shown is 1-based.
    out.values[0] = std::to_string(input.trace + 1);
    // Offset is filled before the sample checks, so it shows even when the cursor is off the
    // samples.
    SetRow(out.values, k, RowOffset, Tenths(info->offset));

    // The samples in use are capped at those actually held in processed.
    const int ns = std::min(input.samplesUsed, static_cast<int>(input.processed.size()));
    const double dt = input.dtMs;
    // The negated test also catches a NaN interval. In these cases the read-out keeps only the
    // trace number, the annotations and the offset.
    if (!(dt > 0.0) || sample < 0 || sample >= ns)
        return out;
    // Time is truncated to whole milliseconds: sample 37 at dt 0.5 gives 18.
    const double time = std::trunc(sample * dt);
    out.panels[k + RowTime] = "Time: " + Utils::FormatFloat("0", time);
    SetRow(out.values, k, RowTime, Utils::FormatFloat("0", time));

    // A negative shift must not read before the trace's first sample.
    const int shifted = input.showLmo ? std::clamp(sample + info->lmoShift, 0, ns - 1) : sample;
    const double value = input.processed[static_cast<std::size_t>(shifted)];
    const std::string amplitude = Utils::FormatFloat("0.0000;-0.0000", value);
    out.panels[k + RowAmplitude] = "Amp: " + amplitude;
    SetRow(out.values, k, RowAmplitude, amplitude);

    // Velocity divides offset by the time in seconds. A time of 0 skips the row, so nothing is
    // divided by zero. Example: offset 1500 at 600 ms gives 2500.0.
    if (time > 0.0)
        SetRow(out.values, k, RowVelocity, Tenths(info->offset / time * 1000.0));

    if (!input.showComputedPicks)
        return out;
    std::vector<double> own;
    double* work = input.work.data();
    // The caller's scratch is used when it holds at least ns values. Otherwise a local buffer of
    // ns values serves this call only.
    if (input.work.size() < static_cast<std::size_t>(ns)) {
        own.resize(static_cast<std::size_t>(ns));
        work = own.data();
    }
    double ratio = 0.0;
    bool withinLimits = false;
    // The picker runs from the shifted sample to that same sample only, for the signal-to-noise
    // ratio there. Its returned pick is not used.
    PickFirstBreak(shifted, shifted, input.processed.data(), ratio, withinLimits, params, ns, dt, work);
    SetRow(out.values, k, RowSnr, Tenths(ratio));
    SetRow(out.values, k, RowPickSnr, Tenths(info->pickSnr));
    // Only a pick of 0 or more fills the Pick row. Pick velocity also needs a pick time above 0.
    if (info->computedPick >= 0) {
        const double pickTime = info->computedPick * dt;
        SetRow(out.values, k, RowPick, Tenths(pickTime));
        if (pickTime > 0.0)
            SetRow(out.values, k, RowPickVelocity, Tenths(info->offset / pickTime * 1000.0));
    }
    return out;
}
