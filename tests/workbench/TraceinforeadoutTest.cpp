// The trace attribute window's rows and the read-out of one trace and sample.
#include "workbench/Traceinforeadout.h"

#include "framework/utils/Numbertext.h"
#include "segy/Firstbreakpicking.h"
#include "workbench/Projectfiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Readout shows trace 4 with ten samples at sample `sample` and interval dt. The flags lmo_ and
// picks_ decide whether the moveout shift and the pick rows apply.
class TraceInfoReadout : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProjectDefaultValues(params_, *table_);
        params_.FbNoiseWin = 4;
        params_.FbSignalWin = 4;
        info_.offset = 1500.0;
        info_.computedPick = -1;
    }

    std::string Name(int number) const
    {
        // The number is 1-based, as the annotation keys are.
        return std::string(DefinitionName((*table_)[static_cast<std::size_t>(number - 1)]));
    }

    std::optional<cursor_readout_struct> Readout(int sample, double dt = 2.0)
    {
        return CursorReadout({params_, *table_, 4, &info_, samples_, static_cast<int>(samples_.size()), dt, lmo_,
                              picks_, {}},
                             sample);
    }

    trazel_parm_struct params_;
    std::unique_ptr<trace_header_def_table> table_ = std::make_unique<trace_header_def_table>();
    trace_info_struct info_;
    std::vector<double> samples_{0.5, -0.25, 1.0, 2.0, 0.125, 3.0, -1.5, 0.75, 0.0, -4.0};
    bool lmo_ = false;
    bool picks_ = false;
};

// Nine fixed titles, then four empty rows to fill the thirteen rows the grid has here.
TEST_F(TraceInfoReadout, RowTitlesWithoutAnnotationFields)
{
    const trace_info_rows titles = TraceInfoRowTitles(params_, *table_);
    const trace_info_rows expected = {"Trace number", "Time", "Amplitude", "SNR", "Pick SNR", "Pick", "Offset",
                                      "Velocity",     "Pick velocity", "",  "",         "",     ""};
    EXPECT_EQ(titles, expected);
}

// Set keys follow Trace number in their given order, with zeros and out-of-range keys skipped, and
// the fixed titles come after them.
TEST_F(TraceInfoReadout, RowTitlesListTheSetKeysWithoutGapsAndDropWhatPassesTheLastRow)
{
    params_.AnnotationNdx = {0, 5, 0, 7, 0, 200}; // a key past the definitions names nothing
    trace_info_rows titles = TraceInfoRowTitles(params_, *table_);
    EXPECT_EQ(titles[1], Name(5));
    EXPECT_EQ(titles[2], Name(7));
    EXPECT_EQ(titles[3], "Time");
    EXPECT_EQ(titles[10], "Pick velocity");

    params_.AnnotationNdx = {1, 2, 3, 4, 5, 6};
    titles = TraceInfoRowTitles(params_, *table_);
    EXPECT_EQ(titles[6], Name(6));
    EXPECT_EQ(titles[7], "Time");
    EXPECT_EQ(titles[12], "Offset"); // "Velocity" and "Pick velocity" lie past the grid
}

// Trace 4 shows as 5, and annotation values are taken by their position in AnnotationNdx, giving
// 101 and 7.5. Time is sample 3 x 2 = 6, and amplitude is samples[3] = 2 with four decimals.
// Velocity is 1500 / 6 x 1000 = 250000.0, and the SNR and pick rows stay empty while picks are
// off.
TEST_F(TraceInfoReadout, ValuesOfAKnownTraceAndSample)
{
    params_.AnnotationNdx = {0, 5, 0, 7, 0, 0};
    info_.annotationValues = {9.0, 101.0, 9.0, 7.5, 9.0, 9.0};
    const std::optional<cursor_readout_struct> readout = Readout(3);
    ASSERT_TRUE(readout);
    const trace_info_rows expected = {"5", "101", "7.5", "6", "2.0000", "", "", "", "1500.0", "250000.0", "", "", ""};
    EXPECT_EQ(readout->values, expected);
    const std::array<std::string, STATUS_PANEL_COUNT> panels = {
        "", Name(5) + ": 101", Name(7) + ": 7.5", "Time: 6", "Amp: 2.0000", "", "", "", ""};
    EXPECT_EQ(readout->panels, panels);
}

// Amplitude is read at sample + shift, held inside the trace: 2 + 3 reads samples[5] = 3, 8 + 3 is
// held at sample 9, and 2 - 5 at sample 0. Time stays sample x 2.
TEST_F(TraceInfoReadout, MoveoutShiftsTheAmplitudeWithinTheTraceAndNotTheTime)
{
    lmo_ = true;
    struct Case {
        int shift;
        int sample;
        const char* amplitude; // of the sample read
        const char* time;
    };
    for (const Case c : {Case{0, 1, "-0.2500", "2"}, Case{3, 2, "3.0000", "4"}, Case{3, 8, "-4.0000", "16"},
                         Case{-5, 2, "0.5000", "4"}, Case{-5, 7, "1.0000", "14"}}) {
        info_.lmoShift = c.shift;
        const std::optional<cursor_readout_struct> readout = Readout(c.sample);
        ASSERT_TRUE(readout);
        EXPECT_EQ(readout->values[2], c.amplitude) << c.shift << " at " << c.sample;
        EXPECT_EQ(readout->values[1], c.time) << c.shift << " at " << c.sample;
    }
    lmo_ = false;
    info_.lmoShift = 3;
    EXPECT_EQ(Readout(2)->values[2], "1.0000"); // the shift counts only while LMO is shown
}

// Shift -5 moves sample 6 to sample 1, where SNR must equal PickFirstBreak's ratio, and pick SNR
// 2.25 shows with one decimal. A computed pick of 5 shows as 5 x 2 = 10.0, with velocity 1500 / 10
// x 1000 = 150000.0.
TEST_F(TraceInfoReadout, PickRowsWhenComputedPicksAreShown)
{
    picks_ = true;
    lmo_ = true;
    info_.lmoShift = -5;
    info_.pickSnr = 2.25;
    info_.computedPick = -1;
    info_.importedPick = 3; // an imported pick has no row: "Pick" is the computed one
    std::optional<cursor_readout_struct> readout = Readout(6);
    ASSERT_TRUE(readout);
    double ratio = 0.0;
    bool within = false;
    std::vector<double> work(samples_.size());
    PickFirstBreak(1, 1, samples_.data(), ratio, within, params_, 10, 2.0, work.data());
    EXPECT_EQ(readout->values[3], Utils::FormatFloat("0.0", ratio)); // at the shifted sample 1
    EXPECT_EQ(readout->values[4], "2.3");
    EXPECT_EQ(readout->values[5], "");
    EXPECT_EQ(readout->values[8], "");

    info_.computedPick = 5;
    readout = Readout(6);
    EXPECT_EQ(readout->values[5], "10.0");
    EXPECT_EQ(readout->values[8], "150000.0");
}

TEST_F(TraceInfoReadout, WhatIsLeftOutAtTheEdges)
{
    // Sample 0: time 0, no velocity.
    std::optional<cursor_readout_struct> readout = Readout(0);
    EXPECT_EQ(readout->values[1], "0");
    EXPECT_EQ(readout->values[7], "");
    // Without an interval or outside the trace: the trace number and the offset only.
    for (const auto& [sample, dt] : {std::pair{3, 0.0}, std::pair{3, -2.0}, std::pair{10, 2.0}, std::pair{-1, 2.0}}) {
        readout = Readout(sample, dt);
        ASSERT_TRUE(readout);
        const trace_info_rows expected = {"5", "", "", "", "", "", "1500.0", "", "", "", "", "", ""};
        EXPECT_EQ(readout->values, expected) << sample << " " << dt;
    }
    // A trace without its header record or its samples shows nothing.
    EXPECT_FALSE(CursorReadout({params_, *table_, 4, nullptr, samples_, 10, 2.0, false, false, {}}, 3));
    EXPECT_FALSE(CursorReadout({params_, *table_, 4, &info_, {}, 10, 2.0, false, false, {}}, 3));
}

} // namespace
