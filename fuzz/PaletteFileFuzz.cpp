// Feeds arbitrary bytes to the palette file's reader over the default colours: a file of exactly
// 64 bytes must give colours that encode to those bytes, any other leaves the colours as they were.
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
        const std::string before = EncodePalette(colours);
        const bool taken = DecodePalette(bytes, colours);
        if (taken != (size == PALETTE_FILE_SIZE))
            std::abort();
        if (EncodePalette(colours) != (taken ? bytes : before))
            std::abort();
    }
    return 0;
}
