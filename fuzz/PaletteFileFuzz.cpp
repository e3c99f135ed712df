// Feeds arbitrary bytes to the palette file's reader over the default colours; the colours read
// must encode to the file's first 64 bytes (the defaults' bytes where the file is shorter).
#include "multiplot/Multiplotcolours.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool alternative : {false, true}) {
        multiplot_colours_struct colours = DefaultMultiplotColours(alternative);
        std::string expected = EncodePalette(colours);
        expected.replace(0, std::min(bytes.size(), PALETTE_FILE_SIZE), bytes.substr(0, PALETTE_FILE_SIZE));
        ApplyPaletteBytes(colours, bytes);
        if (EncodePalette(colours) != expected)
            std::abort();
    }
    return 0;
}
