// Time per iteration of named benchmarks, kept so that ratios between two of them can be reported
// after both have run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace Bench {

// Measures the wall time of a benchmark's loop; on destruction stores the time per iteration
// under the name (the last, longest run of a benchmark wins).
class LoopTimer {
public:
    LoopTimer(const std::string& name, const benchmark::State& state);
    ~LoopTimer();
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

private:
    std::string name_;
    const benchmark::State& state_;
    std::chrono::steady_clock::time_point start_;
};

// Seconds per iteration stored under name; 0 when that benchmark has not run.
double SecondsPerIteration(const std::string& name);

// Reports "time_per_trace <label>: X.XX us": the time per iteration of the named benchmark over
// the traces each iteration handles.
void ReportTimePerTrace(const std::string& label, const std::string& name, int traces);

// Reports "ratio <name>: X.XX" as peer time / our time when both have run.
void ReportTimeRatio(const std::string& name, const std::string& ours, const std::string& peer);

} // namespace Bench
