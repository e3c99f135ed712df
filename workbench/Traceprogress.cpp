#include "workbench/Traceprogress.h"

#include "framework/app/Clock.h"
#include "framework/utils/Numbertext.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

trace_progress_struct TraceProgress(std::int64_t done, std::int64_t total, std::int64_t elapsedSeconds)
{
    trace_progress_struct progress;
    if (total > 0 && done > 0) {
        progress.barPosition = static_cast<int>(done * PROGRESS_STEPS / total);
        if (elapsedSeconds > 0) {
            const std::int64_t remaining = (total - done) * elapsedSeconds / done;
            progress.remainingTime = Utils::FormatPrintf("%02d:%02d", remaining / 60, remaining % 60);
        }
    }
    return progress;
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
