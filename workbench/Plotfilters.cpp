/*
 * Holds the table of what each filter combo item asks for, finds an item by its code in
 * FILTER_KINDS, and packs the three slots' items and parameters into the project's filter block,
 * which is emptied first so that no earlier filter survives a rebuild.
 */
#include "workbench/Plotfilters.h"

std::array<filter_struct, FILTER_KINDS.size()> MakeFilterDescriptions()
{
    const std::string f = "Freq (Hz)";
    const std::string s = "Slope (dB/Oct)";
    // Item 0 stays value-initialised: no parameters and every caption empty, so all its rows are
    // hidden.
    std::array<filter_struct, FILTER_KINDS.size()> d{};
    d[1] = {0, 4, 0, {f, f, f, f, "", ""}};
    d[2] = {0, 4, 0, {f, f, f, f, "", ""}};
    d[3] = {0, 2, 1, {"", f, f, "", "", ""}};
    d[4] = {0, 2, 0, {f, f, "", "", "", ""}};
    d[5] = {0, 4, 0, {f, s, f, s, "", ""}};
    d[6] = {0, 4, 0, {f, s, f, s, "", ""}};
    d[7] = {0, 2, 1, {"", f, s, "", "", ""}};
    d[8] = {0, 2, 0, {f, s, "", "", "", ""}};
    d[9] = {0, 1, 0, {"Pseudo freq (Hz)", "", "", "", "", ""}};
    d[10] = {0, 1, 0, {"Phase shift (deg)", "", "", "", "", ""}};
    d[11] = {0, 2, 0, {"Shift (sec)", f, "", "", "", ""}};
    return d;
}

int FilterItemOfCode(int code)
{
    for (std::size_t i = 0; i < FILTER_KINDS.size(); ++i)
        if (FILTER_KINDS[i].code == code)
            return static_cast<int>(i);
    return -1;
}

void RebuildFilterBlock(filter_parms_struct& block, const std::array<filter_slot_input_struct, FILTER_SLOTS>& inputs,
                        double filterLength, bool minimumPhase)
{
    block.FilterNumFilters = 0;
    block.FilterType.fill(FILTER_NONE);
    block.Filter.fill(0.0);
    for (const filter_slot_input_struct& slot : inputs) {
        // Item 0 and out-of-range items leave no gap: the used slots are packed from position 0
        // on.
        if (slot.item <= 0 || slot.item >= static_cast<int>(FILTER_KINDS.size()))
            continue;
        const int w = block.FilterNumFilters++;
        // With no slot used, the length and the phasing keep their previous values.
        block.FilterLength = filterLength;
        block.FilterMP = minimumPhase ? 1 : 0;
        block.FilterType[static_cast<std::size_t>(w)] = FILTER_KINDS[static_cast<std::size_t>(slot.item)].code;
        for (int i = 0; i < FILTER_SLOT_PARAMETERS; ++i)
            block.Filter[static_cast<std::size_t>(FILTER_SLOT_PARAMETERS * w + i)] =
                slot.parameters[static_cast<std::size_t>(i)];
    }
}
