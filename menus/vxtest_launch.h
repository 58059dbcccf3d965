#pragma once
#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"
#include "menus/menu_actions.h"

namespace vx {

// list_index 0 "QXT", 1 "HARDWARE", 2 "DOS", 3 "SOFTWARE". kEnd when the
// test program asked for the tutorial to end.
// The child appends to the learner's record.
MenuNext RunTestProgram(Console& con, const ColorScheme& colors, LearnerRecord& record, int list_index);

}  // namespace vx
