/*
 * Runs the registered Google Benchmark benchmarks, then prints the lines the report functions
 * recorded, in the order they were recorded. All lines go into one list that lives for the whole
 * process.
 */
#include "bench/BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Bench {
namespace {

// A function-local static, so the list exists before the first benchmark records into it.
std::vector<std::string>& Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

void ReportRatio(const std::string& name, double ratio)
{
    char text[64];
    // Two decimals: a ratio of 1.236 is stored as "1.24".
    std::snprintf(text, sizeof text, "%.2f", ratio);
    Lines().push_back("ratio " + name + ": " + text);
}

void ReportLine(const std::string& line)
{
    Lines().push_back(line);
}

bool SmallRun()
{
    const char* small = std::getenv("TRAZEL_BENCH_SMALL");
    return small && *small;
}

} // namespace Bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Printed after Shutdown, so the figures follow the benchmark table.
    for (const std::string& line : Bench::Lines())
        std::printf("%s\n", line.c_str());
    return 0;
}
