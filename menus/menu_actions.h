#pragma once
// What the menu loop does when an item is chosen.
#include "menus/menu_context.h"

namespace vx {

// What the menu loop does after an item or the test program.
enum class MenuNext {
  kStay,  // the menus go on
  kEnd,   // the tutorial ends: quit confirmed, or the test program asked for it
};

// Acts on the ActionCode of the current item of the current menu.
MenuNext ActOnItem(const MenuContext& context);

// The test that follows a topic read to its end: the argument-list index
// (1 "HARDWARE", 2 "DOS", 3 "SOFTWARE") for "All topics in sequence" of
// menus 1 to 3, else -1.
int SequenceTestList(int menu, int selection);

}  // namespace vx
