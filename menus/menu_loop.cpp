#include "menus/menu_loop.h"

#include <cassert>
#include <cstring>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "menus/dialogs.h"
#include "menus/menu_actions.h"
#include "formats/menu_tree.h"

namespace vx {
namespace {

constexpr int kTitleRow = 3;
constexpr int kFirstItemRow = 5;

int ItemColumn(const MenuRecord& menu) { return (80 - menu.bar_width) / 2; }

// The bar row of the current selection, from one column left of the items.
int BarOffset(const MenuContext& m, int origin) {
  return origin - 2 + (m.menus.selections[m.menus.current_menu] - 1) * kRowBytes;
}

void DrawBar(const MenuContext& m, int origin) {
  const MenuRecord& menu = MenuTable[m.menus.current_menu];
  m.con.PutAttr(BarOffset(m, origin), static_cast<uint16_t>(menu.bar_width + 2), m.colors.cursor);
}

// Gives the bar's row back its text colour and its item's hot-key cell.
void TakeBarOff(const MenuContext& m, int origin) {
  const MenuRecord& menu = MenuTable[m.menus.current_menu];
  const int selection = m.menus.selections[m.menus.current_menu];
  m.con.PutAttr(BarOffset(m, origin), static_cast<uint16_t>(menu.bar_width + 2), m.colors.text);
  const int hot_key_cell = origin + (selection - 1) * kRowBytes +
                           (ItemAt(m.menus.current_menu, selection).hot_key_position - 1) * 2;
  m.con.PutAttr(hot_key_cell, 1, m.colors.selection);
}

// A stored capital answers to both cases ("/" + 32 is "O", so order matters:
// the first match wins). Extended keys never match. Returns the 1-based item.
int MatchHotKey(const char hot_keys[kMaxItems], int item_count, int key) {
  if (key >= 128) return 0;
  for (int j = 0; j < item_count; ++j)
    if (hot_keys[j] == key || hot_keys[j] + 32 == key) return j + 1;
  return 0;
}

// Only a damaged session file could give these, and the resume refuses such
// files; should one slip through anyway, the loop mends it instead of
// drawing the bar outside the menu.
void CheckMenuState(const MenuContext& m) {
  assert(m.menus.current_menu >= 0 && m.menus.current_menu < kMenuCount);
  if (m.menus.current_menu < 0 || m.menus.current_menu >= kMenuCount) m.menus.current_menu = 0;
  assert(IsValidSelection(m.menus.current_menu, m.menus.selections[m.menus.current_menu]));
  if (!IsValidSelection(m.menus.current_menu, m.menus.selections[m.menus.current_menu]))
    m.menus.selections[m.menus.current_menu] = 1;
}

}  // namespace

int DrawMenu(Console& con, const ColorScheme& colors, int menu, char hot_keys[kMaxItems]) {
  const MenuRecord& record = MenuTable[menu];
  const int title_column = (80 - static_cast<int>(std::strlen(record.title))) / 2;
  con.PutText(Offset(kTitleRow, title_column), record.title, colors.selection);
  const int column = ItemColumn(record);
  for (int i = 1; i <= record.item_count; ++i) {
    const MenuItem& item = ItemAt(menu, i);
    const int row = kFirstItemRow + i - 1;
    con.PutChars(Offset(row, column), item.text);
    hot_keys[i - 1] = item.text[item.hot_key_position - 1];
    con.PutAttr(Offset(row, column + item.hot_key_position - 1), 1, colors.selection);
  }
  return Offset(kFirstItemRow, column);
}

void MenuLoop(const MenuContext& m) {
  bool done = false;
  bool redraw = true;
  m.menus.current_menu = 0;
  char hot_keys[kMaxItems] = {};
  int origin = 0;
  // F1 leaves the glossary's help line behind, so the menu's comes back.
  SharedKeyScope shared = SharedKeysOf(HelpLineId::kMenu, KeyPlace::kMenus);
  shared.after = [&m](int) { DrawMenuHelp(m.con, m.colors); };
  while (!done) {
    CheckMenuState(m);
    if (redraw) {
      m.con.ClearWindow(2, 0, 22, 80, m.colors.text);
      origin = DrawMenu(m.con, m.colors, m.menus.current_menu, hot_keys);
    }
    DrawBar(m, origin);
    int key = 0;
    {
      const SharedKeysLive live(m.con, shared);
      key = m.con.ReadKey();
    }
    int8_t& selection = m.menus.selections[m.menus.current_menu];
    const int item_count = MenuTable[m.menus.current_menu].item_count;
    if (const int hit = MatchHotKey(hot_keys, item_count, key)) {
      TakeBarOff(m, origin);
      selection = static_cast<int8_t>(hit);
      key = key::kEnter;
    }
    switch (key) {
      case key::kEnter:
        done = ActOnItem(m) == MenuNext::kEnd;
        redraw = true;
        break;
      case key::kEsc:
        m.menus.current_menu = MenuTable[m.menus.current_menu].parent;
        redraw = true;
        break;
      case key::kF10:
        // F10 reaches the loop only once quitting was confirmed.
        done = true;
        break;
      case key::kUp:
        TakeBarOff(m, origin);
        selection = static_cast<int8_t>(selection == 1 ? item_count : selection - 1);
        redraw = false;
        break;
      case key::kDown:
        TakeBarOff(m, origin);
        selection = static_cast<int8_t>(selection == item_count ? 1 : selection + 1);
        redraw = false;
        break;
      default: break;
    }
    DrawMenuHelp(m.con, m.colors);
  }
}

}  // namespace vx
