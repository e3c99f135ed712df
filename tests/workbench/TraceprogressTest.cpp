/*
 * Checks the progress shown while traces are read. The bar runs in thousandths of the total. The
 * time left is projected from the pace so far and shown as minutes:seconds, from whole or
 * fractional elapsed seconds. The range loop reads each trace, reports after every hundredth and
 * stops at the first failed read.
 */
#include "workbench/Traceprogress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// For example, 200 of 250 after 4 s gives bar 200 x 1000 / 250 = 800 and 4 x 50 / 200 = 1 s left.
// With no time elapsed or no traces the time is blank.
TEST(Traceprogress, BarAndRemainingTime)
{
    struct Case {
        std::int64_t done;
        std::int64_t total;
        std::int64_t elapsed;
        int bar;
        const char* remaining;
    };
    for (const Case c : {
             Case{100, 250, 0, 400, ""},
             Case{200, 250, 4, 800, "00:01"},
             Case{100, 1000, 10, 100, "01:30"},
             Case{250, 250, 7, 1000, "00:00"},
             // Beyond 2,147,483 traces the products leave 32 bits.
             Case{3000000, 4000000, 3000, 750, "16:40"},
             Case{0, 0, 1, 0, ""},
         }) {
        const trace_progress_struct progress = TraceProgress(c.done, c.total, c.elapsed);
        EXPECT_EQ(progress.barPosition, c.bar) << c.done << "/" << c.total;
        EXPECT_EQ(progress.remainingTime, c.remaining) << c.done << "/" << c.total;
    }
}

// The export and the pick comparison keep the fraction of a second: a run shows its time left
// within its first second, at its pace so far.
TEST(Traceprogress, RunsCountTheFractionOfASecond)
{
    struct Case {
        std::int64_t done;
        std::int64_t total;
        double elapsed;
        int bar;
        const char* remaining;
    };
    for (const Case c : {
             Case{99, 1000, 0.0, 99, ""},
             Case{99, 1000, 0.5, 99, "00:04"},   // 901 x 0.5 / 99 = 4.55
             Case{100, 1000, 1.9, 100, "00:17"}, // not the 9 of a whole second
             Case{199, 200, 20.0, 995, "00:00"},
             Case{3000000, 4000000, 3000.5, 750, "16:40"},
             Case{0, 0, 1.0, 0, ""},
         }) {
        const trace_progress_struct progress = RunProgress(c.done, c.total, c.elapsed);
        EXPECT_EQ(progress.barPosition, c.bar) << c.done << "/" << c.total;
        EXPECT_EQ(progress.remainingTime, c.remaining) << c.done << "/" << c.total << " " << c.elapsed;
    }
}

TEST(Traceprogress, RunReportsEveryHundredthTraceAndStopsAtAFailure)
{
    std::vector<int> read;
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    const auto report = [&](std::int64_t done, std::int64_t total) { reports.emplace_back(done, total); };
    // Traces 10 to 259 are 250 reads, reported at 100 and 200 but not at the end. In the second
    // run trace 150 fails and is the last read, after one report.
    EXPECT_TRUE(ReadTraceRange(10, 259, [&](int t) { return read.push_back(t), true; }, report));
    EXPECT_EQ(read.size(), 250u);
    EXPECT_EQ(read.front(), 10);
    EXPECT_EQ(read.back(), 259);
    EXPECT_EQ(reports, (std::vector<std::pair<std::int64_t, std::int64_t>>{{100, 250}, {200, 250}}));

    read.clear();
    reports.clear();
    EXPECT_FALSE(ReadTraceRange(0, 999, [&](int t) { return read.push_back(t), t < 150; }, report));
    EXPECT_EQ(read.back(), 150);
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
