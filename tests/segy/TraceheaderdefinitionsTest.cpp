// Trace-header definitions: the standard set, the type repair, field decoding and the companion
// file's record.
#include "segy/Traceheaderdefinitions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(TraceHeaderDefinitions, StandardSetCoversTheRevision1TraceHeader)
{
    // Entries 3 and 90 are seeded before the build to show which members the build overwrites and
    // which it leaves alone.
    auto table = std::make_unique<trace_header_def_table>();
    (*table)[3].index = 3;
    (*table)[3].cacheSlot = 7;
    SetDefinitionOperation((*table)[3], "*2");
    (*table)[3].used = true;
    SetDefinitionName((*table)[90], "kept");
    trazel_parm_struct params;
    BuildTraceHeaderDefinitions(params, *table);

    // The standard set has 86 fields.
    EXPECT_EQ(params.NumTraceHeader, 86);
    int expectedPosition = 1;
    // Fields are packed back to back from byte 1: each one starts where the previous ended, and
    // its size is 2, 4 or 6 according to its type.
    for (int i = 0; i < 86; ++i) {
        const trace_header_def_struct& d = (*table)[i];
        EXPECT_EQ(d.bytePosition, expectedPosition) << i;
        EXPECT_EQ(d.size, d.type == HEADER_TYPE_INT2 ? 2 : d.type == HEADER_TYPE_INT4 ? 4 : 6) << i;
        EXPECT_FALSE(DefinitionName(d).empty()) << i;
        expectedPosition += d.size;
    }
    // An end at 233 means the last field covers bytes 231 and 232, which matches t[85] below.
    EXPECT_EQ(expectedPosition, 233);
    const auto& t = *table;
    EXPECT_EQ(DefinitionName(t[0]), "Trace sequence number within line");
    EXPECT_EQ(DefinitionName(t[1]), "Trace sequence number within SEG Y file");
    EXPECT_EQ(DefinitionName(t[11]), "Distance from centre of source to centre of receiver group");
    EXPECT_EQ(DefinitionName(t[21]), "Source coordinate - X");
    EXPECT_EQ(t[21].bytePosition, 73);
    // The name holds a raw Latin-1 byte, so names are compared byte for byte.
    EXPECT_EQ(DefinitionName(t[39]), "Sample interval (\xB5s) for this trace"); // Latin-1 micro sign
    EXPECT_EQ(DefinitionName(t[78]), "Transduction Constant");
    EXPECT_EQ(t[78].type, HEADER_TYPE_FP6);
    EXPECT_EQ(t[78].bytePosition, 205);
    EXPECT_EQ(t[84].type, HEADER_TYPE_FP6);
    EXPECT_EQ(DefinitionName(t[85]), "Source Measurement Unit");
    EXPECT_EQ(t[85].bytePosition, 231);
    EXPECT_EQ(t[85].size, 2);
    // Only name, position, size, type, used and operation are written.
    EXPECT_EQ(t[3].index, 3);
    EXPECT_EQ(t[3].cacheSlot, 7);
    // used is cleared and the operation emptied, while index and cacheSlot keep their seeded
    // values; entry 90, beyond the 86 fields, keeps its name.
    EXPECT_FALSE(t[3].used);
    EXPECT_EQ(DefinitionOperation(t[3]), "");
    EXPECT_EQ(DefinitionName(t[90]), "kept");
}

TEST(TraceHeaderDefinitions, PickTimePseudoFieldFollowsTheLastDefinition)
{
    auto table = std::make_unique<trace_header_def_table>();
    // The pseudo-field goes to whatever position is passed, and its index is set to that position;
    // 86 is the slot right after the standard set.
    SetPickTimePseudoField(*table, 86);
    EXPECT_EQ(DefinitionName((*table)[86]), "Pick time (ms)");
    EXPECT_EQ((*table)[86].index, 86);
    SetPickTimePseudoField(*table, 100);
    EXPECT_EQ(DefinitionName((*table)[100]), "Pick time (ms)");
}

TEST(TraceHeaderDefinitions, TypeRepair)
{
    struct RepairCase {
        std::int32_t type, size, expectedType, expectedSize;
    };
    // Consistent pairs stay unchanged. Types outside the range, such as 7 or -1, become type 1
    // with size 4 whatever their size. In-range types that disagree with their size change type
    // but keep the size; for example, 0 with size 4 becomes 1.
    for (const RepairCase c : std::vector<RepairCase>{{0, 4, 1, 4},
                                                      {1, 6, 2, 6},
                                                      {2, 4, 3, 4},
                                                      {7, 2, 1, 4},
                                                      {-1, 6, 1, 4},
                                                      {0, 6, 0, 6},
                                                      {3, 4, 3, 4},
                                                      {1, 2, 1, 2}}) {
        trace_header_def_struct d;
        d.type = c.type;
        d.size = c.size;
        RepairDefinitionType(d);
        EXPECT_EQ(d.type, c.expectedType) << c.type << "/" << c.size;
        EXPECT_EQ(d.size, c.expectedSize) << c.type << "/" << c.size;
    }
}

TEST(TraceHeaderDefinitions, DecodesFieldsByType)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("fields.bin");
    // INT2 -2, INT4 -3, FP6 12345e-2, FP6 1e309 (exponent too big), FP6 2e308 (overflow), IBM 1.0
    TestSupport::WriteFileBytes(path, std::string("\xFF\xFE"
                                                  "\xFF\xFF\xFF\xFD"
                                                  "\x00\x00\x30\x39\xFF\xFE"
                                                  "\x00\x00\x00\x01\x01\x35"
                                                  "\x00\x00\x00\x02\x01\x34"
                                                  "\x41\x10\x00\x00",
                                                  26));
    // Each read consumes one field in turn; a last argument of true selects big-endian order.
    Utils::BinaryFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(ReadHeaderField(file, HEADER_TYPE_INT2, true), -2.0);
    EXPECT_EQ(ReadHeaderField(file, HEADER_TYPE_INT4, true), -3.0);
    EXPECT_DOUBLE_EQ(*ReadHeaderField(file, HEADER_TYPE_FP6, true), 123.45);
    EXPECT_EQ(ReadHeaderField(file, HEADER_TYPE_FP6, true), 0.0);
    EXPECT_EQ(ReadHeaderField(file, HEADER_TYPE_FP6, true), 0.0);
    // The IBM field ignores the order flag.
    EXPECT_EQ(ReadHeaderField(file, HEADER_TYPE_IBM_FP4, false), 1.0); // always big-endian
    // An unknown type gives no value instead of a number.
    EXPECT_EQ(ReadHeaderField(file, 4, true), std::nullopt);
    file.Seek(0);
    // Reading the first two bytes again as little-endian gives 0xFEFF as a signed 16-bit value,
    // -257.
    EXPECT_EQ(ReadHeaderField(file, HEADER_TYPE_INT2, false), static_cast<double>(0xFEFF - 0x10000));
}

TEST(TraceHeaderDefinitions, CompanionRecordByteImage)
{
    trace_header_def_struct d;
    SetDefinitionName(d, "Shot \xB5");
    d.bytePosition = 189;
    d.size = 4;
    d.type = HEADER_TYPE_INT4;
    d.isPickColumn = 0;
    d.index = 73;
    d.used = true;
    d.cacheSlot = -1;
    SetDefinitionOperation(d, "*0.01");
    d.legacyVersionMark = -1;

    // Layout: the name takes bytes 0 to 127, followed by 32-bit little-endian integers for
    // position, size, type, the pick-column flag at 140 (zero here) and index. used is one byte at
    // 148, cacheSlot sits at 152, the operation text starts at 156, and the version mark is at
    // 220; all other bytes are zero.
    const definition_record_bytes r = DefinitionRecordBytes(d);
    definition_record_bytes expected{};
    const std::string name = "Shot \xB5";
    std::copy(name.begin(), name.end(), expected.begin());
    auto put = [&](std::size_t at, std::vector<unsigned char> bytes) {
        std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
    };
    put(128, {189, 0, 0, 0});
    put(132, {4, 0, 0, 0});
    // HEADER_TYPE_INT4 is stored as 1.
    put(136, {1, 0, 0, 0});
    put(144, {73, 0, 0, 0});
    put(148, {1});
    put(152, {0xFF, 0xFF, 0xFF, 0xFF});
    put(156, {'*', '0', '.', '0', '1'});
    put(220, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(r, expected);

    // Reading the record and writing it again must give the same bytes, so every stored member
    // survives the round trip.
    const trace_header_def_struct back = DefinitionFromRecord(r.data());
    EXPECT_EQ(DefinitionRecordBytes(back), r);
    EXPECT_EQ(DefinitionName(back), name);
    EXPECT_EQ(back.cacheSlot, -1);
    EXPECT_TRUE(back.used);
}

TEST(TraceHeaderDefinitions, RecordWithoutTerminatorsReadsBoundedTexts)
{
    definition_record_bytes r;
    r.fill('A');
    // With no zero byte anywhere, the name stops at 127 characters and the operation at 63,
    // because the last byte of each buffer is set to zero; the name buffer therefore holds 128
    // bytes and the operation buffer 64.
    const trace_header_def_struct d = DefinitionFromRecord(r.data());
    EXPECT_EQ(DefinitionName(d), std::string(127, 'A'));
    EXPECT_EQ(DefinitionOperation(d), std::string(63, 'A'));
    EXPECT_EQ(d.name[127], '\0');
    EXPECT_EQ(d.operation[63], '\0');
}

} // namespace
