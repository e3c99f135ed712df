#include "workbench/Traceprogress.h"

#include "framework/app/Clock.h"
#include "framework/utils/Numbertext.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace {

// The bar after done of total traces; the time left, in whole seconds, from remaining(), asked
// only once the elapsed time is above 0.
template <typename Remaining>
trace_progress_struct Progress(std::int64_t done, std::int64_t total, bool elapsed, Remaining remaining)
{
    trace_progress_struct progress;
    if (total > 0 && done > 0) {
        progress.barPosition = static_cast<int>(done * PROGRESS_STEPS / total);
        if (elapsed) {
            const std::int64_t seconds = remaining();
            progress.remainingTime = Utils::FormatPrintf("%02d:%02d", seconds / 60, seconds % 60);
        }
    }
    return progress;
}

} // namespace

trace_progress_struct TraceProgress(std::int64_t done, std::int64_t total, std::int64_t elapsedSeconds)
{
    return Progress(done, total, elapsedSeconds > 0, [&] { return (total - done) * elapsedSeconds / done; });
}

trace_progress_struct RunProgress(std::int64_t done, std::int64_t total, double elapsedSeconds)
{
    return Progress(done, total, elapsedSeconds > 0.0, [&] {
        const double left = static_cast<double>(total - done) * (elapsedSeconds / static_cast<double>(done));
        return static_cast<std::int64_t>(std::trunc(left));
    });
}

TraceRunProgress::TraceRunProgress(const std::string& caption, QWidget* owner)
    : window_(caption, controls_, owner), start_(App::Now())
{
}

void TraceRunProgress::Report(std::int64_t done, std::int64_t total)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    constexpr double MillisecondsPerDay = 86400000.0;
    const auto elapsedSeconds = std::llround((App::Now() - start_) * MillisecondsPerDay) / 1000;
    const trace_progress_struct progress = TraceProgress(done, total, elapsedSeconds);
    // Most reports on a large file change nothing that shows; what changed is drawn when events
    // are next let through, 100 traces on (a whole repaint at once would cost more than the reading).
    if (progress.barPosition != shown_.barPosition) {
        controls_.progressBar->setValue(progress.barPosition);
        shown_.barPosition = progress.barPosition;
    }
    if (!progress.remainingTime.empty() && progress.remainingTime != shown_.remainingTime) {
        controls_.label->setText(QString::fromStdString(progress.remainingTime));
        shown_.remainingTime = progress.remainingTime;
        controls_.progressBar->window()->raise();
    }
}
