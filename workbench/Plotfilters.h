// The filter panels of the Plot page: what each item of the filter combo boxes asks for (its
// parameter rows and their captions) and the rebuild of the project's filter block from the three
// filter slots.
#pragma once

#include "segy/Filteroperators.h"
#include "segy/Trazelparameters.h"

#include <array>
#include <string>

// One item of the filter combo boxes: the number of parameters, the first parameter row and the
// caption of each of the six rows (an empty caption hides the row).
struct filter_struct {
    int reserved = 0;
    int numParameters = 0;
    int firstRow = 0;
    std::array<std::string, FILTER_SLOT_PARAMETERS> captions;
};

// The twelve descriptions, in the order of FILTER_KINDS.
std::array<filter_struct, FILTER_KINDS.size()> MakeFilterDescriptions();

// The combo item whose code is the given one; -1 when no item has it.
int FilterItemOfCode(int code);

// What one filter slot's controls show.
struct filter_slot_input_struct {
    int item = 0; // the combo's item, 0 "None"
    std::array<double, FILTER_SLOT_PARAMETERS> parameters{};
};

// Rebuilds the block from the slots: no filters, every type FILTER_NONE and every value 0, then
// each slot whose item is not "None", in slot order, is packed into the next used position with
// its code and six parameters; with any slot used, the length and the phasing are taken too.
void RebuildFilterBlock(filter_parms_struct& block, const std::array<filter_slot_input_struct, FILTER_SLOTS>& inputs,
                        double filterLength, bool minimumPhase);
