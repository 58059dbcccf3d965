#pragma once
// The menus' state (saved in the session record with the open topic): the menu on
// screen (current_menu) and every menu's 1-based current selection.
#include <cstdint>

#include "formats/topic_tables.h"

namespace vx {

struct MenuState {
  MenuState() {
    for (auto& s : selections) s = 1;
  }
  int current_menu = 0;
  int8_t selections[kMenuCount];
};

}  // namespace vx
