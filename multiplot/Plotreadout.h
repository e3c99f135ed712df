// The rules of the Multiplot's read-out under the mouse that need no window: the world point of a
// pixel, the texts of the x and value read-outs, and which overlay a patch of pixels names.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Read-out texts are cut to this many characters.
inline constexpr std::size_t READOUT_MAX_LENGTH = 255;

struct world_point_struct {
    double x = 0.0;
    double y = 0.0;
};
// The world point of a pixel of a screen panel.
world_point_struct ReadoutWorldPoint(const plot_transform_struct& t, std::int32_t px, std::int32_t py);

// What the x read-out shows for a world x.
struct readout_x_inputs_struct {
    double xw = 0.0;
    bool xShowsShotPoints = true;
    const std::vector<shot_summary_struct>* shots = nullptr;
    std::int32_t shot = 0; // the nearest shot's index in shots
    std::string readoutFormat;
    bool showValueText = false;
    bool showShotText = false;
    const MultiplotData* data = nullptr; // its time texts
};
struct readout_x_texts_struct {
    std::string xcoord;
    bool timeShown = false; // time holds the time read-out; else that read-out keeps its text
    std::string time;
    bool shotNumberShown = false; // shotNumber is the number shown
    std::int32_t shotNumber = 0;
};
// With shot points shown and shot summaries at hand: the nearest shot's value text, its second
// text or its number, and as time the two time texts of that shot or else its third text.
// Otherwise x in the read-out format, the time untouched.
readout_x_texts_struct ReadoutXTexts(const readout_x_inputs_struct& in);

// The value read-out of a point: empty for a rejected point (status below 3) or a missing value.
std::string ReadoutValueText(std::int32_t status, double value, const std::string& format);

// The colour of overlay ordinal k among overlayCount overlays (0 the plot itself): red shading to
// lime. The drawing, the overlay key and the read-out all take it from here, so that their colours
// match to the bit.
std::uint32_t OverlayColour(std::int32_t ordinal, std::int32_t overlayCount);

// The 25 pixels around the pointer, for i from x - 2 to x + 2 and for each i, j from y - 2 to y + 2
// (colours 0x00BBGGRR; pixels outside the picture hold a value no colour has).
using pixel_patch = std::array<std::uint32_t, 25>;
// The overlay ordinal (0 the plot itself, k overlay k - 1) whose colour among overlayCount
// overlays the last matching pixel of the patch has; -1 when no pixel matches.
std::int32_t OverlayUnderPointer(const pixel_patch& patch, std::int32_t overlayCount);
