// Feeds arbitrary bytes to the text viewers' decoding of text files, and encodes the text again
// in the encoding it was read in: decoding that gives the same text.
#include "framework/gui/Logviewtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Gui::DecodedText decoded = Gui::DecodeText(bytes);
    const Gui::DecodedText again = Gui::DecodeText(Gui::EncodeText(decoded.text, decoded.encoding));
    if (again.text != decoded.text)
        std::abort(); // saving in the file's own encoding would change the text
    return 0;
}
