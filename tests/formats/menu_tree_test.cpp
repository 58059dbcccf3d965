#include "formats/menu_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// The tree as the course designers wrote it: per menu its record, the hot-key
// character and the 1-based hot-key position of every item, and every action.
struct MenuCase {
  int menu;
  const char* title;
  int first_item;
  int item_count;
  int bar_width;
  int parent;
  const char* hot_keys;
  const char* hot_key_positions;
  std::vector<int> actions;
};

const MenuCase kTree[] = {
    { 0, "Main Menu", 0, 8, 21, 0, "HDSRCKTQ", "11111111", {1, 2, 3, 101, 4, 100, 110, 255}},
    { 1, "Hardware Information", 16, 11, 22, 0, "AIKFHPVESTM", "11111111111", {100, 100, 100, 100, 8, 9, 10, 100, 100, 111, 0}},
    { 2, "Disk Operating System", 8, 8, 22, 0, "AODIBETM", "11111111", {100, 5, 100, 6, 100, 7, 112, 0}},
    { 3, "Software Information", 27, 18, 23, 0, "AILOPWBFCEUD/RGSTM", "111111111111421111", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 113, 0}},
    { 4, "Configure Colors", 45, 5, 15, 0, "TSCGM", "11111", {99, 99, 99, 99, 0}},
    { 5, "Overview of DOS", 50, 9, 25, 2, "AIBOPFUCD", "111111111", {100, 100, 100, 100, 100, 100, 100, 100, 2}},
    { 6, "Internal Commands", 59, 7, 26, 2, "AIFMCOD", "1111111", {100, 100, 11, 12, 13, 14, 2}},
    { 7, "External Commands", 66, 5, 30, 2, "ABIVD", "11131", {100, 15, 16, 17, 2}},
    { 8, "Hard Disk Drives", 71, 9, 23, 1, "AIOPTMSDH", "111111111", {100, 100, 100, 100, 100, 100, 100, 100, 1}},
    { 9, "Printers", 80, 8, 24, 1, "AIPTCESH", "11111111", {100, 100, 100, 100, 100, 100, 100, 1}},
    {10, "Monitors/Video", 88, 11, 22, 1, "AIVFDMOCNSH", "11111111111", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1}},
    {11, "File Commands", 99, 7, 22, 6, "AODERVI", "1211111", {100, 100, 100, 100, 100, 100, 6}},
    {12, "Manipulating Directories", 106, 6, 22, 6, "AHMPRI", "121111", {100, 100, 100, 100, 100, 6}},
    {13, "Configuration Commands", 112, 11, 22, 6, "ANBODFLRSTI", "12121136121", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 6}},
    {14, "Other Commands", 123, 13, 22, 6, "ABHLTDPSMYVOI", "1122211132121", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 6}},
    {15, "Basic External Commands", 136, 9, 22, 7, "AICMPFLRE", "111771121", {100, 100, 100, 100, 100, 100, 100, 100, 7}},
    {16, "Intermediate External Commands", 145, 16, 22, 7, "ABCLFIGDMRSOYTXE", "1113121311122111", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 7}},
    {17, "Advanced External Commands", 161, 16, 22, 7, "APITXFGJKLNCRSBE", "1242211111131131", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 7}},
};

TEST(MenuTreeTest, EveryMenuAndItemMatchesTheTree) {
  for (const MenuCase& c : kTree) {
    SCOPED_TRACE("menu " + std::to_string(c.menu));
    const MenuRecord& record = MenuTable[c.menu];
    EXPECT_STREQ(record.title, c.title);
    EXPECT_EQ(record.first_item, c.first_item);
    EXPECT_EQ(record.item_count, c.item_count);
    EXPECT_EQ(record.bar_width, c.bar_width);
    EXPECT_EQ(record.parent, c.parent);
    ASSERT_EQ(static_cast<int>(c.actions.size()), c.item_count);
    std::string hot_keys, positions;
    std::vector<int> actions;
    for (int position = 1; position <= record.item_count; ++position) {
      const MenuItem& item = ItemAt(c.menu, position);
      hot_keys += item.text[item.hot_key_position - 1];
      positions += std::to_string(item.hot_key_position);
      actions.push_back(item.action);
    }
    EXPECT_EQ(hot_keys, c.hot_keys);
    EXPECT_EQ(positions, c.hot_key_positions);
    EXPECT_EQ(actions, c.actions);
  }
}

// The texts that look like slips but are the tutorial's own.
TEST(MenuTreeTest, OddTextsAreKeptAsWritten) {
  struct Case { int menu; int position; const char* text; };
  const Case cases[] = {
      {3, 14, "aRtificial intellegence"},
      {3, 13, "CAD/CAM"},
      {2, 8, "Main Menu"},
      {1, 11, "Main menu"},
      {3, 18, "Main menu"},
      {4, 5, "Main menu"},
      {5, 9, "Disk operating system menu"},
      {10, 7, "Operations of a monitor"},
      {7, 4, "adVanced external commands"},
      {0, 6, "Keyboard Installation"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ItemAt(c.menu, c.position).text, c.text);
}

TEST(MenuTreeTest, SelectionRangeFollowsEachMenusItemCount) {
  struct Case { int menu; long selection; bool valid; };
  const Case cases[] = {
      {0, 1, true}, {0, 8, true}, {0, 9, false}, {0, 0, false}, {0, -1, false},
      {3, 18, true}, {4, 5, true}, {4, 6, false}, {17, 16, true},
      {-1, 1, false}, {18, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidSelection(c.menu, c.selection), c.valid) << c.menu << " " << c.selection;
}

}  // namespace
}  // namespace vx
