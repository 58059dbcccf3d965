#include "menus/menu_loop.h"

#include <gtest/gtest.h>

#include "shell/tutor_keys.h"

#include <functional>
#include <string>
#include <vector>

#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "menus/menu_actions.h"
#include "formats/menu_tree.h"
#include "tests/support/script_end.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using testing::RowAttrs;
using testing::RowText;

// A headless platform that lets a test look at (or mark) the screen each
// time the loop waits for a key.
class WatchedPlatform : public HeadlessPlatform {
 public:
  std::function<void(int reads)> on_read;
  int NextKey(int timeout_ms) override {
    if (timeout_ms < 0 && on_read) on_read(reads_++);
    return HeadlessPlatform::NextKey(timeout_ms);
  }

 private:
  int reads_ = 0;
};

struct LoopFixture {
  WatchedPlatform platform;
  Console con{platform};
  Tutor tutor{con};
  TutorKeys shared{tutor};  // F1 and F10 as the running tutor answers them
  LoopFixture() { con.SetSharedKeys(&shared); }

  // Runs the loop until the script runs out; true when it returned by itself.
  bool Run(const std::string& keys) {
    platform.PushText(keys);
    return RunScripted();
  }
  bool RunScripted() { return !testing::ScriptRanOut([&] { MenuLoop(MenusOf(tutor)); }); }
  std::string Text(int row) const { return RowText(con.screen(), row); }
  std::string Attrs(int row) const { return RowAttrs(con.screen(), row, testing::SchemeLegend(tutor.colors)); }
};

std::string Pad(int column, const std::string& text) {
  std::string row = std::string(static_cast<size_t>(column), ' ') + text;
  row.resize(80, ' ');
  return row;
}

// Attributes of a row: text colour with `cells` of `letter` from `column`.
std::string Span(int column, int cells, char letter) {
  std::string row(80, 't');
  row.replace(static_cast<size_t>(column), static_cast<size_t>(cells), static_cast<size_t>(cells), letter);
  return row;
}

// Every menu reached by its hot keys from the main menu, with where its
// title, its items and its bar stand.
struct GeometryCase {
  int menu;
  const char* keys;
  const char* title;
  int title_column;
  int item_column;
  int bar_first;
  int bar_last;
  const char* first_item;
  const char* second_item;
  int second_hot_key_column;
};

const GeometryCase kGeometry[] = {
    { 0, "",    "Main Menu",                      35, 29, 28, 50, "Hardware information", "Disk operating system", 29},
    { 1, "H",   "Hardware Information",           30, 29, 28, 51, "All topics in sequence", "Introduction", 29},
    { 2, "D",   "Disk Operating System",          29, 29, 28, 51, "All topics in sequence", "Overview of DOS", 29},
    { 3, "S",   "Software Information",           30, 28, 27, 51, "All topics in sequence", "Introduction", 28},
    { 4, "C",   "Configure Colors",               32, 32, 31, 47, "Text color", "Selection color", 32},
    { 5, "DO",  "Overview of DOS",                32, 27, 26, 52, "All topics in sequence", "Introduction", 27},
    { 6, "DI",  "Internal Commands",              31, 27, 26, 53, "All topics in sequence", "Introduction", 27},
    { 7, "DE",  "External Commands",              31, 25, 24, 55, "All topics in sequence", "Basic external commands", 25},
    { 8, "HH",  "Hard Disk Drives",               32, 28, 27, 51, "All topics in sequence", "Introduction", 28},
    { 9, "HP",  "Printers",                       36, 28, 27, 52, "All topics in sequence", "Introduction", 28},
    {10, "HV",  "Monitors/Video",                 33, 29, 28, 51, "All topics in sequence", "Introduction", 29},
    {11, "DIF", "File Commands",                  33, 29, 28, 51, "All topics in sequence", "cOpy", 30},
    {12, "DIM", "Manipulating Directories",       28, 29, 28, 51, "All topics in sequence", "cHdir, cd", 30},
    {13, "DIC", "Configuration Commands",         29, 29, 28, 51, "All topics in sequence", "iNtroduction", 30},
    {14, "DIO", "Other Commands",                 33, 29, 28, 51, "All topics in sequence", "Break", 29},
    {15, "DEB", "Basic External Commands",        28, 29, 28, 51, "All topics in sequence", "Introduction", 29},
    {16, "DEI", "Intermediate External Commands", 25, 29, 28, 51, "All topics in sequence", "Backup", 29},
    {17, "DEV", "Advanced External Commands",     27, 29, 28, 51, "All topics in sequence", "aPpend", 30},
};

TEST(MenuLoopTest, EveryMenuDrawsItsTitleItemsAndBarInPlace) {
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE("menu " + std::to_string(c.menu));
    LoopFixture f;
    EXPECT_FALSE(f.Run(c.keys));
    ASSERT_EQ(f.tutor.menus.current_menu, c.menu);
    EXPECT_EQ(f.Text(3), Pad(c.title_column, c.title));
    EXPECT_EQ(f.Attrs(3), Span(c.title_column, static_cast<int>(std::string(c.title).size()), 's'));
    // The bar on the first item covers its hot-key cell too.
    EXPECT_EQ(f.Attrs(5), Span(c.bar_first, c.bar_last - c.bar_first + 1, 'c'));
    EXPECT_EQ(f.Text(5), Pad(c.item_column, c.first_item));
    EXPECT_EQ(f.Text(6), Pad(c.item_column, c.second_item));
    EXPECT_EQ(f.Attrs(6), Span(c.second_hot_key_column, 1, 's'));
  }
}

TEST(MenuLoopTest, DrawMenuReturnsTheItemOriginAndTheHotKeys) {
  WatchedPlatform platform;
  Console con(platform);
  Tutor tutor(con);
  char hot_keys[18] = {};
  EXPECT_EQ(DrawMenu(con, tutor.colors, 3, hot_keys), Offset(5, 28));
  EXPECT_EQ(std::string(hot_keys, 18), "AILOPWBFCEUD/RGSTM");
  EXPECT_EQ(DrawMenu(con, tutor.colors, 7, hot_keys), Offset(5, 25));
  EXPECT_EQ(std::string(hot_keys, 5), "ABIVD");
}

TEST(MenuLoopTest, SoftwareMenuFillsRowsFiveToTwentyTwoAndLeavesTheHelpLine) {
  LoopFixture f;
  EXPECT_FALSE(f.Run("S"));
  EXPECT_EQ(f.Text(4), std::string(80, ' '));
  EXPECT_EQ(f.Text(5), Pad(28, "All topics in sequence"));
  EXPECT_EQ(f.Text(17), Pad(28, "CAD/CAM"));
  EXPECT_EQ(f.Attrs(17), Span(31, 1, 's'));  // the slash is the hot key
  EXPECT_EQ(f.Text(18), Pad(28, "aRtificial intellegence"));
  EXPECT_EQ(f.Attrs(18), Span(29, 1, 's'));
  EXPECT_EQ(f.Text(22), Pad(28, "Main menu"));
  // Rows 23 and 24 hold the menu help line, as DrawMenuHelp draws it.
  WatchedPlatform other;
  Console reference(other);
  DrawMenuHelp(reference, f.tutor.colors);
  for (int row = 23; row <= 24; ++row) {
    EXPECT_EQ(f.Text(row), RowText(reference.screen(), row));
    EXPECT_EQ(f.Attrs(row), RowAttrs(reference.screen(), row, testing::SchemeLegend(f.tutor.colors)));
  }
}

TEST(MenuLoopTest, HotKeysAnswerInBothCasesAndChooseAtOnce) {
  struct Case { const char* keys; int menu; int parent_selection; int selection; };
  const Case cases[] = {
      {"h", 1, 1, 1},
      {"H", 1, 1, 1},
      {"d", 2, 2, 1},
      {"So", 3, 3, 4},  // "Operating system" comes before "CAD/CAM"
      {"SO", 3, 3, 4},
      {"S/", 3, 3, 13},
      {"Sr", 3, 3, 14},  // "aRtificial intellegence", hot key at position 2
      {"Dev", 17, 4, 1},  // "adVanced external commands"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    LoopFixture f;
    EXPECT_FALSE(f.Run(c.keys));
    EXPECT_EQ(f.tutor.menus.current_menu, c.menu);
    EXPECT_EQ(f.tutor.menus.selections[MenuTable[c.menu].parent], c.parent_selection);
    EXPECT_EQ(f.tutor.menus.selections[c.menu], c.selection);
  }
}

TEST(MenuLoopTest, ExtendedKeysAndUnknownKeysDoNothing) {
  LoopFixture f;
  // Del is 'S' + 128 and must not choose "Software information".
  f.platform.PushKeys({key::kDel, 'z', '1', key::kPgDn});
  EXPECT_FALSE(f.RunScripted());
  EXPECT_EQ(f.tutor.menus.current_menu, 0);
  EXPECT_EQ(f.tutor.menus.selections[0], 1);
  EXPECT_EQ(f.Attrs(5), Span(28, 23, 'c'));
}

TEST(MenuLoopTest, UpAndDownWrapWithoutRedrawing) {
  struct Case { std::vector<int> keys; int selection; int bar_row; };
  const Case cases[] = {
      {{key::kUp}, 8, 12},
      {{key::kUp, key::kDown}, 1, 5},
      {{key::kDown, key::kDown}, 3, 7},
  };
  for (const Case& c : cases) {
    LoopFixture f;
    // A mark in the menu window that only a redraw would clear.
    f.platform.on_read = [&](int reads) {
      if (reads == 0) f.con.PutChars(Offset(21, 0), "#");
    };
    for (int k : c.keys) f.platform.PushKey(k);
    EXPECT_FALSE(f.RunScripted());
    EXPECT_EQ(f.tutor.menus.selections[0], c.selection);
    EXPECT_EQ(f.Text(21)[0], '#');
    for (int row = 5; row <= 12; ++row) {
      const std::string expected = row == c.bar_row ? Span(28, 23, 'c') : Span(29, 1, 's');
      EXPECT_EQ(f.Attrs(row), expected) << "row " << row;
    }
  }
}

TEST(MenuLoopTest, EscInTheMainMenuRedrawsIt) {
  LoopFixture f;
  f.platform.on_read = [&](int reads) {
    if (reads == 0) f.con.PutChars(Offset(21, 0), "#");
  };
  f.platform.PushKeys({key::kDown, key::kEsc});
  EXPECT_FALSE(f.RunScripted());
  EXPECT_EQ(f.tutor.menus.current_menu, 0);
  EXPECT_EQ(f.Text(21), std::string(80, ' '));
  EXPECT_EQ(f.Attrs(6), Span(28, 23, 'c'));
}

TEST(MenuLoopTest, MenusKeepTheirSelectionAcrossVisits) {
  LoopFixture f;
  f.platform.PushKeys({'D', key::kDown, key::kDown, key::kEsc});
  EXPECT_FALSE(f.RunScripted());
  EXPECT_EQ(f.tutor.menus.current_menu, 0);
  EXPECT_EQ(f.Attrs(6), Span(28, 23, 'c'));  // main menu bar on "Disk operating system"
  f.platform.PushKey(key::kEnter);
  EXPECT_FALSE(f.RunScripted());  // the loop starts again in the main menu
  EXPECT_EQ(f.tutor.menus.current_menu, 2);
  EXPECT_EQ(f.tutor.menus.selections[2], 3);
  EXPECT_EQ(f.Attrs(7), Span(28, 24, 'c'));
  EXPECT_EQ(f.Attrs(5), Span(29, 1, 's'));
}

TEST(MenuLoopTest, ReturnItemsAndEscLeadBackToTheParent) {
  struct Case { const char* keys; int menu; };
  const Case cases[] = {
      {"DEVE", 7},      // "External commands menu"
      {"DEVED", 2},     // then "Disk operating system menu"
      {"DEV\x1b", 7},  // Esc
      {"HHH", 1},       // "Hardware menu"
      {"SM", 0},        // "Main menu"
      {"DM", 0},        // "Main Menu"
  };
  for (const Case& c : cases) {
    LoopFixture f;
    EXPECT_FALSE(f.Run(c.keys));
    EXPECT_EQ(f.tutor.menus.current_menu, c.menu) << c.keys;
  }
}

TEST(MenuLoopTest, F10AnsweredNoLeavesTheScreenCellForCell) {
  LoopFixture f;
  std::vector<std::vector<uint8_t>> seen;
  f.platform.on_read = [&](int) {
    seen.emplace_back(f.con.screen().bytes(), f.con.screen().bytes() + kScreenBytes);
  };
  f.platform.PushKeys({'D', key::kDown, key::kF10, 'N'});
  EXPECT_FALSE(f.RunScripted());
  // Reads: 'D', Down, F10, 'N' (inside the box), then the next menu key.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2], seen[4]);
  EXPECT_EQ(f.tutor.menus.selections[2], 2);
}

TEST(MenuLoopTest, TheGlossaryGivesTheMenuBackAsItWas) {
  LoopFixture f;
  std::vector<std::vector<uint8_t>> seen;
  f.platform.on_read = [&](int) {
    seen.emplace_back(f.con.screen().bytes(), f.con.screen().bytes() + kScreenBytes);
  };
  f.platform.PushKeys({'H', key::kDown, key::kF1, key::kEsc});
  EXPECT_FALSE(f.RunScripted());
  // Reads: 'H', Down, F1, Esc (in the glossary), then the next menu key.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NE(seen[3], seen[2]);  // the glossary was on screen
  EXPECT_EQ(seen[4], seen[2]);
}

TEST(MenuLoopTest, QuitItemAnsweredNoRedrawsWithTheBarOnIt) {
  LoopFixture f;
  EXPECT_FALSE(f.Run("qN"));
  EXPECT_EQ(f.tutor.menus.selections[0], 8);
  EXPECT_EQ(f.Text(12), Pad(29, "Quit VX TUTOR"));
  EXPECT_EQ(f.Attrs(12), Span(28, 23, 'c'));
  EXPECT_EQ(f.Attrs(5), Span(29, 1, 's'));
}

TEST(MenuLoopTest, QuittingEndsTheLoop) {
  const std::vector<int> cases[] = {
      {'Q', 'Y'}, {'q', key::kEnter}, {key::kF10, 'y'}, {'D', key::kF10, key::kEnter},
  };
  for (const auto& keys : cases) {
    LoopFixture f;
    for (int k : keys) f.platform.PushKey(k);
    EXPECT_TRUE(f.RunScripted()) << keys.size();
    EXPECT_EQ(f.platform.keys_left(), 0u);
  }
}

TEST(MenuLoopTest, ResumeAnsweredNoGoesBackToTheMainMenu) {
  LoopFixture f;
  EXPECT_FALSE(f.Run("RN"));
  EXPECT_EQ(f.tutor.menus.current_menu, 0);
  EXPECT_EQ(f.tutor.menus.selections[0], 4);
  EXPECT_EQ(f.Text(12), Pad(29, "Quit VX TUTOR"));  // the box is drawn over
  EXPECT_EQ(f.Attrs(8), Span(28, 23, 'c'));
}

TEST(MenuLoopTest, OnlyTheSequencesOfMenusOneToThreeAreFollowedByATest) {
  struct Case { int menu; int selection; int list; };
  const Case cases[] = {
      {1, 1, 1}, {2, 1, 2}, {3, 1, 3},
      {1, 2, -1}, {3, 4, -1}, {0, 1, -1}, {5, 1, -1}, {17, 1, -1}, {8, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SequenceTestList(c.menu, c.selection), c.list) << c.menu << "/" << c.selection;
}

TEST(MenuLoopDeathTest, ASelectionOutsideTheMenuNeverReachesTheBar) {
  // The debug build stops on it; a release build mends it to the first item.
  auto run = [] {
    LoopFixture f;
    f.tutor.menus.selections[0] = 9;
    f.RunScripted();
    if (f.tutor.menus.selections[0] != 1) std::abort();
  };
  EXPECT_DEBUG_DEATH(run(), "");
}

}  // namespace
}  // namespace vx
