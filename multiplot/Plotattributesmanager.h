// The plot attribute store: the scale and series selection of plots, kept from one Multiplot
// window to the next in the plot attribute file under a key taken from each plot's name.
//
// The file holds records back to back, no header, every number little-endian. A record is a
// 104-byte fixed part followed by two lists of 32-bit indexes:
//
//   offset  size  field
//        0    64  key: at most 63 Latin-1 bytes, padded with zero bytes (byte 63 is always 0)
//       64     4  ScaleMode (int32)
//       68    16  Min, Max, MeanRange, NominalRange (float32 each)
//       84     4  ScaleReserved (int32)
//       88     4  NumSelected (int32): selected-series entries that follow
//       92     4  NumOverlays (int32): overlay entries that follow
//       96     4  Reserved (int32, -1 when never set)
//      100     4  written as 0, ignored when read
//      104        NumSelected int32 series indexes, then NumOverlays int32 plot indexes
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

inline constexpr std::size_t ATTRIBUTE_KEY_SIZE = 64;
inline constexpr std::size_t ATTRIBUTE_RECORD_FIXED_SIZE = 104;

// Records by key (Latin-1 bytes), in ordinal order of the keys.
using plot_attribute_map = std::map<std::string, single_plot_attribute_struct>;

class PlotAttributesManager {
public:
    explicit PlotAttributesManager(MultiplotData* data) : data_(data) {}

    // Every plot 0 .. plotCount - 1 takes the record of its key, or the defaults when the file has
    // none for it. True when the file existed and was read. Without a file (an empty path
    // included) every plot gets the defaults; a file that exists but cannot be read leaves the
    // plots as they are. Only plot type 0 is known.
    bool Load(const std::string& path, std::int32_t plotCount, std::int32_t seriesCount, std::int32_t plotType);
    // Merges plots 0 .. plotCount - 1 into the records of the file (the last of several plots with
    // one key wins; records of other keys stay) and replaces the file with them. False, with the
    // reason in error, when the file could not be written; the old file then stays whole.
    bool Save(const std::string& path, std::int32_t plotCount, std::string& error);

    // Reads the file's records into map, a later record replacing an earlier one of the same key.
    // False when there is no file or it cannot be read; map is then unchanged.
    static bool ReadAttributeFile(const std::string& path, plot_attribute_map& map);
    static bool WriteAttributeFile(const std::string& path, plot_attribute_map& map, std::string& error);

    // The records of the bytes of a file. A key is the key field up to its first zero byte, at
    // most 63 bytes. Reading stops at a record that the bytes do not hold whole. Counts above 10 selected series or 50 overlays keep the first 10 or 50 entries (the
    // rest are passed over); a count of 0 or less reads no entries. A number that is not finite
    // reads as that field's default.
    static void DecodeAttributeRecords(std::string_view bytes, plot_attribute_map& map);
    // The bytes of a file holding the records in key order; every record's counts are first set
    // from its lists.
    static std::string EncodeAttributeRecords(plot_attribute_map& map);

    // The key field of a record: the key's first 63 bytes, padded with zero bytes.
    static void SetKey(single_plot_attribute_map_struct& record, const std::string& key);
    // The key of a plot: the trimmed text after the first blank of its name (UTF-8) as Latin-1;
    // "" for a name without a blank.
    static std::string KeyOfPlot(const std::string& plotName);
    // Fit scale, Min 0, Max 1000, both +- values 10, series 0 selected and active; the other
    // fields keep their values.
    void ApplyDefaultAttributes(std::int32_t plot, std::int32_t seriesCount);

private:
    MultiplotData* data_;
};
