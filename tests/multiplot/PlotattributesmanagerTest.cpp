/*
 * Exercises PlotAttributesManager, which saves each plot's scale mode, range, selected series and
 * overlay plots as fixed-layout binary records keyed by part of the plot name, and loads them back
 * into a MultiplotData. The helpers build a window's data with set-up values, set one plot's
 * attributes, and hand-write raw records so that reading can be tested against cut, oversized or
 * non-finite input. Tests go either through Save and Load on a manager bound to the data, or
 * through the static ReadAttributeFile and WriteAttributeFile on a plot_attribute_map. Each test
 * gets a fresh temporary folder, so the file starts out absent.
 */
#include "multiplot/Plotattributesmanager.h"

#include "tests/support/TempDir.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

// A window's data: one plot per name, with the values set-up gives before the store loads.
MultiplotData Window(const std::vector<std::string>& names)
{
    // These set-up values differ from the defaults that ExpectDefaults checks (Min -1000 against
    // 0, ranges 100 against 10), so a test can tell whether Load left a plot alone or reset it.
    MultiplotData data;
    data.PlotNames = names;
    // Plots and Overlays run parallel to PlotNames, so index p of each belongs to the same plot.
    data.Plots.resize(names.size());
    data.Overlays.resize(names.size());
    for (single_plot_parms_struct& plot : data.Plots) {
        plot.Attributes.ScaleMode = 2;
        plot.Attributes.Min = -1000.0f;
        plot.Attributes.Max = 1000.0f;
        plot.Attributes.MeanRange = 100.0f;
        plot.Attributes.NominalRange = 100.0f;
        plot.Attributes.SelectedSeries = {0};
    }
    return data;
}

void SetAttributes(MultiplotData& data, std::size_t p, std::int32_t mode, float min, float max,
                   const std::vector<std::int32_t>& series, const std::vector<std::int32_t>& overlays)
{
    single_plot_attribute_struct& a = data.Plots[p].Attributes;
    a.ScaleMode = mode;
    a.Min = min;
    a.Max = max;
    a.SelectedSeries = series;
    data.Overlays[p] = overlays;
}

// Splits a 32-bit value into four bytes, least significant first, the byte order the golden table
// below shows.
std::string Word(std::uint32_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                       static_cast<char>(v >> 24)};
}

// A record as another program may have written it.
std::string Record(const std::string& key, std::int32_t numSelected, std::int32_t numOverlays, std::size_t listEntries,
                   float min = 1.0f)
{
    // The key is padded with zero bytes to ATTRIBUTE_KEY_SIZE. Ten 32-bit words follow in the
    // order of the golden table, then listEntries list words.
    std::string bytes = key;
    bytes.resize(ATTRIBUTE_KEY_SIZE, '\0');
    std::uint32_t minBits = 0;
    std::memcpy(&minBits, &min, 4);
    for (std::uint32_t v : {3u, minBits, 0x41200000u, 0x41200000u, 0x41200000u, 0u, static_cast<std::uint32_t>(numSelected),
                            static_cast<std::uint32_t>(numOverlays), 0xFFFFFFFFu, 0u})
        bytes += Word(v);
    // List word i holds i % 3. The counts are written apart from listEntries, so a record can
    // claim more entries than it holds.
    for (std::size_t i = 0; i < listEntries; ++i)
        bytes += Word(static_cast<std::uint32_t>(i % 3));
    return bytes;
}

// ScaleMode is compared with the caller's seriesCount, because the default depends on the counts
// passed to Load; the other fields have fixed defaults.
void ExpectDefaults(const MultiplotData& data, std::size_t p, std::int32_t seriesCount)
{
    const single_plot_attribute_struct& a = data.Plots[p].Attributes;
    EXPECT_EQ(a.ScaleMode, seriesCount) << p;
    EXPECT_EQ(a.Min, 0.0f) << p;
    EXPECT_EQ(a.Max, 1000.0f) << p;
    EXPECT_EQ(a.MeanRange, 10.0f) << p;
    EXPECT_EQ(a.NominalRange, 10.0f) << p;
    EXPECT_EQ(a.SelectedSeries, std::vector<std::int32_t>{0}) << p;
    EXPECT_EQ(data.Plots[p].ActiveSeries, 0) << p;
}

class PlotAttributeFile : public testing::Test {
protected:
    TestSupport::TempDir folder_;
    std::string path_ = folder_.File("plots.att");
    std::string error_;
};

TEST_F(PlotAttributeFile, ARecordHasItsKnownBytes)
{
    MultiplotData data = Window({"Computed Pick"});
    SetAttributes(data, 0, 2, -1.5f, 250.0f, {1, 0}, {2});
    single_plot_attribute_struct& a = data.Plots[0].Attributes;
    a.MeanRange = 10.0f;
    a.NominalRange = 12.5f;
    a.ScaleReserved = 7;
    // Each Save call in this file passes the window's plot count as its second argument.
    ASSERT_TRUE(PlotAttributesManager(&data).Save(path_, 1, error_)) << error_;

    // "Computed Pick" is stored under the key "Pick". The record is 104 fixed bytes plus one
    // 32-bit word per selected series and per overlay: 104 + 4 * 2 + 4 * 1 = 116.
    const struct {
        std::size_t offset;
        const char* hex;
    } golden[] = {
        {0, "50 69 63 6B 00"},           // "Pick", then zero bytes to offset 64
        {64, "02 00 00 00"},             // ScaleMode
        {68, "00 00 C0 BF"},             // Min -1.5
        {72, "00 00 7A 43"},             // Max 250
        {76, "00 00 20 41"},             // MeanRange 10
        {80, "00 00 48 41"},             // NominalRange 12.5
        {84, "07 00 00 00"},             // ScaleReserved
        {88, "02 00 00 00"},             // NumSelected
        {92, "01 00 00 00"},             // NumOverlays
        {96, "FF FF FF FF"},             // Reserved
        {100, "00 00 00 00"},            // reserved word
        {104, "01 00 00 00 00 00 00 00"}, // selected series 1, 0
        {112, "02 00 00 00"},            // overlay plot 2
    };
    const std::string file = ReadFileBytes(path_);
    ASSERT_EQ(file.size(), 116u);
    // The key area after "Pick" must hold only zero bytes.
    EXPECT_EQ(file.substr(4, 60), std::string(60, '\0'));
    for (const auto& field : golden) {
        // The blanks in each row's hex are removed before fromHex turns it into the expected
        // bytes.
        const QByteArray expected = QByteArray::fromHex(QByteArray(field.hex).replace(' ', ""));
        EXPECT_EQ(file.substr(field.offset, static_cast<std::size_t>(expected.size())), expected.toStdString())
            << "offset " << field.offset;
    }
}

TEST_F(PlotAttributeFile, PlotsComeBackAsTheyWereSaved)
{
    MultiplotData saved = Window({"Computed Pick", "Computed - Imported", "Offset"});
    SetAttributes(saved, 0, 1, -2.25f, 8.5f, {2, 0}, {1, 2});
    SetAttributes(saved, 1, 4, 0.0f, 1.0f, {1}, {});
    SetAttributes(saved, 2, 3, -7.0f, 7.0f, {0, 1, 2}, {0});
    saved.Plots[1].Attributes.MeanRange = 3.5f;
    saved.Plots[2].Attributes.NominalRange = 0.125f;
    ASSERT_TRUE(PlotAttributesManager(&saved).Save(path_, 3, error_));

    // Loading into fresh set-up data must restore every stored field of every plot, and must put
    // each plot's overlays both into OverlayPlots and into data.Overlays.
    MultiplotData loaded = Window(saved.PlotNames);
    loaded.Plots[1].ActiveSeries = 2; // not stored, so not changed
    ASSERT_TRUE(PlotAttributesManager(&loaded).Load(path_, 3, 3, 0));
    for (std::size_t p = 0; p < 3; ++p) {
        const single_plot_attribute_struct& want = saved.Plots[p].Attributes;
        const single_plot_attribute_struct& got = loaded.Plots[p].Attributes;
        EXPECT_EQ(got.ScaleMode, want.ScaleMode) << p;
        EXPECT_EQ(got.Min, want.Min) << p;
        EXPECT_EQ(got.Max, want.Max) << p;
        EXPECT_EQ(got.MeanRange, want.MeanRange) << p;
        EXPECT_EQ(got.NominalRange, want.NominalRange) << p;
        EXPECT_EQ(got.SelectedSeries, want.SelectedSeries) << p;
        EXPECT_EQ(got.OverlayPlots, saved.Overlays[p]) << p;
        // NumSelected is rebuilt from the length of the stored list.
        EXPECT_EQ(got.NumSelected, static_cast<std::int32_t>(want.SelectedSeries.size())) << p;
        EXPECT_EQ(loaded.Overlays[p], saved.Overlays[p]) << p;
    }
    // ActiveSeries is not part of the record, so the value set before Load survives it.
    EXPECT_EQ(loaded.Plots[1].ActiveSeries, 2);
}

TEST_F(PlotAttributeFile, KeysAreTheNameAfterItsFirstBlank)
{
    // The key is the text after the first blank, with blanks trimmed from both ends ("Line  7 west
    // " gives "7 west"). A name without a blank gives an empty key, and UTF-8 text is stored as
    // Latin-1 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"Computed Pick", "Pick"},
        {"Imported Pick", "Pick"},
        {"Computed - Imported", "- Imported"},
        {"Offset", ""},
        {"Line  7 west ", "7 west"},
        {"Line caf\xC3\xA9", "caf\xE9"}, // Latin-1 in the file
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(PlotAttributesManager::KeyOfPlot(name), key) << name;
}

TEST_F(PlotAttributeFile, SavingMergesWithTheRecordsOfOtherWindows)
{
    // Another window's plots with the keys "y" and "x".
    MultiplotData other = Window({"B y", "A x"});
    // The other window saves first, so the file already holds the keys "y" and "x" when this
    // window loads and saves.
    SetAttributes(other, 0, 1, 1.0f, 2.0f, {1}, {});
    SetAttributes(other, 1, 0, 3.0f, 4.0f, {0}, {});
    ASSERT_TRUE(PlotAttributesManager(&other).Save(path_, 2, error_));

    // This window's two plots share the key "x": the later one is stored.
    MultiplotData data = Window({"C x", "D x"});
    // Both plots map to "x", so plot 0 takes the other window's Min of 3.
    ASSERT_TRUE(PlotAttributesManager(&data).Load(path_, 2, 2, 0));
    EXPECT_EQ(data.Plots[0].Attributes.Min, 3.0f);
    SetAttributes(data, 0, 2, 5.0f, 6.0f, {0}, {});
    SetAttributes(data, 1, 3, 7.0f, 8.0f, {1, 0}, {0});
    // Save keeps the other window's "y" record and replaces "x". Plots 0 and 1 share that key, and
    // plot 1 is written last, so its values are stored.
    ASSERT_TRUE(PlotAttributesManager(&data).Save(path_, 2, error_));

    plot_attribute_map map;
    ASSERT_TRUE(PlotAttributesManager::ReadAttributeFile(path_, map));
    ASSERT_EQ(map.size(), 2u);
    // The map is ordered by key and the file is written in that order, so "x" comes first on disk
    // even though the other window saved it second.
    EXPECT_EQ(map.begin()->first, "x"); // key order
    EXPECT_EQ(map["x"].Min, 7.0f);
    EXPECT_EQ(map["x"].SelectedSeries, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(map["x"].OverlayPlots, std::vector<std::int32_t>{0});
    EXPECT_EQ(map["y"].Min, 1.0f);
    EXPECT_EQ(map["y"].SelectedSeries, std::vector<std::int32_t>{1});
    EXPECT_EQ(ReadFileBytes(path_).substr(0, 2), std::string("x\0", 2));
}

TEST_F(PlotAttributeFile, CountsAboveTheLimitsKeepTheFirstEntries)
{
    // Record "a" claims 12 series and 60 overlays over exactly 72 list words. Record "b" starts
    // right after them, so the reader must pass over all 72 words to reach it.
    WriteFileBytes(path_, Record("a", 12, 60, 72) + Record("b", 1, 0, 1));
    plot_attribute_map map;
    ASSERT_TRUE(PlotAttributesManager::ReadAttributeFile(path_, map));
    ASSERT_EQ(map.size(), 2u);
    // Counts above 10 selected series and 50 overlays are clamped, keeping the first entries of
    // each list. The overlay list starts at entry 12, whose value is 12 % 3 = 0.
    EXPECT_EQ(map["a"].NumSelected, 10);
    EXPECT_EQ(map["a"].NumOverlays, 50);
    EXPECT_EQ(map["a"].SelectedSeries.size(), 10u);
    EXPECT_EQ(map["a"].OverlayPlots.size(), 50u);
    EXPECT_EQ(map["a"].OverlayPlots[0], 0); // entry 12 of the record's lists
    EXPECT_EQ(map["b"].SelectedSeries, std::vector<std::int32_t>{0});

    // Only the kept entries are written back: "a" takes 104 bytes plus 60 words (10 + 50), and "b"
    // takes 104 bytes plus one word.
    ASSERT_TRUE(PlotAttributesManager::WriteAttributeFile(path_, map, error_));
    EXPECT_EQ(ReadFileBytes(path_).size(), 104u + 4 * 60 + 104 + 4);
}

TEST_F(PlotAttributeFile, KeysAreCutAt63Bytes)
{
    // A 70-byte key is longer than the 63 bytes that fit before the terminating zero of the key
    // area, while a 63-byte key just fits.
    const std::string longKey(70, 'k');
    const std::string fullKey(63, 'f');
    MultiplotData data = Window({"Plot " + longKey, "Plot " + fullKey});
    SetAttributes(data, 0, 0, 1.0f, 2.0f, {1}, {});
    SetAttributes(data, 1, 0, 3.0f, 4.0f, {1}, {});
    ASSERT_TRUE(PlotAttributesManager(&data).Save(path_, 2, error_));
    const std::string file = ReadFileBytes(path_);
    ASSERT_EQ(file.size(), 2 * 108u);
    // Each record is 104 + 4 = 108 bytes. By key order the 'f' record comes first, so the cut 'k'
    // record starts at byte 108.
    EXPECT_EQ(file.substr(108, 64), std::string(63, 'k') + '\0');

    // The long key is stored under its first 63 bytes and is never found again.
    MultiplotData loaded = Window(data.PlotNames);
    ASSERT_TRUE(PlotAttributesManager(&loaded).Load(path_, 2, 2, 0));
    // Plot 0's full key no longer matches the stored 63-byte key, so the plot gets defaults.
    ExpectDefaults(loaded, 0, 2);
    EXPECT_EQ(loaded.Plots[1].Attributes.Min, 3.0f);
}

TEST_F(PlotAttributeFile, FilesThatHoldNoWholeRecordGiveDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string good = Record("Pick", 1, 0, 1);
    struct Case {
        const char* what;
        std::string bytes;
        bool picked; // the record of "Pick" is read
    };
    // Only whole records are used. A cut fixed part, a cut list, or counts that claim more words
    // than the file holds all give defaults. A whole record before a cut one is still used.
    // Negative counts with no list words after them still give a usable record.
    const Case cases[] = {
        {"empty", "", false},
        {"fixed part cut", good.substr(0, 60), false},
        {"list cut", good.substr(0, 106), false},
        {"whole record, then a cut one", good + Record("Pick", 2, 0, 2, 5.0f).substr(0, 110), true},
        {"count beyond the file", Record("Pick", 0x7FFFFFFF, 0x7FFFFFFF, 0), false},
        {"negative counts", Record("Pick", -4, -1, 0), true},
    };
    for (const Case& c : cases) {
        WriteFileBytes(path_, c.bytes);
        MultiplotData data = Window({"Computed Pick", "Offset"});
        // Load returns true whenever the file opens, even if it holds no usable record.
        EXPECT_TRUE(PlotAttributesManager(&data).Load(path_, 2, 2, 0)) << c.what;
        if (c.picked)
            EXPECT_EQ(data.Plots[0].Attributes.Min, 1.0f) << c.what;
        else
            ExpectDefaults(data, 0, 2);
        // Plot 1, "Offset", has an empty key and finds no record in any case.
        ExpectDefaults(data, 1, 2);
    }

    // Numbers that are not finite read as the defaults of their fields.
    WriteFileBytes(path_, Record("Pick", 0, 0, 0, nan));
    MultiplotData data = Window({"Computed Pick"});
    ASSERT_TRUE(PlotAttributesManager(&data).Load(path_, 1, 2, 0));
    EXPECT_EQ(data.Plots[0].Attributes.Min, 0.0f);
    EXPECT_EQ(data.Plots[0].Attributes.ScaleMode, 3);
}

TEST_F(PlotAttributeFile, WithoutAFileThePlotsGetDefaultsAndAnUnreadableOneChangesNothing)
{
    // An empty path and an absent file both make Load return false and give every plot its
    // defaults.
    for (const std::string& path : {std::string(), folder_.File("none.att")}) {
        MultiplotData data = Window({"Computed Pick"});
        EXPECT_FALSE(PlotAttributesManager(&data).Load(path, 1, 1, 0)) << path;
        ExpectDefaults(data, 0, 1);
    }
    MultiplotData data = Window({"Computed Pick"});
    // A path that exists but is a folder also makes Load return false, yet the set-up values stay
    // in place.
    EXPECT_FALSE(PlotAttributesManager(&data).Load(folder_.Path(), 1, 1, 0)); // a folder
    EXPECT_EQ(data.Plots[0].Attributes.Min, -1000.0f);

    // A file that cannot be written is said, and nothing is left behind.
    EXPECT_FALSE(PlotAttributesManager(&data).Save(folder_.File("missing/plots.att"), 1, error_));
    EXPECT_NE(error_.find("missing"), std::string::npos);
}

} // namespace
