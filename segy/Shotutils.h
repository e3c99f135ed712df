// The search for the shot summary nearest to an x value.
#pragma once

#include "segy/Domaindefinitions.h"

#include <vector>

// The position in shots (ascending by value) of the summary whose value is nearest to x; on a tie
// the lower position. An x below the first value gives 0, above the last the last position; an
// empty list, a list of one and an x that is not a number give 0.
int FindNearestShot(const std::vector<shot_summary_struct>& shots, double x);
