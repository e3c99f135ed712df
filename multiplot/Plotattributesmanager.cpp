#include "multiplot/Plotattributesmanager.h"

#include "framework/utils/Fileutils.h"
#include "framework/utils/Stringutils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

constexpr float DEFAULT_MIN = 0.0f;
constexpr float DEFAULT_MAX = 1000.0f;
constexpr float DEFAULT_RANGE = 10.0f;

std::uint32_t Word(const unsigned char* b)
{
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

std::int32_t Int32At(const unsigned char* b)
{
    return static_cast<std::int32_t>(Word(b));
}

float FloatAt(const unsigned char* b, float fallback)
{
    const float value = std::bit_cast<float>(Word(b));
    return std::isfinite(value) ? value : fallback;
}

void PutWord(std::string& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

void PutInt32(std::string& out, std::int32_t value)
{
    PutWord(out, static_cast<std::uint32_t>(value));
}

void PutFloat(std::string& out, float value)
{
    PutWord(out, std::bit_cast<std::uint32_t>(value));
}

// The first keep of count int32 values at b.
std::vector<std::int32_t> Indexes(const unsigned char* b, std::int64_t count, std::int32_t keep)
{
    std::vector<std::int32_t> list(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, keep)));
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = Int32At(b + 4 * i);
    return list;
}

void TakeRecord(single_plot_attribute_struct& to, const single_plot_attribute_struct& from)
{
    to.SelectedSeries = from.SelectedSeries;
    to.OverlayPlots = from.OverlayPlots;
    to.ScaleMode = from.ScaleMode;
    to.Min = from.Min;
    to.Max = from.Max;
    to.MeanRange = from.MeanRange;
    to.NominalRange = from.NominalRange;
    to.ScaleReserved = from.ScaleReserved;
    to.NumSelected = from.NumSelected;
    to.NumOverlays = from.NumOverlays;
    to.Reserved = from.Reserved;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

void PlotAttributesManager::DecodeAttributeRecords(std::string_view bytes, plot_attribute_map& map)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    std::int64_t at = 0;
    while (size - at >= static_cast<std::int64_t>(ATTRIBUTE_RECORD_FIXED_SIZE)) {
        const unsigned char* b = data + at;
        const std::int32_t numSelected = Int32At(b + 88);
        const std::int32_t numOverlays = Int32At(b + 92);
        const std::int64_t selectedBytes = 4 * std::max<std::int64_t>(numSelected, 0);
        const std::int64_t overlayBytes = 4 * std::max<std::int64_t>(numOverlays, 0);
        const std::int64_t length = static_cast<std::int64_t>(ATTRIBUTE_RECORD_FIXED_SIZE) + selectedBytes + overlayBytes;
        if (length > size - at)
            break; // a last record cut short is left out

        single_plot_attribute_struct record;
        record.ScaleMode = Int32At(b + 64);
        record.Min = FloatAt(b + 68, DEFAULT_MIN);
        record.Max = FloatAt(b + 72, DEFAULT_MAX);
        record.MeanRange = FloatAt(b + 76, DEFAULT_RANGE);
        record.NominalRange = FloatAt(b + 80, DEFAULT_RANGE);
        record.ScaleReserved = Int32At(b + 84);
        record.NumSelected = numSelected;
        record.NumOverlays = numOverlays;
        record.Reserved = Int32At(b + 96);
        record.SelectedSeries = Indexes(b + ATTRIBUTE_RECORD_FIXED_SIZE, numSelected, MULTIPLOT_MAX_SERIES);
        record.OverlayPlots = Indexes(b + ATTRIBUTE_RECORD_FIXED_SIZE + selectedBytes, numOverlays, MULTIPLOT_MAX_OVERLAYS);
        record.ClampCounts();

        // Byte 63 ends every key, also in a file whose key field is full.
        const char* key = reinterpret_cast<const char*>(b);
        std::string text(key, std::find(key, key + ATTRIBUTE_KEY_SIZE - 1, '\0'));
        // A file written here is in key order, so the end is the place to insert.
        map.insert_or_assign(map.end(), std::move(text), std::move(record));
        at += length;
    }
}

std::string PlotAttributesManager::EncodeAttributeRecords(plot_attribute_map& map)
{
    std::string out;
    std::size_t size = 0;
    for (const auto& [key, a] : map)
        size += ATTRIBUTE_RECORD_FIXED_SIZE + 4 * (a.SelectedSeries.size() + a.OverlayPlots.size());
    out.reserve(size);
    single_plot_attribute_map_struct record;
    for (auto& [key, a] : map) {
        a.UpdateCounts();
        SetKey(record, key);
        out.append(record.Key.data(), record.Key.size());
        PutInt32(out, a.ScaleMode);
        PutFloat(out, a.Min);
        PutFloat(out, a.Max);
        PutFloat(out, a.MeanRange);
        PutFloat(out, a.NominalRange);
        PutInt32(out, a.ScaleReserved);
        PutInt32(out, a.NumSelected);
        PutInt32(out, a.NumOverlays);
        PutInt32(out, a.Reserved);
        PutInt32(out, 0);
        for (std::int32_t s : a.SelectedSeries)
            PutInt32(out, s);
        for (std::int32_t p : a.OverlayPlots)
            PutInt32(out, p);
    }
    return out;
}

bool PlotAttributesManager::ReadAttributeFile(const std::string& path, plot_attribute_map& map)
{
    if (!FileExists(path))
        return false;
    std::string bytes;
    std::string error;
    if (!Utils::ReadWholeFile(path, bytes, error))
        return false;
    DecodeAttributeRecords(bytes, map);
    return true;
}

bool PlotAttributesManager::WriteAttributeFile(const std::string& path, plot_attribute_map& map, std::string& error)
{
    return Utils::WriteFileAtomically(path, EncodeAttributeRecords(map), error);
}

void PlotAttributesManager::SetKey(single_plot_attribute_map_struct& record, const std::string& key)
{
    record.Key.fill('\0');
    std::copy_n(key.begin(), std::min(key.size(), ATTRIBUTE_KEY_SIZE - 1), record.Key.begin());
}

std::string PlotAttributesManager::KeyOfPlot(const std::string& plotName)
{
    std::string head;
    std::string tail;
    SplitAtFirst(plotName, head, tail, ' ', true);
    return Utf8ToLatin1(tail);
}

void PlotAttributesManager::ApplyDefaultAttributes(std::int32_t plot, std::int32_t seriesCount)
{
    single_plot_parms_struct& record = data_->Plots[static_cast<std::size_t>(plot)];
    single_plot_attribute_struct& a = record.Attributes;
    a.ScaleMode = seriesCount;
    a.Min = DEFAULT_MIN;
    a.Max = DEFAULT_MAX;
    a.MeanRange = DEFAULT_RANGE;
    a.NominalRange = DEFAULT_RANGE;
    a.SelectedSeries = {0};
    record.ActiveSeries = 0;
}

bool PlotAttributesManager::Load(const std::string& path, std::int32_t plotCount, std::int32_t seriesCount,
                                 [[maybe_unused]] std::int32_t plotType)
{
    const std::int32_t plots = std::clamp(plotCount, 0, static_cast<std::int32_t>(data_->Plots.size()));
    if (!FileExists(path)) {
        for (std::int32_t p = 0; p < plots; ++p)
            ApplyDefaultAttributes(p, seriesCount);
        return false;
    }
    plot_attribute_map map;
    if (!ReadAttributeFile(path, map))
        return false;
    if (data_->Overlays.size() < static_cast<std::size_t>(plots))
        data_->Overlays.resize(static_cast<std::size_t>(plots));
    for (std::int32_t p = 0; p < plots; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        const auto entry = i < data_->PlotNames.size() ? map.find(KeyOfPlot(data_->PlotNames[i])) : map.end();
        if (entry == map.end()) {
            ApplyDefaultAttributes(p, seriesCount);
            continue;
        }
        TakeRecord(data_->Plots[i].Attributes, entry->second);
        data_->Overlays[i] = entry->second.OverlayPlots;
    }
    return true;
}

bool PlotAttributesManager::Save(const std::string& path, std::int32_t plotCount, std::string& error)
{
    plot_attribute_map map;
    ReadAttributeFile(path, map);
    const std::int32_t plots = std::clamp(plotCount, 0, static_cast<std::int32_t>(data_->Plots.size()));
    for (std::int32_t p = 0; p < plots; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        single_plot_attribute_struct& a = data_->Plots[i].Attributes;
        a.OverlayPlots = i < data_->Overlays.size() ? data_->Overlays[i] : std::vector<std::int32_t>();
        const std::string key = i < data_->PlotNames.size() ? KeyOfPlot(data_->PlotNames[i]) : std::string();
        TakeRecord(map[key], a);
    }
    return WriteAttributeFile(path, map, error);
}
