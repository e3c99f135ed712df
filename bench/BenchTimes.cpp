/*
 * Keeps the seconds per iteration that each LoopTimer measured, under its name. Later benchmarks
 * use these times to report per-trace times and ratios between two benchmarks. A benchmark must
 * have run before its time can be reported.
 */
#include "bench/BenchTimes.h"

#include "bench/BenchReport.h"

#include <cstdio>
#include <map>

namespace Bench {
namespace {

std::map<std::string, double>& Times()
{
    static std::map<std::string, double> times;
    return times;
}

} // namespace

LoopTimer::LoopTimer(const std::string& name, const benchmark::State& state)
    : name_(name), state_(state), start_(std::chrono::steady_clock::now())
{
}

LoopTimer::~LoopTimer()
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    // A run with no iterations leaves any earlier time in place and avoids dividing by zero.
    if (state_.iterations() > 0)
        Times()[name_] = elapsed.count() / static_cast<double>(state_.iterations());
}

double SecondsPerIteration(const std::string& name)
{
    const auto found = Times().find(name);
    return found == Times().end() ? 0.0 : found->second;
}

void ReportTimePerTrace(const std::string& label, const std::string& name, int traces)
{
    char text[128];
    std::snprintf(text, sizeof text, "time_per_trace %s: %.2f us", label.c_str(),
                  SecondsPerIteration(name) / traces * 1e6);
    ReportLine(text);
}

void ReportTimeRatio(const std::string& name, const std::string& ours, const std::string& peer)
{
    const double ourTime = SecondsPerIteration(ours);
    const double peerTime = SecondsPerIteration(peer);
    // A benchmark that has not run reads as 0 and gives no line. With peer 0.004 s and ours 0.002
    // s, the ratio is 2.00.
    if (ourTime > 0.0 && peerTime > 0.0)
        ReportRatio(name, peerTime / ourTime);
}

} // namespace Bench
