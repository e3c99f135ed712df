// SPS records: the column layout, the point keys and the relation runs.
#include "workbench/Spsexport.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds one trace's values from (column, value) pairs. A column not listed keeps the default of a
// fresh sps_values, which the later tests show counts as unmapped. A column listed twice keeps its
// last value.
sps_values Values(std::initializer_list<std::pair<int, double>> mapped)
{
    sps_values values;
    for (const auto& [column, value] : mapped)
        values[static_cast<std::size_t>(column)] = value;
    return values;
}

// The text of the record from 1-based column `from` for `length` characters.
std::string Columns(const std::string& record, int from, int length)
{
    // Turns the 1-based SPS column into a 0-based offset, so Columns(r, 80, 1) is the last
    // character of an 80-character record.
    return record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(length));
}

TEST(Spsexport, RecordLayoutColumnByColumn)
{
    // Kept alive for the whole loop, so every value is formatted while it is in force; the
    // expected texts still carry a point before the decimals.
    TestSupport::CommaLocale comma;
    struct Case {
        bool relation;
        int column;
        double value;
        int start;
        const char* text; // as the record holds it from the start column
    };
    // Every column of the point (S) and relation (X) layouts. The start and exact text fix each
    // width and alignment: point column 1 puts 1001 right-aligned in the eight characters from 18,
    // 3.25 in four characters is " 3.2", and column 0 of either layout is left-aligned and
    // blank-padded.
    const Case cases[] = {
        {false, 0, 12.0, 2, "12              "},   {false, 1, 1001.0, 18, "    1001"},
        {false, 2, 1.0, 26, "1"},                    {false, 3, 7.0, 27, " 7"},
        {false, 4, -12.0, 29, " -12"},               {false, 5, 3.25, 33, " 3.2"},
        {false, 6, 100.0, 37, " 100"},               {false, 7, 12.0, 41, "12"},
        {false, 8, 20.46, 43, "20.5"},               {false, 9, 456789.12, 47, " 456789.1"},
        {false, 10, 6543210.56, 56, " 6543210.6"},   {false, 11, 105.3, 66, " 105.3"},
        {false, 12, 45.0, 72, " 45"},                {false, 13, 123456.0, 75, "123456"},
        {true, 0, 17.0, 2, "17    "},                {true, 1, 1001.0, 8, "1001"},
        {true, 2, 1.0, 12, "1"},                     {true, 3, 2.0, 13, "2"},
        {true, 4, 12.0, 14, "12              "},     {true, 5, 1001.0, 30, "    1001"},
        {true, 6, 1.0, 38, "1"},                     {true, 7, 1.0, 39, "   1"},
        {true, 8, 96.0, 43, "  96"},                 {true, 9, 1.0, 47, "1"},
        {true, 10, 34.0, 48, "34              "},    {true, 11, 2001.0, 64, "    2001"},
        {true, 12, 2096.0, 72, "    2096"},          {true, 13, 1.0, 80, "1"},
    };
    for (const Case& c : cases) {
        const auto& columns = c.relation ? SPS_RELATION_COLUMNS : SPS_POINT_COLUMNS;
        std::string record = BlankSpsRecord(c.relation ? 'X' : 'S');
        const std::string text = PlaceSpsValue(record, columns[static_cast<std::size_t>(c.column)], c.value);
        const auto length = static_cast<int>(std::string_view(c.text).size());
        EXPECT_EQ(record.size(), 80U);
        EXPECT_EQ(text, c.text) << c.column;
        EXPECT_EQ(columns[static_cast<std::size_t>(c.column)].startColumn, c.start);
        EXPECT_EQ(Columns(record, c.start, length), c.text) << c.column;
        // Nothing else of the record changes.
        std::string blank = BlankSpsRecord(c.relation ? 'X' : 'S');
        // Splicing the expected text into a fresh blank record gives the only record allowed, so a
        // stray character or a changed length fails the comparison.
        blank.replace(static_cast<std::size_t>(c.start - 1), static_cast<std::size_t>(length), c.text);
        EXPECT_EQ(record, blank) << c.column;
    }
    EXPECT_EQ(SPS_POINT_COLUMNS[2].gridText, std::string("Index "));
    EXPECT_EQ(SPS_POINT_COLUMNS[9].gridText, std::string("Easting "));
}

// A value wider than its column spills into the next: index 10 at column 26 leaves "10 ", and a
// mapped code column overwrites the spill, giving "1 7". At the record's end the text is cut
// instead: 123 in relation column 13, which starts at 80, keeps only its "1".
TEST(Spsexport, WideValuesOverwriteTheNextColumnAndStopAtColumn80)
{
    // Index 10 runs into the code column, which overwrites it when mapped.
    EXPECT_EQ(Columns(BuildSpsPointRecord('S', Values({{2, 10.0}}), SPS_SOURCE_KEY_COLUMNS).record, 26, 3), "10 ");
    EXPECT_EQ(Columns(BuildSpsPointRecord('S', Values({{2, 10.0}, {3, 7.0}}), SPS_SOURCE_KEY_COLUMNS).record, 26, 3),
              "1 7");
    std::string record = BlankSpsRecord('X');
    PlaceSpsValue(record, SPS_RELATION_COLUMNS[13], 123.0);
    EXPECT_EQ(record.size(), 80U);
    EXPECT_EQ(record.back(), '1');
}

TEST(Spsexport, OneSourceAndReceiverRecordPerPoint)
{
    // Add returns a record only the first time a key-column combination is seen. Every key stays
    // remembered, so returning to point 1001 after 1002 still writes nothing.
    SpsPointRecords sources('S', SPS_SOURCE_KEY_COLUMNS);
    // Nothing mapped: every trace has the empty key, and one blank record is written.
    EXPECT_EQ(sources.Add(Values({})), "S" + std::string(79, ' '));
    EXPECT_FALSE(sources.Add(Values({})));

    SpsPointRecords points('S', SPS_SOURCE_KEY_COLUMNS);
    const auto shot = [](double point, double statics) { return Values({{0, 12.0}, {1, point}, {4, statics}}); };
    const std::optional<std::string> first = points.Add(shot(1001.0, 5.0));
    ASSERT_TRUE(first);
    EXPECT_EQ(Columns(*first, 29, 4), "   5");
    // A second trace of the point that differs only in columns outside the key writes nothing.
    EXPECT_FALSE(points.Add(shot(1001.0, 9.0)));
    EXPECT_TRUE(points.Add(shot(1002.0, 9.0)));
    EXPECT_FALSE(points.Add(shot(1001.0, 1.0)));

    // Receivers: the time and day of year are not part of the key; definition 0 maps like any other.
    SpsPointRecords receivers('R', SPS_RECEIVER_KEY_COLUMNS);
    const std::optional<std::string> receiver = receivers.Add(Values({{0, 34.0}, {12, 45.0}}));
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->front(), 'R');
    EXPECT_FALSE(receivers.Add(Values({{0, 34.0}, {12, 46.0}})));
}

TEST(Spsexport, RelationRunsFollowTheSourcePointAndTheReceiverLine)
{
    // Shot 1001 over receiver lines 34, 35 and back to 34, then shot 1002 over line 34.
    struct Trace {
        double shot;
        double line;
        double channel;
        double receiver;
    };
    const std::vector<Trace> traces = {{1001, 34, 1, 2001}, {1001, 34, 2, 2002}, {1001, 35, 3, 3001},
                                       {1001, 34, 4, 2003}, {1002, 34, 1, 2001}, {1002, 34, 2, 2002}};
    SpsRelationRecords relations;
    std::vector<std::string> records;
    for (const Trace& t : traces) {
        // Channel and receiver go only into the from columns 7 and 11. The run fills the to
        // columns 8 and 12 from its last trace, so channels 1 and 2 give from 1, to 2.
        const sps_values values = Values({{1, t.shot}, {4, 12.0}, {5, t.shot}, {6, 1.0}, {7, t.channel},
                                          {10, t.line}, {11, t.receiver}, {13, 1.0}});
        if (std::optional<std::string> record = relations.Add(values))
            records.push_back(*record);
    }
    if (std::optional<std::string> last = relations.Finish())
        records.push_back(*last);
    // Finish empties the open run, so a second call returns nothing.
    EXPECT_FALSE(relations.Finish());

    struct Expected {
        const char* shot;
        const char* fromChannel;
        const char* toChannel;
        const char* line;
        const char* fromReceiver;
        const char* toReceiver;
    };
    const Expected expected[] = {{"1001", "   1", "   2", "34", "    2001", "    2002"},
                                 {"1001", "   3", "   3", "35", "    3001", "    3001"},
                                 {"1001", "   4", "   4", "34", "    2003", "    2003"},
                                 {"1002", "   1", "   2", "34", "    2001", "    2002"}};
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& r = records[i];
        EXPECT_EQ(r.size(), 80U);
        EXPECT_EQ(r.front(), 'X');
        EXPECT_EQ(Columns(r, 8, 4), expected[i].shot) << i;
        EXPECT_EQ(Columns(r, 14, 16), "12              ") << i;
        EXPECT_EQ(Columns(r, 34, 4), expected[i].shot) << i;
        EXPECT_EQ(Columns(r, 39, 4), expected[i].fromChannel) << i;
        EXPECT_EQ(Columns(r, 43, 4), expected[i].toChannel) << i;
        EXPECT_EQ(Columns(r, 48, 2), expected[i].line) << i;
        EXPECT_EQ(Columns(r, 64, 8), expected[i].fromReceiver) << i;
        EXPECT_EQ(Columns(r, 72, 8), expected[i].toReceiver) << i;
        EXPECT_EQ(Columns(r, 80, 1), "1") << i;
    }
}

// With only column 0 mapped, its change from 5 to 6 closes no run, and the one record keeps the
// later value. The to columns stay blank because their from columns are unmapped, and Finish
// before any Add returns nothing.
TEST(Spsexport, UnmappedColumnsNeitherEndARunNorAreWritten)
{
    SpsRelationRecords relations;
    EXPECT_FALSE(relations.Finish());
    EXPECT_FALSE(relations.Add(Values({{0, 5.0}})));
    EXPECT_FALSE(relations.Add(Values({{0, 6.0}})));
    const std::optional<std::string> record = relations.Finish();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, "X6" + std::string(78, ' '));
}

} // namespace
