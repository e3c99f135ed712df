/*
 * Picks one trace's first break from a reader slot. The band filter, when set, is applied to that
 * slot first. The picker then scans from sample 0 to the end of the record length in use. The
 * acceptance test decides whether the pick time is returned.
 */
#include "workbench/Tracepicking.h"

#include "segy/Firstbreakpicking.h"
#include "segy/Segyreader.h"

#include <algorithm>
#include <span>

SlotTracePicker::SlotTracePicker(SEGYReader& reader, const trazel_parm_struct& params, bool requirePositiveTime)
    : reader_(reader), params_(params), requirePositiveTime_(requirePositiveTime)
{
}

std::optional<double> SlotTracePicker::Pick(int slot)
{
    if (spectrum_)
        FilterTraces(0, 0, *spectrum_, reader_, std::span<const int>(&slot, 1));

    const double dt = reader_.sampleIntervalMs;
    const std::span<const double> processed = reader_.ProcessedSamples(slot);
    // ns is the smaller of the samples held and samplesUsed, where a negative samplesUsed counts
    // as 0.
    const int ns =
        static_cast<int>(std::min(processed.size(), static_cast<std::size_t>(std::max(reader_.samplesUsed, 0))));
    const trace_info_struct* info = reader_.TraceInfo(slot);
    if (!(dt > 0.0) || ns == 0 || !info)
        return std::nullopt;
    // Last sample of the record length in use: 1000 ms at dt 2 gives 499. The clamp keeps the
    // value within int range before the cast.
    const int lastSample = static_cast<int>(std::clamp(params_.RecLenUsed / dt - 1.0, -1.0, 2e9));
    // The scratch buffer is resized to ns for each trace and reused between calls.
    work_.resize(static_cast<std::size_t>(ns));
    double ratio = 0.0;
    bool withinLimits = false;
    const int pick =
        PickFirstBreak(0, lastSample, processed.data(), ratio, withinLimits, params_, ns, dt, work_.data());
    if (!IsPickAccepted(pick, withinLimits, ratio, params_, info->offset, dt, requirePositiveTime_))
        return std::nullopt;
    return pick * dt;
}
