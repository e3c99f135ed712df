/*
 * Turns the SEG-Y binary-header values held by a SEGYReader into the rows of the Bin Header page.
 * BinHeaderRows walks the values in their order in the header and hands each one to
 * AddBinHeaderRow. That function derives the row's byte range from a running byte counter, so
 * every range depends only on the sizes passed and their order. Coded values are spelled out
 * through the text tables below, via CodeText and BinHeaderCodeText, which fall back to the code
 * in decimal.
 */
#include "workbench/Binheadertext.h"

#include "framework/utils/Definitions.h"
#include "framework/utils/Numbertext.h"
#include "segy/Segyreader.h"

#include <array>

namespace {

// Bytes 061-300 of the binary header are unassigned; the reader skips them.
constexpr int UnassignedBytes = 240;

// Each table is indexed by the code itself, with entry 0 for code 0, so a table's size fixes the
// highest code that gets a text.
constexpr std::array<const char*, 10> TraceSortingTexts = {
    "Unknown",
    "As recorded (no sorting)",
    "CDP ensemble",
    "Single fold continuous profile",
    "Horizontally stacked",
    "Common source point",
    "Common receiver point",
    "Common offset point",
    "Common mid point",
    "Common conversion point",
};
constexpr std::array<const char*, 5> SweepTypeTexts = {"", "Linear", "Parabolic", "Exponential", "Other"};
constexpr std::array<const char*, 4> TaperTypeTexts = {"", "Linear", "Cos^2", "Other"};
constexpr std::array<const char*, 3> CorrelatedTexts = {"", "No", "Yes"};
constexpr std::array<const char*, 3> GainRecoveredTexts = {"", "Yes", "No"};
constexpr std::array<const char*, 5> AmplitudeRecoveryTexts = {"", "None", "Spherical divergence", "AGC", "Other"};
constexpr std::array<const char*, 3> MeasurementUnitTexts = {"", "Metres", "Feet"};
constexpr std::array<const char*, 3> ImpulsePolarityTexts = {
    "",
    "Increase in pressure or upward geophone case movement gives negative number on tape",
    "Increase in pressure or upward geophone case movement gives positive number on tape",
};
constexpr std::array<const char*, 9> VibratorPolarityTexts = {
    "",
    "337.5\u00b0 - 22.5\u00b0",
    "22.5\u00b0 - 67.5\u00b0",
    "67.5\u00b0 - 112.5\u00b0",
    "112.5\u00b0 - 157.5\u00b0",
    "157.5\u00b0 - 202.5\u00b0",
    "202.5\u00b0 - 247.5\u00b0",
    "247.5\u00b0 - 292.5\u00b0",
    "292.5\u00b0 - 337.5\u00b0",
};
constexpr std::array<const char*, 2> TraceLengthTexts = {"Variable", "Fixed"};

// The table's length sets the accepted range 0..N-1. For example, code 5 in TraceSortingTexts
// gives "Common source point", while code 10 gives "10".
template <std::size_t N>
std::string CodeText(int code, const std::array<const char*, N>& table)
{
    return BinHeaderCodeText(code, table, 0, static_cast<int>(N) - 1);
}

} // namespace

// The range test comes before the lookup, so a code below lowest never indexes the table, even
// though entry wraps to a huge value. The size check also covers a highest that lies beyond the
// table's end.
std::string BinHeaderCodeText(int code, std::span<const char* const> table, int lowest, int highest)
{
    const auto entry = static_cast<std::size_t>(code - lowest);
    if (code < lowest || code > highest || entry >= table.size())
        return std::to_string(code);
    return table[entry];
}

void AddBinHeaderRow(std::vector<bin_header_row_struct>& rows, int& nextByte, int size, std::string value)
{
    rows.push_back({Utils::FormatPrintf("%03d-%03d", nextByte, nextByte + size - 1), std::move(value)});
    nextByte += size;
}

std::vector<bin_header_row_struct> BinHeaderRows(const SEGYReader& r)
{
    std::vector<bin_header_row_struct> rows;
    rows.reserve(BIN_HEADER_ROWS);
    // Byte numbers are 1-based, so the first row reads "001-004".
    int nextByte = 1;
    const auto number = [&](int size, std::int32_t value) { AddBinHeaderRow(rows, nextByte, size, std::to_string(value)); };
    const auto coded = [&](std::string text) { AddBinHeaderRow(rows, nextByte, 2, std::move(text)); };

    number(4, r.jobId);
    number(4, r.lineNumber);
    number(4, r.reelNumber);
    for (const std::int32_t value : {r.tracesPerEnsemble, r.auxTracesPerEnsemble, r.sampleInterval,
                                     r.fieldSampleInterval, r.samplesPerTrace, r.fieldSamplesPerTrace})
        number(2, value);
    coded(SampleFormatName(r.formatCode));
    number(2, r.ensembleFold);
    coded(CodeText(r.traceSorting, TraceSortingTexts));
    for (const std::int32_t value : {r.verticalSumCode, r.sweepFrequencyStart, r.sweepFrequencyEnd, r.sweepLength})
        number(2, value);
    coded(CodeText(r.sweepType, SweepTypeTexts));
    for (const std::int32_t value : {r.sweepChannel, r.sweepTaperStart, r.sweepTaperEnd})
        number(2, value);
    coded(CodeText(r.taperType, TaperTypeTexts));
    coded(CodeText(r.correlated, CorrelatedTexts));
    coded(CodeText(r.binaryGainRecovery, GainRecoveredTexts));
    coded(CodeText(r.amplitudeRecovery, AmplitudeRecoveryTexts));
    coded(CodeText(r.measurementSystem, MeasurementUnitTexts));
    coded(CodeText(r.impulsePolarity, ImpulsePolarityTexts));
    coded(CodeText(r.vibratoryPolarity, VibratorPolarityTexts));
    // The last coded value ends at byte 060, so this jump puts nextByte at 301 and the revision
    // row reads "301-302". With three 4-byte rows and twenty-seven 2-byte rows, the page gets its
    // 30 rows.
    nextByte += UnassignedBytes;
    coded(Utils::FormatFloat("0.00", r.revision));
    coded(CodeText(r.fixedLengthFlag, TraceLengthTexts));
    // -1 is shown as "Variable"; any other count, zero included, is shown as its number.
    coded(r.extendedHeaderCount == -1 ? std::string("Variable") : std::to_string(r.extendedHeaderCount));
    return rows;
}
