/*
 * Builds the default Multiplot colour sets, converts colours to and from the 64-byte palette file,
 * and maps colour-menu tags to colour fields. FileOrder lists pointers to the sixteen fields in
 * file order, so EncodePalette and DecodePalette read and write through the same sequence, four
 * bytes per colour with the lowest byte first.
 */
#include "multiplot/Multiplotcolours.h"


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
    // The ten series fill slots 0 to 9, and the six element colours follow in slots 10 to 15.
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
    // FileOrder takes a non-const reference, so encoding walks a copy rather than the caller's
    // colours.
    multiplot_colours_struct copy = colours;
    std::string bytes;
    bytes.reserve(PALETTE_FILE_SIZE);
    for (const std::uint32_t* colour : FileOrder(copy)) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((*colour >> shift) & 0xFF));
    }
    return bytes;
}

bool DecodePalette(std::string_view bytes, multiplot_colours_struct& colours)
{
    // The size is checked before anything is written, so a wrong-sized input leaves every colour
    // as it was.
    if (bytes.size() != PALETTE_FILE_SIZE)
        return false;
    std::size_t at = 0;
    for (std::uint32_t* colour : FileOrder(colours)) {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << shift;
        *colour = value;
    }
    return true;
}

std::string PaletteSizeErrorText(const std::string& path)
{
    return "File: " + path + " - not a palette file: a palette file holds exactly 64 bytes";
}

std::uint32_t* ColourOfMenuTag(multiplot_colours_struct& colours, std::int32_t tag, std::int32_t seriesCount)
{
    // A tag is a series only when it is below both seriesCount and the ten series slots; with 4
    // series, tag 5 gives element 1, the grid, and tag 10 or any negative tag gives null.
    if (tag >= 0 && tag < seriesCount && tag < static_cast<std::int32_t>(colours.series.size()))
        return &colours.series[static_cast<std::size_t>(tag)];
    std::uint32_t* const elements[] = {&colours.background, &colours.grid,          &colours.cursor,
                                       &colours.nominal,    &colours.interpolation, &colours.edit};
    const std::int32_t element = tag - seriesCount;
    return element >= 0 && element < 6 ? elements[element] : nullptr;
}
