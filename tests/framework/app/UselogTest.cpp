/*
 * Tests the usage log. BuildUseLogRecord packs a time, a name and a tag into one fixed-size
 * record, and AppendUseLogRecord stamps a record with the application clock and adds it to the end
 * of a file. The helpers decode the tag area, sixteen little-endian 32-bit slots from byte 24 on,
 * so that test tables can give the expected slots as text. A set clock makes appended records
 * comparable with records built directly.
 */
#include "framework/app/Clock.h"
#include "framework/app/Uselog.h"

#include "tests/support/Hostilefiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads slot number slot as a little-endian signed 32-bit value; slot 2, for example, starts at
// byte 24 + 8 = 32.
std::int32_t Slot(const uselog_record& record, int slot)
{
    const unsigned char* p = record.data() + 24 + 4 * slot;
    // The top byte is widened to unsigned before its shift so that a set high bit does not shift
    // into the sign of an int.
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

std::vector<std::int32_t> Slots(const uselog_record& record)
{
    std::vector<std::int32_t> slots;
    for (int i = 0; i < 16; ++i)
        slots.push_back(Slot(record, i));
    return slots;
}

// The slots of a tag whose characters, last first, are those of reversed.
std::vector<std::int32_t> Expected(const std::string& reversed)
{
    // All sixteen slots start at zero, so a tag shorter than sixteen characters leaves the slots
    // after it zero.
    std::vector<std::int32_t> slots(16, 0);
    for (std::size_t i = 0; i < reversed.size(); ++i)
        slots[i] = static_cast<std::int8_t>(reversed[i]) + USELOG_TAG_ADDEND;
    return slots;
}

TEST(Uselog, RecordLayout)
{
    // The tag "MAIN" is expected in the slots last character first, so the helper gets "NIAM".
    const uselog_record record = BuildUseLogRecord("Trazel", "MAIN", 45000.25);
    double when = 0;
    std::memcpy(&when, record.data(), 8); // the build machine is little-endian, as the file is
    EXPECT_EQ(when, 45000.25);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 8)), "Trazel");
    // The six-character name and its terminator are followed by zero bytes up to offset 24, where
    // the slots start.
    for (int i = 8 + 6; i < 24; ++i)
        EXPECT_EQ(record[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(Slots(record), Expected("NIAM"));
}

TEST(Uselog, TagsAndNamesAreBounded)
{
    struct Case {
        const char* name;
        const char* tag;
        std::string storedName;
        std::vector<std::int32_t> slots;
    } cases[] = {
        {"Trazel", "", "Trazel", Expected("")},
        {"Trazel", "ABCDEFGHIJKLMNOPQRST", "Trazel", Expected("TSRQPONMLKJIHGFE")},
        {"ABCDEFGHIJKLMNOPQRST", "Plot", "ABCDEFGHIJKLMNO", Expected("tolP")},
        {"Trazel", "Bin \xE9", "Trazel", Expected("\xE9 niB")},
    };
    // Per the table, a tag keeps its first sixteen characters, stored last first, and a name keeps
    // fifteen characters.
    for (const Case& c : cases) {
        const uselog_record record = BuildUseLogRecord(c.name, c.tag, 0.0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 8)), c.storedName) << c.tag;
        // Byte 23 is the last of the name area and stays zero even for the twenty-character name,
        // so the name reads back as a terminated string.
        EXPECT_EQ(record[23], 0);
        EXPECT_EQ(Slots(record), c.slots) << c.tag;
    }
    EXPECT_EQ(Slot(BuildUseLogRecord("T", "\xE9", 0.0), 0), -23 + USELOG_TAG_ADDEND);
}

TEST(Uselog, AppendsOneRecordPerCall)
{
    TestSupport::TempDir dir;
    // A fixed clock makes the stamped time known, so the expected records below can be built with
    // the same value.
    App::SetClock([] { return 45123.5; });
    const std::string path = dir.File(USELOG_FILE_NAME);
    ASSERT_TRUE(AppendUseLogRecord(path, "Trazel", "MAIN"));
    EXPECT_EQ(TestSupport::ReadFileBytes(path).size(), USELOG_RECORD_SIZE);
    ASSERT_TRUE(AppendUseLogRecord(path, "Trazel", "Setup"));
    const std::string bytes = TestSupport::ReadFileBytes(path);
    App::SetClock(nullptr);
    ASSERT_EQ(bytes.size(), 2 * USELOG_RECORD_SIZE);
    const uselog_record first = BuildUseLogRecord("Trazel", "MAIN", 45123.5);
    const uselog_record second = BuildUseLogRecord("Trazel", "Setup", 45123.5);
    // Each record is 88 bytes: 24 for the time and name, then sixteen four-byte slots.
    EXPECT_EQ(bytes.substr(0, 88), std::string(first.begin(), first.end()));
    EXPECT_EQ(bytes.substr(88), std::string(second.begin(), second.end()));
}

TEST(Uselog, UnopenableFileGivesFalse)
{
    TestSupport::TempDir dir;
    // A file in a folder that does not exist cannot be opened, so the append reports false.
    EXPECT_FALSE(AppendUseLogRecord(dir.File("missing/uselog.dat"), "Trazel", "MAIN"));
    for (const TestSupport::HostileKind kind : TestSupport::HostileKinds) {
        SCOPED_TRACE(TestSupport::HostileKindName(kind));
        const std::string path = dir.File("uselog.dat");
        TestSupport::MakeHostile(kind, path);
        const std::string before = TestSupport::FileState(path);
        bool appended = true;
        // The append runs under a ten-second limit, so a file that blocks the call shows up as a
        // failure rather than a hang.
        TestSupport::FinishWithin("the usage log", std::chrono::seconds(10),
                                  [&] { appended = AppendUseLogRecord(path, "Trazel", "MAIN"); });
        EXPECT_FALSE(appended);
        // A failed append must leave the file exactly as it was before.
        EXPECT_EQ(TestSupport::FileState(path), before);
    }
}

} // namespace
