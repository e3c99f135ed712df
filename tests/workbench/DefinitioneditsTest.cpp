/*
 * Tests how a definition grid's text edits the trace header table. HeaderTypeOfText reads a type
 * name in any case and with spaces, and gives INT4 for text it does not match. ApplyDefinitionRows
 * writes rows of text into the table and returns whether the change counts. The fixture builds the
 * standard definitions before each test. Shown gives the first two of them as the grid shows them,
 * so a test can edit those rows and write them back.
 */
#include "workbench/Definitionedits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(Definitionedits, TypeTexts)
{
    struct Case {
        const char* text;
        std::int32_t type;
        std::int32_t size;
    };
    // "IBM" alone is not IBM FP4 and falls to INT4, as does empty text.
    for (const Case c : {Case{"INT2", HEADER_TYPE_INT2, 2}, Case{"int2", HEADER_TYPE_INT2, 2},
                         Case{"Int4", HEADER_TYPE_INT4, 4}, Case{"fp 4B*10^2B", HEADER_TYPE_FP6, 6},
                         Case{"IBM FP4", HEADER_TYPE_IBM_FP4, 4}, Case{"IBM", HEADER_TYPE_INT4, 4},
                         Case{"", HEADER_TYPE_INT4, 4}}) {
        const header_type_struct type = HeaderTypeOfText(c.text);
        EXPECT_EQ(type.type, c.type) << c.text;
        EXPECT_EQ(type.size, c.size) << c.text;
    }
}

class DefinitionRows : public ::testing::Test {
protected:
    void SetUp() override { BuildTraceHeaderDefinitions(parms_, *table_); }

    // The first two standard definitions as the grid shows them.
    std::vector<definition_row_struct> Shown() const
    {
        return {{"Trace sequence number within line", "001", "INT4", ""},
                {"Trace sequence number within SEG Y file", "005", "INT4", ""}};
    }

    trazel_parm_struct parms_;
    std::unique_ptr<trace_header_def_table> table_ = std::make_unique<trace_header_def_table>();
};

TEST_F(DefinitionRows, OnlyPositionTypeOperationOrMoreRowsCountAsChanges)
{
    std::vector<definition_row_struct> rows = Shown();
    // Rows that match the table, with a count of 2, change nothing.
    EXPECT_FALSE(ApplyDefinitionRows(rows, *table_, 2));
    rows[0].name = std::string(200, 'n');
    // A name edit alone does not count as a change; a 200-character name is cut to 127.
    EXPECT_FALSE(ApplyDefinitionRows(rows, *table_, 2));
    EXPECT_EQ(DefinitionName((*table_)[0]).size(), 127u);

    // Applies one edit, then writes the shown rows back so that each case starts from the same
    // table.
    const auto changedBy = [&](auto edit) {
        std::vector<definition_row_struct> edited = Shown();
        edit(edited);
        const bool changed = ApplyDefinitionRows(edited, *table_, 2);
        ApplyDefinitionRows(Shown(), *table_, 2);
        return changed;
    };
    EXPECT_TRUE(changedBy([](auto& r) { r[1].bytePosition = "9"; }));
    EXPECT_TRUE(changedBy([](auto& r) { r[1].type = "int2"; }));
    EXPECT_TRUE(changedBy([](auto& r) { r[1].operation = "*2"; }));
    EXPECT_TRUE(changedBy([](auto& r) { r.push_back({"new", "181", "INT4", ""}); }));
    // Fewer rows than the count do not count as a change.
    EXPECT_FALSE(changedBy([](auto& r) { r.pop_back(); }));
}

TEST_F(DefinitionRows, TextsBecomeDefinitions)
{
    // "17abc" reads as position 17, "none" as 0, and the unknown type "what" as INT4; a
    // 100-character operation is cut to 63.
    const std::vector<definition_row_struct> rows = {
        {"a", "17abc", "FP 4b*10^2b", std::string(100, '+')},
        {"b", "none", "what", "/2"},
    };
    EXPECT_TRUE(ApplyDefinitionRows(rows, *table_, 86));
    EXPECT_EQ((*table_)[0].bytePosition, 17);
    EXPECT_EQ((*table_)[0].type, HEADER_TYPE_FP6);
    EXPECT_EQ((*table_)[0].size, 6);
    EXPECT_EQ(DefinitionOperation((*table_)[0]).size(), 63u);
    EXPECT_EQ((*table_)[1].bytePosition, 0);
    EXPECT_EQ((*table_)[1].type, HEADER_TYPE_INT4);
    // Each definition's index is set to its row's place.
    EXPECT_EQ((*table_)[1].index, 1);
}

// Rows past the table's hundred definitions are never written, whatever hands them in.
TEST_F(DefinitionRows, AtMostAHundredDefinitions)
{
    // 150 rows, but only slots 0 to 99 are written; slot 100, named as the pick field, keeps its
    // name.
    std::vector<definition_row_struct> rows(150, {"x", "1", "INT2", ""});
    SetDefinitionName((*table_)[100], PICK_TIME_FIELD_NAME);
    EXPECT_TRUE(ApplyDefinitionRows(rows, *table_, 86));
    EXPECT_EQ(DefinitionName((*table_)[99]), "x");
    EXPECT_EQ(DefinitionName((*table_)[100]), PICK_TIME_FIELD_NAME);
}

} // namespace
