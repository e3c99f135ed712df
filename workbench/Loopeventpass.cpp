/*
 * Lets events through from a long loop, at most once per PASS_INTERVAL.
 */
#include "workbench/Loopeventpass.h"

#include <QCoreApplication>

LoopEventPass::LoopEventPass() : lastPass_(std::chrono::steady_clock::now()) {}

void LoopEventPass::PassWhenDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPass_ < PASS_INTERVAL)
        return;
    // User input stays queued, so no new action can start mid-loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The clock is read again after the pass, so the time spent processing events does not count
    // toward the next interval.
    lastPass_ = std::chrono::steady_clock::now();
}
