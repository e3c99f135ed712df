// The colours of a Multiplot window (0x00BBGGRR values) and their palette file: 64 bytes, sixteen
// little-endian 32-bit colours in the order series 1 to 10, Interpolation, Edit, Cursor, Nominal,
// Grid, Background.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct multiplot_colours_struct {
    std::array<std::uint32_t, 10> series{};
    std::uint32_t interpolation = 0;
    std::uint32_t edit = 0;
    std::uint32_t nominal = 0;
    std::uint32_t cursor = 0;
    std::uint32_t grid = 0;
    std::uint32_t background = 0;
};

inline constexpr std::size_t PALETTE_FILE_SIZE = 64;

// The default colours, or the alternative series colours.
multiplot_colours_struct DefaultMultiplotColours(bool alternative);

// The palette file's bytes for the colours.
std::string EncodePalette(const multiplot_colours_struct& colours);
// The colours of a palette file's bytes; false, with the colours unchanged, unless there are
// exactly 64 bytes.
bool DecodePalette(std::string_view bytes, multiplot_colours_struct& colours);
// The message for a file that is not the size of a palette.
std::string PaletteSizeErrorText(const std::string& path);

// The colour that a colour-menu item sets, by its tag: series 0 .. seriesCount - 1, then
// Background, Grid, Cursor, Nominal, Interpolation and Edit; none for any other tag.
std::uint32_t* ColourOfMenuTag(multiplot_colours_struct& colours, std::int32_t tag, std::int32_t seriesCount);
