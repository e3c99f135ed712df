/*
 * Tests the multiplot colour set. It covers the two default palettes chosen by a flag and a
 * 64-byte palette encoding that must decode back to the same bytes. It also checks that any other
 * size is refused and that colour menu tags map to colour fields. Each test starts from a fresh
 * struct built by DefaultMultiplotColours, so the tests share no state.
 */
#include "multiplot/Multiplotcolours.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiplotColours, DefaultAndAlternativeSets)
{
    const multiplot_colours_struct normal = DefaultMultiplotColours(false);
    EXPECT_EQ(normal.series[0], 0x808000u); // teal
    EXPECT_EQ(normal.series[5], 0x000080u); // maroon
    EXPECT_EQ(normal.series[8], 0u);
    EXPECT_EQ(normal.background, 0u);
    EXPECT_EQ(normal.edit, 0xFFFFFFu);
    EXPECT_EQ(normal.cursor, 0x808080u);
    const multiplot_colours_struct alternative = DefaultMultiplotColours(true);
    EXPECT_EQ(alternative.series[0], 0x00FF00u);
    EXPECT_EQ(alternative.series[7], 0x808080u);
    EXPECT_EQ(alternative.nominal, 0x0000FFu);
}

TEST(MultiplotColours, PaletteBytesRoundTripInFileOrder)
{
    multiplot_colours_struct c = DefaultMultiplotColours(false);
    for (std::size_t i = 0; i < c.series.size(); ++i)
        c.series[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
    c.interpolation = 0x11;
    c.edit = 0x22;
    c.cursor = 0x33;
    c.nominal = 0x44;
    c.grid = 0x55;
    c.background = 0xFF000066; // the top byte travels too
    const std::string bytes = EncodePalette(c);
    // 64 bytes are 16 four-byte colours. Cursor's low byte at offset 48 puts it at slot 12, after
    // the series slots and the interpolation and edit colours, and background fills the last slot.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x02);
    EXPECT_EQ(static_cast<unsigned char>(bytes[48]), 0x33); // cursor before nominal
    EXPECT_EQ(static_cast<unsigned char>(bytes[63]), 0xFF);
    // Decoding into the other default set shows that each encoded field is overwritten rather than
    // merged.
    multiplot_colours_struct read = DefaultMultiplotColours(true);
    ASSERT_TRUE(DecodePalette(bytes, read));
    EXPECT_EQ(EncodePalette(read), bytes);
    EXPECT_EQ(read.background, 0xFF000066u);
}

TEST(MultiplotColours, AFileOfAnotherSizeIsNoPalette)
{
    const std::string palette = EncodePalette(DefaultMultiplotColours(true));
    for (const std::string& bytes : {palette.substr(0, 10), palette.substr(0, 63), palette + '\0', std::string()}) {
        multiplot_colours_struct c = DefaultMultiplotColours(false);
        EXPECT_FALSE(DecodePalette(bytes, c)) << bytes.size();
        // A refused size leaves the target untouched, so it still encodes exactly like the normal
        // defaults.
        EXPECT_EQ(EncodePalette(c), EncodePalette(DefaultMultiplotColours(false))) << bytes.size();
    }
}

TEST(MultiplotColours, ColourMenuTagsNameTheirColours)
{
    multiplot_colours_struct c;
    const struct {
        std::int32_t tag;
        std::uint32_t* colour;
    } cases[] = {{0, &c.series[0]},  {2, &c.series[2]}, {3, &c.background},    {4, &c.grid},    {5, &c.cursor},
                 {6, &c.nominal},    {7, &c.interpolation}, {8, &c.edit},      {9, nullptr},    {-1, nullptr}};
    // With 3 as the last argument, tags 0 to 2 name series slots and 3 to 8 name the fixed colours
    // in turn; tag 9 and negative tags give null.
    for (const auto& entry : cases)
        EXPECT_EQ(ColourOfMenuTag(c, entry.tag, 3), entry.colour) << entry.tag;
}

} // namespace
