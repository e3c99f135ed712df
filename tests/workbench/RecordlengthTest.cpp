/*
 * Checks the record length helpers: clamping a typed length, turning a length into a sample count,
 * and the message for a file with no usable samples.
 */
#include "workbench/Recordlength.h"

#include <gtest/gtest.h>

namespace {

// The typed value is capped at the file's record and raised to at least 100, so 5000 against 3002
// gives 3002, and 0 or a negative value gives 100.
TEST(Recordlength, OverrideWithinTheFilesRecordAndAboveTheFloor)
{
    struct Case {
        std::int32_t typed;
        std::int32_t fileRecord;
        std::int32_t applied;
    };
    for (const Case c : {Case{1500, 3002, 1500}, Case{5000, 3002, 3002}, Case{50, 3002, 100}, Case{0, 3002, 100},
                         Case{-20, 3002, 100}, Case{90, 60, 100}}) // a record under 100 ms gets 100
        EXPECT_EQ(RecordLengthToApply(c.typed, c.fileRecord), c.applied) << c.typed << " " << c.fileRecord;
}

// Samples are the length divided by the interval, so 3002 / 2.0 gives 1501, and a zero or negative
// interval gives 0.
TEST(Recordlength, SamplesOfARecordLength)
{
    EXPECT_EQ(SamplesInRecordLength(1500, 2.0), 750);
    EXPECT_EQ(SamplesInRecordLength(3002, 2.0), 1501);
    EXPECT_EQ(SamplesInRecordLength(100, 0.25), 400);
    EXPECT_EQ(SamplesInRecordLength(100, 0.0), 0);
    EXPECT_EQ(SamplesInRecordLength(100, -2.0), 0);
}

// The text is empty once the record reaches 1 ms: 5 microseconds times 200 samples is exactly
// 1000, while 4 times 200 gives 0.800 ms.
TEST(Recordlength, NoUsableSamplesNamesTheCause)
{
    EXPECT_EQ(NoUsableSamplesText("/d/a.sgy", 0, 500),
              "/d/a.sgy has no usable samples: its binary header gives a sample interval of 0 microseconds and 500 "
              "samples per trace.");
    EXPECT_EQ(NoUsableSamplesText("/d/a.sgy", 2000, 0).rfind("/d/a.sgy has no usable samples", 0), 0u);
    EXPECT_EQ(NoUsableSamplesText("/d/a.sgy", 4, 200),
              "/d/a.sgy has no usable samples: its record length of 0.800 ms (200 samples at 4 microseconds) is "
              "shorter than one millisecond.");
    EXPECT_EQ(NoUsableSamplesText("/d/a.sgy", 5, 200), ""); // exactly 1 ms
    EXPECT_EQ(NoUsableSamplesText("/d/a.sgy", 2000, 1), "");
}

} // namespace
