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
// Reads the bytes of a palette file over the colours: a short file changes only the colours (and
// the low-order bytes of a colour) it reaches; bytes after the sixteenth colour are ignored.
void ApplyPaletteBytes(multiplot_colours_struct& colours, std::string_view bytes);
