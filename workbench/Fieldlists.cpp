/*
 * Rules for the Export and Import field lists, worked on row indexes and definition indexes alone;
 * the window applies the results to its widgets.
 */
#include "workbench/Fieldlists.h"

#include "workbench/Pickimport.h"

#include <algorithm>

std::vector<int> RowsAcceptedIntoChosen(FieldListKind kind, int chosenCount, std::span<const int> selectedRows)
{
    const int limit = kind == FieldListKind::Input ? IMPORT_KEY_POSITIONS : MAX_CHOSEN_FIELDS;
    // With the Input limit of seven, a list holding five entries and a selection of four rows
    // takes the first two rows. room stays at zero when the list is already full or over its
    // limit.
    const auto room = static_cast<std::size_t>(std::max(limit - chosenCount, 0));
    return {selectedRows.begin(), selectedRows.begin() + static_cast<std::ptrdiff_t>(std::min(room, selectedRows.size()))};
}

bool InputKeysWithinReach(std::span<const std::int32_t> fields, std::int32_t pickField)
{
    // From IMPORT_KEY_POSITIONS on, only skipped columns and the pick time may stand.
    for (std::size_t k = IMPORT_KEY_POSITIONS; k < fields.size(); ++k)
        if (fields[k] != SKIP_FIELD_INDEX && fields[k] != pickField)
            return false;
    return true;
}

std::vector<std::int32_t> MovedEntry(std::span<const std::int32_t> fields, int from, int to)
{
    std::vector<std::int32_t> moved(fields.begin(), fields.end());
    const int count = static_cast<int>(moved.size());
    // An out-of-range index on either side returns an unchanged copy.
    if (from < 0 || from >= count || to < 0 || to >= count)
        return moved;
    const std::int32_t entry = moved[static_cast<std::size_t>(from)];
    moved.erase(moved.begin() + from);
    // to is the entry's position in the final list, since it is counted after the erase.
    moved.insert(moved.begin() + to, entry);
    return moved;
}

bool AcceptsFieldDrop(bool sourceIsChosen, bool targetIsChosen, int selectedInSource)
{
    // A drop from Available onto Available is refused.
    if (!sourceIsChosen)
        return targetIsChosen;
    // Reordering within the chosen list is refused for a multiple selection.
    return !targetIsChosen || selectedInSource <= 1;
}
