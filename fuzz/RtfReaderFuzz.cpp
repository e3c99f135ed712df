// Feeds arbitrary bytes to the text viewers' RTF reader, and writes what it read back as RTF and
// reads that again: the text must come back unchanged.
#include "framework/gui/Rtftext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Gui::IsRtf(bytes);
    const Gui::RtfRuns runs = Gui::ParseRtf(bytes);
    const QString text = Gui::RunsText(runs);
    const Gui::RtfRuns again = Gui::ParseRtf(Gui::WriteRtf(runs, "Courier New"));
    if (Gui::RunsText(again) != text)
        std::abort(); // writing and reading lost or changed text
    return 0;
}
