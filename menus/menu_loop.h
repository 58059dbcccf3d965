#pragma once
#include "menus/menu_context.h"

namespace vx {

// Draws menu `menu` over the cleared window, fills hot_keys with each item's
// hot key and returns the item origin (screen offset of row 5 at the item column).
int DrawMenu(Console& con, const ColorScheme& colors, int menu, char hot_keys[kMaxItems]);

// The hub: runs until the learner confirms quitting or the test program asks
// the tutorial to end.
void MenuLoop(const MenuContext& context);

}  // namespace vx
