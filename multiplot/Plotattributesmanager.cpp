/*
 * Reads and writes per-plot attribute files: a run of little-endian records, each a fixed part of
 * ATTRIBUTE_RECORD_FIXED_SIZE bytes (the key in bytes 0 to 63, then the scale mode, four floats
 * and int32 fields with the selected and overlay counts at bytes 88 and 92) followed by the
 * selected-series list and the overlay list, 4 bytes an entry. IndexRecords finds the whole
 * records without decoding them. Load matches each plot's key from PlotKey against them, decodes a
 * hit into data_ and gives a miss the defaults. Save reads the existing file into a map, replaces
 * the current plots' entries and writes the whole map back, so records of other plots in the file
 * stay.
 */
#include "multiplot/Plotattributesmanager.h"

#include "framework/utils/Filecontents.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Stringutils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

constexpr float DEFAULT_MIN = 0.0f;
constexpr float DEFAULT_MAX = 1000.0f;
constexpr float DEFAULT_RANGE = 10.0f;

// The bytes are assembled lowest first, so the result does not depend on the host's byte order.
std::uint32_t Word(const unsigned char* b)
{
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

std::int32_t Int32At(const unsigned char* b)
{
    return static_cast<std::int32_t>(Word(b));
}

// A NaN or infinite value becomes the fallback; for example, an unreadable Max becomes 1000.
float FloatAt(const unsigned char* b, float fallback)
{
    const float value = std::bit_cast<float>(Word(b));
    return std::isfinite(value) ? value : fallback;
}

// The lowest byte is written first, the order Word reads.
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
void AssignIndexes(std::vector<std::int32_t>& list, const unsigned char* b, std::int64_t count, std::int32_t keep)
{
    // The count is clamped to 0 to keep, so a negative count gives an empty list. The record's
    // length in IndexRecords still uses the full count, so entries beyond keep are skipped, never
    // read as the next record.
    list.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, keep)));
    if (list.empty())
        return;
    // On a little-endian host the bytes already have the int32 layout, so one block copy replaces
    // the per-word loop.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(list.data(), b, 4 * list.size());
    } else {
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = Int32At(b + 4 * i);
    }
}

std::int64_t ListBytes(std::int32_t count)
{
    // A negative count takes no bytes, so a damaged count cannot move reading backwards; the
    // 64-bit result keeps 4 * INT32_MAX from overflowing.
    return 4 * std::max<std::int64_t>(count, 0);
}

// A whole record of a file's bytes: where it starts and the length of its key.
struct record_ref {
    std::uint32_t offset = 0;
    std::uint32_t keyLength = 0;
};

std::string_view KeyOf(std::string_view bytes, const record_ref& r)
{
    return bytes.substr(r.offset, r.keyLength);
}

// The whole records of the bytes, in file order; reading stops at a record cut short (and at
// 4 GiB, beyond any file written here). rising: every key is above the one before it.
std::vector<record_ref> IndexRecords(std::string_view bytes, bool& rising)
{
    std::vector<record_ref> records;
    records.reserve(bytes.size() / ATTRIBUTE_RECORD_FIXED_SIZE);
    rising = true;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Offsets are kept as uint32, so bytes past UINT32_MAX are not looked at.
    const std::int64_t size = std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size()), UINT32_MAX);
    std::int64_t at = 0;
    // A tail shorter than the fixed part is ignored.
    while (size - at >= static_cast<std::int64_t>(ATTRIBUTE_RECORD_FIXED_SIZE)) {
        const unsigned char* b = data + at;
        // For example, 2 selected series and 1 overlay give the fixed size plus 12 bytes.
        const std::int64_t length = static_cast<std::int64_t>(ATTRIBUTE_RECORD_FIXED_SIZE) + ListBytes(Int32At(b + 88)) +
                                    ListBytes(Int32At(b + 92));
        // A record whose lists run past the end stops reading, and the records before it still
        // count.
        if (length > size - at)
            break;
        // Byte 63 ends every key, also in a file whose key field is full.
        const char* key = bytes.data() + at;
        const record_ref record{static_cast<std::uint32_t>(at),
                                static_cast<std::uint32_t>(std::find(key, key + ATTRIBUTE_KEY_SIZE - 1, '\0') - key)};
        // A key equal to the one before also clears rising, so files with duplicate keys go
        // through SortByKey as well.
        if (rising && !records.empty() && KeyOf(bytes, records.back()) >= KeyOf(bytes, record))
            rising = false;
        records.push_back(record);
        at += length;
    }
    return records;
}

// The record at b over every field of r.
void DecodeRecord(const unsigned char* b, single_plot_attribute_struct& r)
{
    r.ScaleMode = Int32At(b + 64);
    r.Min = FloatAt(b + 68, DEFAULT_MIN);
    r.Max = FloatAt(b + 72, DEFAULT_MAX);
    r.MeanRange = FloatAt(b + 76, DEFAULT_RANGE);
    r.NominalRange = FloatAt(b + 80, DEFAULT_RANGE);
    r.ScaleReserved = Int32At(b + 84);
    r.NumSelected = Int32At(b + 88);
    r.NumOverlays = Int32At(b + 92);
    r.Reserved = Int32At(b + 96);
    const unsigned char* lists = b + ATTRIBUTE_RECORD_FIXED_SIZE;
    AssignIndexes(r.SelectedSeries, lists, r.NumSelected, MULTIPLOT_MAX_SERIES);
    // The overlay list starts after the whole selected list as counted in the file, not after the
    // part kept.
    AssignIndexes(r.OverlayPlots, lists + ListBytes(r.NumSelected), r.NumOverlays, MULTIPLOT_MAX_OVERLAYS);
    r.ClampCounts();
}

// The records by key, in key order, the last of several with one key kept.
void SortByKey(std::vector<record_ref>& records, std::string_view bytes)
{
    // The stable sort keeps file order among equal keys, so the last of a run is the one later in
    // the file and is the one kept: keys B1, A, B2 give A, B2.
    const auto before = [&](const record_ref& a, const record_ref& b) { return KeyOf(bytes, a) < KeyOf(bytes, b); };
    std::stable_sort(records.begin(), records.end(), before);
    std::vector<record_ref> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 == records.size() || KeyOf(bytes, records[i + 1]) != KeyOf(bytes, records[i]))
            kept.push_back(records[i]);
    }
    records.swap(kept);
}

// The key of a plot's name, in the buffer when it is not ASCII.
std::string_view PlotKey(std::string_view name, std::string& buffer)
{
    // The key is the name after its first blank, trimmed, and a name without a blank gives the
    // empty key. A non-ASCII key is converted to Latin-1 in the buffer, so the returned view lasts
    // only as long as the buffer and until the next call.
    const std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos)
        return {};
    const std::string_view tail = TrimView(name.substr(blank + 1));
    if (std::all_of(tail.begin(), tail.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return tail;
    buffer = Utf8ToLatin1(tail);
    return buffer;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // The error_code form reports failure without throwing, and an empty path counts as missing.
    return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

// Unlike Load, this keeps the file's order unsorted and ignores rising; a later record with the
// same key replaces the earlier one, the same rule SortByKey keeps.
void PlotAttributesManager::DecodeAttributeRecords(std::string_view bytes, plot_attribute_map& map)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool rising = true;
    for (const record_ref& record : IndexRecords(bytes, rising)) {
        single_plot_attribute_struct attributes;
        DecodeRecord(data + record.offset, attributes);
        // A file written here is in key order, so the end is the place to insert.
        map.insert_or_assign(map.end(), std::string(KeyOf(bytes, record)), std::move(attributes));
    }
}

std::string PlotAttributesManager::EncodeAttributeRecords(plot_attribute_map& map)
{
    std::string out;
    std::size_t size = 0;
    // The first pass adds up the exact output size, so the string is allocated once.
    for (const auto& [key, a] : map)
        size += ATTRIBUTE_RECORD_FIXED_SIZE + 4 * (a.SelectedSeries.size() + a.OverlayPlots.size());
    out.reserve(size);
    single_plot_attribute_map_struct record;
    for (auto& [key, a] : map) {
        a.UpdateCounts();
        // One record buffer serves every key; SetKey clears it fully each time, so no bytes of a
        // longer key before stay.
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
        // A zero word follows Reserved; decoding does not read it.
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
    // A missing or unreadable file returns false, leaving the map untouched, and the read's error
    // text is dropped.
    if (!FileExists(path))
        return false;
    Utils::FileContents file;
    std::string error;
    if (!file.Read(path, error))
        return false;
    DecodeAttributeRecords(file.View(), map);
    return true;
}

bool PlotAttributesManager::WriteAttributeFile(const std::string& path, plot_attribute_map& map, std::string& error)
{
    // The map is not const because encoding refreshes each entry's counts with UpdateCounts before
    // they are written.
    return Utils::WriteFileAtomically(path, EncodeAttributeRecords(map), error);
}

void PlotAttributesManager::SetKey(single_plot_attribute_map_struct& record, const std::string& key)
{
    record.Key.fill('\0');
    // Keys longer than ATTRIBUTE_KEY_SIZE - 1 bytes are cut, so the last byte stays NUL; two names
    // that differ only beyond that share one record once written.
    std::copy_n(key.begin(), std::min(key.size(), ATTRIBUTE_KEY_SIZE - 1), record.Key.begin());
}

std::string PlotAttributesManager::KeyOfPlot(const std::string& plotName)
{
    std::string buffer;
    return std::string(PlotKey(plotName, buffer));
}

// The overlay list, ScaleReserved, the counts and Reserved are left as they are; the scale mode
// seriesCount is the same value CheckStoredIndexes falls back to.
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
    // The plot count is clamped to the number of Plots entries, so each p indexes an existing one.
    const std::int32_t plots = std::clamp(plotCount, 0, static_cast<std::int32_t>(data_->Plots.size()));
    // A missing file gives every plot the defaults and returns false; a file that exists but
    // cannot be read returns false with no defaults applied.
    if (!FileExists(path)) {
        for (std::int32_t p = 0; p < plots; ++p)
            ApplyDefaultAttributes(p, seriesCount);
        return false;
    }
    Utils::FileContents file;
    std::string error;
    if (!file.Read(path, error))
        return false;
    const std::string_view bytes = file.View();
    bool rising = true;
    std::vector<record_ref> records = IndexRecords(bytes, rising);
    // The binary search below needs records in key order with no duplicates, so a file that is not
    // in that order is sorted first.
    if (!rising)
        SortByKey(records, bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Overlays grows to the plot count here but is never shrunk.
    if (data_->Overlays.size() < static_cast<std::size_t>(plots))
        data_->Overlays.resize(static_cast<std::size_t>(plots));

    // Plots often come in the order of their keys: the record after the last one found is tried
    // first.
    std::size_t next = 0;
    std::string buffer;
    for (std::int32_t p = 0; p < plots; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        // A plot without a name looks up the empty key.
        const std::string_view key = i < data_->PlotNames.size() ? PlotKey(data_->PlotNames[i], buffer) : std::string_view();
        std::size_t found = next;
        // For example, plots A, B, C against records A, B, C each find their record without a
        // search.
        if (found >= records.size() || KeyOf(bytes, records[found]) != key) {
            const auto at = std::lower_bound(records.begin(), records.end(), key,
                                             [&](const record_ref& r, std::string_view k) { return KeyOf(bytes, r) < k; });
            const bool hit = at != records.end() && KeyOf(bytes, *at) == key;
            found = hit ? static_cast<std::size_t>(at - records.begin()) : records.size();
        }
        if (found == records.size()) {
            ApplyDefaultAttributes(p, seriesCount);
            continue;
        }
        single_plot_attribute_struct& attributes = data_->Plots[i].Attributes;
        DecodeRecord(data + records[found].offset, attributes);
        data_->Overlays[i] = attributes.OverlayPlots;
        // next moves on a hit alone; a miss leaves it after the last record found.
        next = found + 1;
    }
    return true;
}

bool PlotAttributesManager::Save(const std::string& path, std::int32_t plotCount, std::string& error)
{
    // The existing records are read first so that plots not in this window are written back
    // unchanged; when the read fails, the file is rewritten with the current plots alone.
    plot_attribute_map map;
    ReadAttributeFile(path, map);
    const std::int32_t plots = std::clamp(plotCount, 0, static_cast<std::int32_t>(data_->Plots.size()));
    for (std::int32_t p = 0; p < plots; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        single_plot_attribute_struct& a = data_->Plots[i].Attributes;
        // The window keeps overlays apart from the attributes, so they are copied in before
        // saving.
        a.OverlayPlots = i < data_->Overlays.size() ? data_->Overlays[i] : std::vector<std::int32_t>();
        const std::string key = i < data_->PlotNames.size() ? KeyOfPlot(data_->PlotNames[i]) : std::string();
        // When two plots have the same key, the later plot's attributes are the ones saved.
        map[key] = a;
    }
    return WriteAttributeFile(path, map, error);
}
