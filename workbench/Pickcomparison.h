// The comparison of the first breaks the program picks with the picks imported for the same
// traces: its result (three rows of one series against the running index of the kept traces, with
// a shot summary per kept trace), the run over a range of traces that fills it, and the request
// that shows it in a Multiplot window.
#pragma once

#include "multiplot/Multiplotdefinitions.h"
#include "segy/Domaindefinitions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ImportedPickStore;
class SEGYReader;
class SlotTracePicker;

inline constexpr std::int32_t PICK_COMPARISON_ROWS = 3;
inline constexpr std::array<const char*, PICK_COMPARISON_ROWS> PICK_COMPARISON_ROW_NAMES = {
    "Computed Pick", "Imported Pick", "Computed - Imported"};
inline constexpr const char* PICK_COMPARISON_SERIES_NAME = "Pick Time (ms)";

// The result of a pick comparison. Multiplot windows read its arrays in place, so a result is
// never copied or moved, and each window that shows it counts itself in openWindows.
struct pick_comparison_struct {
    // Room for one point per trace of the file (at least one slot), no points yet.
    explicit pick_comparison_struct(std::int32_t traceCount);
    pick_comparison_struct(const pick_comparison_struct&) = delete;
    pick_comparison_struct& operator=(const pick_comparison_struct&) = delete;

    // The kept traces so far, the same in every row.
    std::int32_t PointCount() const { return numPoints[0]; }
    // Keeps a trace (1-based number) with its computed and imported pick times (ms): its point
    // at x = the running index in each row and its shot summary. Beyond the room nothing is kept.
    void AddPoint(std::int32_t trace, double computed, double imported);

    std::int32_t numPlots = PICK_COMPARISON_ROWS;
    std::int32_t numSeries = 1;
    std::vector<std::int32_t> numPoints;
    std::vector<std::vector<double>> xValues;              // [row][slot]
    std::vector<std::vector<std::vector<double>>> values;  // [row][series][slot]
    std::vector<std::vector<shot_summary_struct>> shots;   // one list
    std::int32_t openWindows = 0;

    // The pointer tables through which a window request reads the arrays above.
    std::vector<double*> xPointers;
    std::vector<std::vector<double*>> seriesPointers;
    std::vector<double**> valuePointers;
};

// The request that shows the result in a Multiplot window titled after the SEG-Y file; its open
// counter is the result's. The arrays stay the result's (OwnsData false).
multiplot_parms_struct PickComparisonRequest(pick_comparison_struct& result, const std::string& segyFile);

// What a comparison run reads traces through, besides the reader's slots and the pick store.
class PickComparisonSteps {
public:
    virtual ~PickComparisonSteps() = default;
    // Before each trace: lets pending events through; false ends the run (a stop was asked).
    virtual bool Continuing() = 0;
    // After each PROGRESS_INTERVAL-th trace: done of the range's total traces so far.
    virtual void Progress(std::int64_t done, std::int64_t total) = 0;
    // Reads the header of the 0-based trace into the reader's scratch slot and matches the trace
    // to an imported record; false when it cannot be read.
    virtual bool ReadHeader(int trace) = 0;
    // Reads the samples of the 0-based trace into the reader's scratch slot.
    virtual bool ReadSamples(int trace) = 0;
};

// Compares the traces first..last (1-based, last - first + 1 traces; none when first > last) and
// keeps in result each trace whose imported pick and accepted computed pick both exist. A trace
// whose header or samples cannot be read ends the run; what was kept stays.
void RunPickComparison(pick_comparison_struct& result, int first, int last, SEGYReader& reader,
                       const ImportedPickStore& store, SlotTracePicker& picker, PickComparisonSteps& steps);
