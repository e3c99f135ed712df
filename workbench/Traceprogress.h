// Progress of the long runs over a range of traces: the bar of 1000 steps and the remaining time,
// shown every 100 traces; the run itself; and the progress window that reading every trace header
// shows.
#pragma once

#include "framework/app/Datetime.h"
#include "framework/gui/ProgressForm.h"

#include <cstdint>
#include <string>

class QWidget;

inline constexpr int PROGRESS_STEPS = 1000;
inline constexpr int PROGRESS_INTERVAL = 100; // traces between two reports

struct trace_progress_struct {
    int barPosition = 0;
    std::string remainingTime; // "mm:ss"; empty while no whole second has passed
};

// After done of total traces, elapsedSeconds (whole seconds) since the start: the bar at
// trunc(done x 1000 / total) and the time left at the pace so far, both in 64-bit arithmetic.
trace_progress_struct TraceProgress(std::int64_t done, std::int64_t total, std::int64_t elapsedSeconds);
// The same for the export and the pick comparison, whose elapsed time keeps its fraction of a
// second: the time left is trunc((total - done) x (elapsedSeconds / done)).
trace_progress_struct RunProgress(std::int64_t done, std::int64_t total, double elapsedSeconds);

// Visits the traces first..last in order with read (false stops the run) and calls
// report(done, total) after every PROGRESS_INTERVAL-th trace. True when every read succeeded.
template <typename Read, typename Report>
bool ReadTraceRange(int first, int last, Read read, Report report)
{
    const std::int64_t total = std::int64_t{last} - first + 1;
    for (std::int64_t done = 1; done <= total; ++done) {
        if (!read(static_cast<int>(first + done - 1)))
            return false;
        if (done % PROGRESS_INTERVAL == 0)
            report(done, total);
    }
    return true;
}

// A progress window for the length of a run over traces. Each report lets the window system's
// events other than the user's input through, so the window repaints while the user can start
// nothing else until the run ends. The window shows each new figure and comes to the front with
// each new remaining time.
class TraceRunProgress {
public:
    TraceRunProgress(const std::string& caption, QWidget* owner);

    void Report(std::int64_t done, std::int64_t total);

private:
    ShowProgress::Controls controls_;
    ShowProgress window_;
    App::DateTime start_;
    trace_progress_struct shown_{-1, {}};
};
