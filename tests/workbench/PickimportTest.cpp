// Reading picks from delimited text into the imported pick store, and matching traces to records.
#include "workbench/Pickimport.h"

#include "framework/utils/Fileutils.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace {

// Definition indexes used as entries of the Input list.
constexpr std::int32_t Shot = 2;
constexpr std::int32_t Channel = 3;
constexpr std::int32_t Pick = 86; // the pick time after the 86 standard definitions

// Key values of one trace: the first two positions are set and the rest are 0.
std::array<std::int32_t, IMPORT_KEY_POSITIONS> Keys(std::int32_t a, std::int32_t b = 0)
{
    return {a, b, 0, 0, 0, 0, 0};
}

class PickimportTest : public ::testing::Test {
protected:
    // Reads the text as an import file of the Input list's fields into a store of at most
    // recordLimit records.
    ImportedPickStore Import(const std::string& text, const std::vector<std::int32_t>& fields, double scale = 1.0,
                             std::int32_t recordLimit = std::numeric_limits<std::int32_t>::max())
    {
        const std::string path = dir_.File("picks.txt");
        TestSupport::WriteFileBytes(path, text);
        // The file is opened in binary mode, so carriage returns reach the reader as they are in
        // the text.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
        EXPECT_TRUE(file);
        ImportLayoutProblem problem = ImportLayoutProblem::None;
        ImportedPickStore store(recordLimit);
        // The store is sized from an estimate taken from the file, and ImportLayoutOf reports any
        // problem with the field list through problem.
        store.Begin(ImportLayoutOf(fields, Pick, problem), EstimateRecordCapacity(file.get(), FileSize64(file.get())));
        EXPECT_EQ(problem, ImportLayoutProblem::None);
        // Reading never stops early here and progress is ignored; the result is kept in read_ for
        // the tests to check.
        read_ = ReadPickRecords(file.get(), scale, store, [] { return true; }, [](std::int64_t) {});
        // Finish closes the import; the store matches nothing before it.
        store.Finish();
        return store;
    }

    pick_read_result_struct read_;

private:
    TestSupport::TempDir dir_;
};

TEST_F(PickimportTest, SmallFiles)
{
    // A locale whose decimal sign is a comma; the cases still read their decimals with a point.
    TestSupport::CommaLocale comma;
    // Marks a value expected to be NaN: a short or blank line still gives a record, with every
    // value NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::int32_t> fields;
        double scale;
        std::vector<std::vector<float>> records;
    };
    const std::vector<std::int32_t> shotChannelPick = {Shot, Channel, Pick};
    const Case cases[] = {
        {"one line", "1001, 12 ,123.45\n", shotChannelPick, 1.0, {{1001, 12, 123.45f}}},
        {"pick between keys", "1001\t123.45  12\n", {Shot, Pick, Channel}, 1.0, {{1001, 123.45f, 12}}},
        {"scale", "1001,12,0.12345\n", shotChannelPick, 1000.0, {{1001, 12, 123.45f}}},
        {"whole keys", "1234.9,-7,1\n", shotChannelPick, 1.0, {{1234, -7, 1}}},
        {"skip fields", "x,1001,y,12,2.5\n", {SKIP_FIELD_INDEX, Shot, SKIP_FIELD_INDEX, Channel, Pick}, 1.0,
         {{1001, 12, 2.5f}}},
        {"crlf", "1,2,3.5\r\n4,5,6.5\r\n", shotChannelPick, 1.0, {{1, 2, 3.5f}, {4, 5, 6.5f}}},
        {"fewer than ten lines", "1,1,1\n2,2,2\n3,3,3\n", shotChannelPick, 1.0, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
        {"no final line end", "1,1,1\n2,2,2", shotChannelPick, 1.0, {{1, 1, 1}, {2, 2, 2}}},
        {"no final line end after crlf", "1,1,1\r\n2,2,2.5", shotChannelPick, 1.0, {{1, 1, 1}, {2, 2, 2.5f}}},
        {"short line", "1,1\n2,2,2\n", shotChannelPick, 1.0, {{nan, nan, nan}, {2, 2, 2}}},
        {"blank line", "\n2,2,2\n", shotChannelPick, 1.0, {{nan, nan, nan}, {2, 2, 2}}},
        {"odd numbers", "1,2,1e999\n3,4,nan\n5,6,-0\n99999999999,-99999999999,7\n", shotChannelPick, 1.0,
         {{1, 2, 0}, {3, 4, 0}, {5, 6, -0.0f}, {2147483647.0f, -2147483648.0f, 7}}},
        {"empty file", "", shotChannelPick, 1.0, {}},
        {"binary junk", std::string("\x01\x02\0,,\xff\t\n", 8) + "7,8,9\n", {Shot}, 1.0, {{0}, {7}}},
        // Lines are read whole, however long: one in the read buffer, one across many refills.
        {"long line", "1,2," + std::string(300, ' ') + "3\n4,5,6\n", shotChannelPick, 1.0, {{1, 2, 3}, {4, 5, 6}}},
        {"line longer than the buffer", "7,8," + std::string(200000, ' ') + "9\n1,2,3", shotChannelPick, 1.0,
         {{7, 8, 9}, {1, 2, 3}}},
    };
    // Cases that cover whole keys, like 1234.9 read as 1234, keys clamped to the 32-bit limits,
    // and infinite or NaN picks read as 0.
    for (const Case& c : cases) {
        const ImportedPickStore store = Import(c.text, c.fields, c.scale);
        ASSERT_EQ(store.Count(), static_cast<std::int32_t>(c.records.size())) << c.name;
        // Every line read makes a record, short and blank lines included.
        EXPECT_EQ(read_.lines, store.Count()) << c.name;
        EXPECT_EQ(PickReadRefusal(read_), "") << c.name;
        for (std::size_t r = 0; r < c.records.size(); ++r) {
            for (std::size_t i = 0; i < c.records[r].size(); ++i) {
                const float expected = c.records[r][i];
                const float value = store.Value(static_cast<std::int32_t>(r), static_cast<int>(i));
                if (std::isnan(expected))
                    EXPECT_TRUE(std::isnan(value)) << c.name << " " << r << " " << i;
                else
                    EXPECT_EQ(value, expected) << c.name << " " << r << " " << i;
            }
        }
    }
    // Values outside the store, and a pick that is not a finite number, give none.
    const ImportedPickStore store = Import("1,1\n", shotChannelPick);
    // Record 5 does not exist, so its value is NaN; the short line's record has no pick time, and
    // index -1 has none either.
    EXPECT_TRUE(std::isnan(store.Value(5, 0)));
    EXPECT_FALSE(store.PickTime(0));
    EXPECT_FALSE(store.PickTime(-1));
}

TEST_F(PickimportTest, ALineOverOneMebibyteEndsTheReadingAtItsNumber)
{
    // A line of exactly IMPORT_LINE_LIMIT characters is still read.
    const std::string limit(IMPORT_LINE_LIMIT, ' ');
    struct Case {
        const char* name;
        std::string text;
        std::int64_t tooLongLine;
        std::int32_t records; // read before the reading ended
    };
    const Case cases[] = {
        {"at the limit", "1,1\n" + limit + "\r\n" + "2,2\n", 0, 3},
        {"at the limit, last", "1,1\n" + limit, 0, 2},
        {"one over", "1,1\n2,2\n" + limit + " \n3,3\n", 3, 2},
        {"one over, last", "1,1\n" + limit + " ", 2, 1},
        {"first", limit + limit + "\n", 1, 0},
    };
    for (const Case& c : cases) {
        const ImportedPickStore store = Import(c.text, {Shot, Pick});
        EXPECT_EQ(read_.tooLongLine, c.tooLongLine) << c.name;
        EXPECT_EQ(store.Count(), c.records) << c.name;
    }
}

TEST_F(PickimportTest, AStoreOutgrowsItsEstimateUntilItHasNoRoom)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += (i < 10 ? "1000000001,1000000001,1000000001.5\n" : "1,2,3\n"); // long lines first
    EXPECT_EQ(Import(text, {Shot, Channel, Pick}).Count(), 5000);

    // The line that finds no room ends the reading, and the file is refused.
    const ImportedPickStore full = Import(text, {Shot, Channel, Pick}, 1.0, 3);
    EXPECT_EQ(full.Count(), 3);
    EXPECT_EQ(read_.lines, 3);
    EXPECT_EQ(read_.unheldLine, 4);
    EXPECT_EQ(PickReadRefusal(read_), "Not enough memory to import line 4");
}

TEST_F(PickimportTest, Layouts)
{
    ImportLayoutProblem problem = ImportLayoutProblem::None;
    const std::vector<std::int32_t> list = {SKIP_FIELD_INDEX, Shot, Pick, Channel};
    // Skips take no value: Shot, Pick and Channel fill values 0, 1 and 2, and Channel keeps its
    // list position of 3.
    const import_layout_struct layout = ImportLayoutOf(list, Pick, problem);
    EXPECT_EQ(problem, ImportLayoutProblem::None);
    EXPECT_EQ(layout.valuesPerRecord, 3);
    EXPECT_EQ(layout.pickValuePosition, 1);
    ASSERT_EQ(layout.keys.size(), 2U);
    EXPECT_EQ(layout.keys[1].listPosition, 3);
    EXPECT_EQ(layout.keys[1].valueIndex, 2);
    EXPECT_EQ(layout.keys[1].definition, Channel);

    // An empty list and a list of skips alone both have no fields to read.
    ImportLayoutOf(std::vector<std::int32_t>{}, Pick, problem);
    EXPECT_EQ(problem, ImportLayoutProblem::NoFields);
    ImportLayoutOf(std::vector<std::int32_t>{SKIP_FIELD_INDEX}, Pick, problem);
    EXPECT_EQ(problem, ImportLayoutProblem::NoFields);
    std::vector<std::int32_t> skips(7, SKIP_FIELD_INDEX);
    skips.push_back(Pick);
    // The pick is still read after seven skips, at value 0.
    EXPECT_EQ(ImportLayoutOf(skips, Pick, problem).pickValuePosition, 0);
    EXPECT_EQ(problem, ImportLayoutProblem::None);
    skips.push_back(Shot);
    ImportLayoutOf(skips, Pick, problem);
    // A key at list position 8 is beyond reach, even though a pick could be read there.
    EXPECT_EQ(problem, ImportLayoutProblem::KeyBeyondReach);
}

TEST_F(PickimportTest, MatchingInAnyOrderFindsTheSameRecords)
{
    std::string text;
    for (int shot = 1; shot <= 20; ++shot)
        for (int channel = 1; channel <= 24; ++channel)
            text += std::to_string(1000 + shot) + "," + std::to_string(channel) + "," +
                    std::to_string(shot * 100 + channel) + ".5\n";
    std::vector<std::array<std::int32_t, IMPORT_KEY_POSITIONS>> traces;
    for (int shot = 1; shot <= 20; ++shot)
        for (int channel = 1; channel <= 24; ++channel)
            traces.push_back(Keys(1000 + shot, channel));

    std::vector<std::size_t> inFile(traces.size());
    std::iota(inFile.begin(), inFile.end(), 0);
    std::vector<std::size_t> reversed(inFile.rbegin(), inFile.rend());
    std::vector<std::size_t> byChannel = inFile;
    std::stable_sort(byChannel.begin(), byChannel.end(),
                     [&](std::size_t a, std::size_t b) { return traces[a][1] < traces[b][1]; });
    // Each order gets a new store, so where one order's matches leave the next-match position
    // cannot affect the next.
    for (const auto* order : {&inFile, &reversed, &byChannel}) {
        ImportedPickStore store = Import(text, {Shot, Channel, Pick});
        for (std::size_t t : *order) {
            const std::int32_t record = store.Match(traces[t]);
            ASSERT_EQ(record, static_cast<std::int32_t>(t));
            // For 1003 and channel 5 the pick is (1003 - 1000) x 100 + 5 + 0.5 = 305.5.
            EXPECT_EQ(store.PickTime(record), (traces[t][0] - 1000) * 100 + traces[t][1] + 0.5);
        }
    }
    ImportedPickStore store = Import(text, {Shot, Channel, Pick});
    // Channel 25 is not in the file, so there is no match; a match on record 0 moves the
    // next-match position to 1.
    EXPECT_EQ(store.Match(Keys(1001, 25)), -1);
    EXPECT_EQ(store.Match(Keys(1001, 1)), 0);
    EXPECT_EQ(store.NextMatch(), 1);
}

TEST_F(PickimportTest, RepeatedKeysAreTakenFromTheNextMatchPositionRoundTheStore)
{
    ImportedPickStore store = Import("5,1\n6,2\n5,3\n", {Shot, Pick});
    // Records 0 and 2 both hold key 5: the search starts at the next-match position, so the second
    // match finds record 2 and the position goes back round to 0.
    EXPECT_EQ(store.Match(Keys(5)), 0);
    EXPECT_EQ(store.Match(Keys(5)), 2);
    EXPECT_EQ(store.NextMatch(), 0);
    EXPECT_EQ(store.Match(Keys(5)), 0);
    EXPECT_EQ(store.Match(Keys(6)), 1);
    EXPECT_EQ(store.Match(Keys(7)), -1);
    // A failed match leaves the position where the last match put it.
    EXPECT_EQ(store.NextMatch(), 2);

    // Without keys every record matches, one after the other.
    ImportedPickStore picksOnly = Import("1\n2\n", {Pick});
    EXPECT_EQ(picksOnly.Match(Keys(9)), 0);
    EXPECT_EQ(picksOnly.Match(Keys(9)), 1);
    EXPECT_EQ(picksOnly.Match(Keys(9)), 0);

    // A short line's record never matches; a key beyond what a float holds exactly never does.
    ImportedPickStore shortLines = Import("0\n16777217,1\n", {Shot, Pick});
    EXPECT_EQ(shortLines.Match(Keys(0)), -1);
    EXPECT_EQ(shortLines.Match(Keys(16777217)), -1);

    // Nothing is matched before an import has finished or after a purge.
    store.Purge();
    EXPECT_EQ(store.Match(Keys(5)), -1);
    EXPECT_FALSE(store.Imported());
}

TEST_F(PickimportTest, ReadingStopsWhenAsked)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(i) + ",1\n";
    const std::string path = ::testing::TempDir() + "/stop.txt";
    TestSupport::WriteFileBytes(path, text);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    ImportLayoutProblem problem = ImportLayoutProblem::None;
    ImportedPickStore store;
    // A capacity estimate of 1, so the store grows as it reads.
    store.Begin(ImportLayoutOf(std::vector<std::int32_t>{Shot, Pick}, Pick, problem), 1);
    int asked = 0;
    std::vector<std::int64_t> positions;
    // The callback is asked once for each line before it is read; it says yes 250 times, so
    // exactly 250 records are read.
    ReadPickRecords(file.get(), 1.0, store, [&] { return ++asked <= 250; },
                    [&](std::int64_t position) { positions.push_back(position); });
    EXPECT_EQ(store.Count(), 250);
    // Progress before the 100th and 200th lines: the bytes of the lines before them.
    EXPECT_EQ(positions, (std::vector<std::int64_t>{485, 1084}));
    std::remove(path.c_str());
}

} // namespace
