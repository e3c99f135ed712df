// Feeds arbitrary bytes to the plot attribute file's reader, writes what it read and reads that
// back (which must give the same records), and loads the file into a small window's plots with
// the checks a window makes before it uses the stored indexes.
#include "fuzz/FuzzScratchFile.h"
#include "multiplot/Multiplotrequest.h"
#include "multiplot/Plotattributesmanager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool SameRecords(const plot_attribute_map& a, const plot_attribute_map& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        const single_plot_attribute_struct& x = i->second;
        const single_plot_attribute_struct& y = j->second;
        if (i->first != j->first || x.ScaleMode != y.ScaleMode || x.Min != y.Min ||
            x.Max != y.Max || x.SelectedSeries != y.SelectedSeries || x.OverlayPlots != y.OverlayPlots)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    plot_attribute_map read;
    PlotAttributesManager::DecodeAttributeRecords(bytes, read);
    for (const auto& [key, record] : read) {
        if (key.size() >= ATTRIBUTE_KEY_SIZE || record.SelectedSeries.size() > MULTIPLOT_MAX_SERIES ||
            record.OverlayPlots.size() > MULTIPLOT_MAX_OVERLAYS)
            std::abort();
    }
    plot_attribute_map copy = read;
    plot_attribute_map again;
    PlotAttributesManager::DecodeAttributeRecords(PlotAttributesManager::EncodeAttributeRecords(copy), again);
    if (!SameRecords(read, again))
        std::abort();

    const Fuzz::ScratchFile file("input.att", bytes);
    MultiplotData window;
    window.PlotNames = {"Computed Pick", "Imported Pick", "Computed - Imported", "Offset"};
    window.Plots.resize(window.PlotNames.size());
    window.Overlays.resize(window.PlotNames.size());
    PlotAttributesManager(&window).Load(file.Path(), 4, 2, 0);
    CheckStoredIndexes(window, 4, 2);
    for (std::size_t p = 0; p < window.Plots.size(); ++p) {
        for (std::int32_t s : window.Plots[p].Attributes.SelectedSeries) {
            if (s < 0 || s >= 2)
                std::abort();
        }
        for (std::int32_t overlay : window.Overlays[p]) {
            if (overlay < 0 || overlay >= 4)
                std::abort();
        }
    }
    return 0;
}
