// The rules of the paired field lists of the Export and Import pages.
#include "workbench/Fieldlists.h"

#include "workbench/Pickimport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(Fieldlists, ChosenListsTakeWhatTheyCanHold)
{
    std::vector<int> all(101);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(RowsAcceptedIntoChosen(FieldListKind::Output, 0, all).size(), 100U);
    EXPECT_EQ(RowsAcceptedIntoChosen(FieldListKind::Output, 98, all), (std::vector<int>{0, 1}));
    EXPECT_EQ(RowsAcceptedIntoChosen(FieldListKind::Input, 5, std::vector<int>{4, 9, 12}), (std::vector<int>{4, 9}));
    EXPECT_TRUE(RowsAcceptedIntoChosen(FieldListKind::Input, 7, std::vector<int>{4}).empty());
    EXPECT_TRUE(RowsAcceptedIntoChosen(FieldListKind::Input, 9, std::vector<int>{4}).empty());
}

TEST(Fieldlists, KeysStayWithinTheFirstSevenPositions)
{
    constexpr std::int32_t Pick = 86;
    const std::int32_t skip = SKIP_FIELD_INDEX;
    std::vector<std::int32_t> list = {2, 3, Pick, skip, skip, skip, skip, skip};
    EXPECT_TRUE(InputKeysWithinReach(list, Pick));
    EXPECT_FALSE(InputKeysWithinReach(MovedEntry(list, 0, 7), Pick));  // a key dragged behind the skips
    EXPECT_TRUE(InputKeysWithinReach(MovedEntry(list, 2, 7), Pick));   // the pick time may go there
    EXPECT_EQ(MovedEntry(list, 9, 0), list);
    const std::vector<std::int32_t> full = {skip, 2, 3, 4, 5, 6, 7, skip};
    EXPECT_TRUE(InputKeysWithinReach(full, Pick));
    EXPECT_FALSE(InputKeysWithinReach(MovedEntry(full, 7, 0), Pick)); // a skip pushes a key to position 7
}

TEST(Fieldlists, Drops)
{
    EXPECT_TRUE(AcceptsFieldDrop(false, true, 5));  // Available onto the chosen list
    EXPECT_FALSE(AcceptsFieldDrop(false, false, 1)); // Available onto itself
    EXPECT_TRUE(AcceptsFieldDrop(true, false, 5));   // back to Available
    EXPECT_TRUE(AcceptsFieldDrop(true, true, 1));    // a reorder of one entry
    EXPECT_FALSE(AcceptsFieldDrop(true, true, 2));
}

} // namespace
