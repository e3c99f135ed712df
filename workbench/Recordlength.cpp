/*
 * Chooses the record length an override applies, counts the samples it covers, and words the
 * warning for a file whose samples cannot be used.
 */
#include "workbench/Recordlength.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int32_t RecordLengthToApply(std::int32_t typedMs, std::int32_t fileRecordMs)
{
    // The cap to the file comes first and the minimum second: typed 6000 with a 4000 ms file gives
    // 4000, and typed 50 gives 100.
    return std::max(std::min(typedMs, fileRecordMs), MIN_RECORD_LENGTH_MS);
}

std::int32_t SamplesInRecordLength(std::int32_t recordLengthMs, double sampleIntervalMs)
{
    // The negated comparison also rejects a NaN interval.
    if (!(sampleIntervalMs > 0.0) || recordLengthMs <= 0)
        return 0;
    // A 1000 ms length at 0.3 ms gives 3333.33, which truncates to 3333; the cap keeps huge
    // quotients inside int32.
    const double samples = std::trunc(recordLengthMs / sampleIntervalMs);
    return static_cast<std::int32_t>(std::min(samples, double{std::numeric_limits<std::int32_t>::max()}));
}

std::string NoUsableSamplesText(const std::string& path, std::int32_t sampleIntervalUs, std::int32_t samplesPerTrace)
{
    if (sampleIntervalUs <= 0 || samplesPerTrace < 1)
        return Utils::FormatPrintf("%s has no usable samples: its binary header gives a sample interval of %d "
                                   "microseconds and %d samples per trace.",
                                   path, sampleIntervalUs, samplesPerTrace);
    // The product is formed in 64 bits so it cannot overflow: 3 samples at 250 microseconds give
    // 0.75 ms, which produces the warning.
    const double recordMs = std::int64_t{samplesPerTrace} * sampleIntervalUs / 1000.0;
    if (recordMs >= 1.0)
        return "";
    return Utils::FormatPrintf("%s has no usable samples: its record length of %s ms (%d samples at %d "
                               "microseconds) is shorter than one millisecond.",
                               path, Utils::FormatFloat("0.000", recordMs), samplesPerTrace, sampleIntervalUs);
}
