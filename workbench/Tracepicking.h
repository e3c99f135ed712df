// The first break of one trace as the export's pick column and the pick comparison take it: the
// samples held in a reader slot, filtered first when a band filter is set, picked from sample 0 to
// the last sample of the record length in use, and accepted by the picking contract.
#pragma once

#include "segy/Filterapplication.h"
#include "segy/Trazelparameters.h"

#include <optional>
#include <vector>

class SEGYReader;

class SlotTracePicker {
public:
    // params: the run's copy of the parameters, which must outlive the picker. requirePositiveTime:
    // a pick at time 0 is refused (the CSV export's rule).
    SlotTracePicker(SEGYReader& reader, const trazel_parm_struct& params, bool requirePositiveTime);

    // The band filter that the samples pass through before they are picked.
    void SetFilter(std::optional<filter_spectrum_struct> spectrum) { spectrum_ = std::move(spectrum); }

    // The accepted pick time (ms) of the trace whose header and samples the slot holds; none when
    // the pick is refused or the trace has no samples or sample interval.
    std::optional<double> Pick(int slot);

private:
    SEGYReader& reader_;
    const trazel_parm_struct& params_;
    bool requirePositiveTime_;
    std::optional<filter_spectrum_struct> spectrum_;
    std::vector<double> work_;
};
