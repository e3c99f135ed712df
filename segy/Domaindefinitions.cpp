/*
 * Formats a summary's number and value for display; NumberText(5) for number 42 gives "   42", and
 * a width below 1 gives the plain "42".
 */
#include "segy/Domaindefinitions.h"

#include "framework/utils/Numbertext.h"

std::string shot_summary_struct::NumberText(int width) const
{
    return width >= 1 ? Utils::FormatPrintf("%*d", width, number) : Utils::FormatPrintf("%d", number);
}

std::string shot_summary_struct::ValueText() const
{
    std::string text = Utils::FormatFloat("0.00", value);
    if (index != -1)
        text.append(" ").append(Utils::FormatPrintf("%d", index));
    if (!text1.empty())
        text.append(" ").append(text1);
    return text;
}
