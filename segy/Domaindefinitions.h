// Records of the engine shared with the Multiplot window.
#pragma once

#include <cstdint>
#include <string>

// One kept trace (or shot) of a comparison: the x value at which it stands in a plotted series
// and what is shown for it. A list of summaries is held in ascending order of value.
struct shot_summary_struct {
    std::int32_t number = 0; // the shot's or trace's number, as shown
    double value = 0.0;      // its x value
    std::int32_t index = -1; // a further number shown after the value, -1 for none
    std::string text1;       // shown after the value and index when not empty
    std::string text2;
    std::string text3;

    // The number in decimal, right-aligned in a field of width characters when width is 1 or more.
    std::string NumberText(int width) const;
    // The value as "0.00", then " " and the index unless it is -1, then " " and text1 unless empty.
    std::string ValueText() const;
};
