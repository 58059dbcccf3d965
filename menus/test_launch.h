#pragma once
#include "state/tutor.h"
#include "menus/menu_actions.h"

namespace vx {

// list_index 0 "QXT", 1 "HARDWARE", 2 "DOS", 3 "SOFTWARE". kEnd when the
// test program asked for the tutorial to end.
MenuNext RunTestProgram(Tutor& tutor, int list_index);

}  // namespace vx
