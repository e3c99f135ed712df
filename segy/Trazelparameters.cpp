/*
 * Assign zeroes the whole buffer before copying at most 31 bytes, so the text stays terminated;
 * View and == stop at the first NUL within 32 bytes.
 */
#include "segy/Trazelparameters.h"

#include <algorithm>
#include <cstring>

void sps_constant_struct::Assign(std::string_view value)
{
    std::fill(std::begin(text), std::end(text), '\0');
    value.copy(text, std::min(value.size(), Capacity - 1));
}

std::string_view sps_constant_struct::View() const
{
    return std::string_view(text, strnlen(text, Capacity));
}

bool sps_constant_struct::operator==(const sps_constant_struct& other) const
{
    return std::strncmp(text, other.text, Capacity) == 0;
}
