// Figures that trazel_bench prints after Google Benchmark's table, one line each.
#pragma once

#include <string>

namespace Bench {

// Records "ratio <name>: X.XX" (a figure above 1 means we are faster than the peer).
void ReportRatio(const std::string& name, double ratio);
// Records "<kind> <name>: <value>" verbatim, for figures that are not ratios.
void ReportLine(const std::string& line);
// True when TRAZEL_BENCH_SMALL is set: benchmarks use smaller data.
bool SmallRun();

} // namespace Bench
