#include "multiplot/Multiplotcolours.h"

#include <algorithm>

namespace {

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t MAROON = 0x000080;
constexpr std::uint32_t GREEN = 0x008000;
constexpr std::uint32_t TEAL = 0x808000;
constexpr std::uint32_t GRAY = 0x808080;
constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t LIME = 0x00FF00;
constexpr std::uint32_t YELLOW = 0x00FFFF;
constexpr std::uint32_t BLUE = 0xFF0000;
constexpr std::uint32_t FUCHSIA = 0xFF00FF;
constexpr std::uint32_t AQUA = 0xFFFF00;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// The sixteen colours in the order of the palette file.
std::array<std::uint32_t*, 16> FileOrder(multiplot_colours_struct& c)
{
    std::array<std::uint32_t*, 16> slots{};
    for (std::size_t i = 0; i < c.series.size(); ++i)
        slots[i] = &c.series[i];
    slots[10] = &c.interpolation;
    slots[11] = &c.edit;
    slots[12] = &c.cursor;
    slots[13] = &c.nominal;
    slots[14] = &c.grid;
    slots[15] = &c.background;
    return slots;
}

} // namespace

multiplot_colours_struct DefaultMultiplotColours(bool alternative)
{
    multiplot_colours_struct c;
    if (alternative)
        c.series = {LIME, AQUA, YELLOW, FUCHSIA, RED, BLUE, GREEN, GRAY, BLACK, BLACK};
    else
        c.series = {TEAL, YELLOW, FUCHSIA, LIME, RED, MAROON, GREEN, BLUE, BLACK, BLACK};
    c.interpolation = RED;
    c.edit = WHITE;
    c.nominal = RED;
    c.cursor = GRAY;
    c.grid = GRAY;
    c.background = BLACK;
    return c;
}

std::string EncodePalette(const multiplot_colours_struct& colours)
{
    multiplot_colours_struct copy = colours;
    std::string bytes;
    bytes.reserve(PALETTE_FILE_SIZE);
    for (const std::uint32_t* colour : FileOrder(copy)) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((*colour >> shift) & 0xFF));
    }
    return bytes;
}

void ApplyPaletteBytes(multiplot_colours_struct& colours, std::string_view bytes)
{
    std::string merged = EncodePalette(colours);
    std::copy_n(bytes.begin(), std::min(bytes.size(), merged.size()), merged.begin());
    std::size_t at = 0;
    for (std::uint32_t* colour : FileOrder(colours)) {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(merged[at++])) << shift;
        *colour = value;
    }
}
