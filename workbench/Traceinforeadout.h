// The read-out of the trace and sample under the mouse on the plot: the row titles of the trace
// attribute window and, for one trace and sample, the texts of its value column and of the
// status bar's panels.
#pragma once

#include "segy/Traceheaderdefinitions.h"
#include "segy/Traceslots.h"
#include "segy/Trazelparameters.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr int TRACE_INFO_ROWS = 13;
inline constexpr int STATUS_PANEL_COUNT = 9;

using trace_info_rows = std::array<std::string, TRACE_INFO_ROWS>;

// The positions j of the annotation keys that name a definition, in key order.
std::vector<int> AnnotatedKeyPositions(const trazel_parm_struct& params);

// "Trace number", the names of the annotation fields in key order without gaps, then "Time",
// "Amplitude", "SNR", "Pick SNR", "Pick", "Offset", "Velocity" and "Pick velocity"; rows past these
// are empty, and titles past the last row are left out.
trace_info_rows TraceInfoRowTitles(const trazel_parm_struct& params, const trace_header_def_table& definitions);

// What the read-out reads of one trace and of the plot.
struct cursor_readout_input_struct {
    const trazel_parm_struct& params;
    const trace_header_def_table& definitions;
    int trace = 0;                         // the trace's index in the file
    const trace_info_struct* info = nullptr; // null while its header has not been read
    std::span<const double> processed;     // empty while its samples have not been read
    int samplesUsed = 0;
    double dtMs = 0.0;
    bool showLmo = false;
    bool showComputedPicks = false;
    std::span<double> work; // scratch for the picker; a shorter one is replaced
};

struct cursor_readout_struct {
    trace_info_rows values;                             // the window's value column
    std::array<std::string, STATUS_PANEL_COUNT> panels; // the status bar
};

// The read-out at sample s of the trace; none when the trace has no header record or no samples.
// The amplitude (and the signal-to-noise ratio there) is read at s moved by the trace's moveout
// shift when LMO is shown, kept within the trace.
std::optional<cursor_readout_struct> CursorReadout(const cursor_readout_input_struct& input, int sample);
