#pragma once
// The fixed tree of 18 menus and 177 items.
#include <cstdint>

#include "formats/topic_tables.h"

namespace vx {

enum ActionCode : uint8_t {
  // 0 to 17: open that menu.
  kActionColorSetup = 99,
  kActionTopic = 100,
  kActionResume = 101,
  kActionTestQxt = 110,
  kActionTestHardware = 111,
  kActionTestDos = 112,
  kActionTestSoftware = 113,
  kActionQuit = 255,
};

struct MenuRecord {
  const char* title;
  uint8_t first_item;  // index into ItemTable
  int8_t item_count;
  int8_t bar_width;
  int8_t parent;
};

struct MenuItem {
  const char* text;
  int8_t hot_key_position;  // 1-based index into text
  uint8_t action;           // ActionCode
};

constexpr int kItemCount = 177;

extern const MenuRecord MenuTable[kMenuCount];
extern const MenuItem ItemTable[kItemCount];

// Item `position` (1-based) of menu `menu`.
const MenuItem& ItemAt(int menu, int position);

// True when `selection` is a position of menu `menu` (0 to 17): 1 to its item count.
bool IsValidSelection(int menu, int64_t selection);

}  // namespace vx
