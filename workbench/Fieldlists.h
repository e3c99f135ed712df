// The rules of the paired field lists of the Export and Import pages: an Available list and the
// chosen list (Output or Input) whose order is the order of the columns. Entries are definition
// indexes (the pick time's is the highest; SKIP_FIELD_INDEX marks a skipped import column).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum class FieldListKind { Output, Input };

// The chosen lists hold at most as many entries as the parameters' field arrays.
inline constexpr int MAX_CHOSEN_FIELDS = 100;

// The rows of the selection (in their order) that a move into the chosen list takes: the Output
// list takes entries up to its limit; the Input list takes an entry only while it holds fewer
// than seven, so that every key keeps a place whose trace value is kept.
std::vector<int> RowsAcceptedIntoChosen(FieldListKind kind, int chosenCount, std::span<const int> selectedRows);

// Whether every key entry of an Input list (any entry but a skipped column and the pick time)
// lies among its first seven positions.
bool InputKeysWithinReach(std::span<const std::int32_t> fields, std::int32_t pickField);

// The list with the entry at from moved to position to.
std::vector<std::int32_t> MovedEntry(std::span<const std::int32_t> fields, int from, int to);

// Whether a drop from source on target is taken: from the Available list onto the chosen list, or
// from the chosen list onto either list (a reorder only with one entry selected).
bool AcceptsFieldDrop(bool sourceIsChosen, bool targetIsChosen, int selectedInSource);
