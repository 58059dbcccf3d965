#pragma once
#include "data/tutor.h"

namespace vx {

// list_index 0 "QXT", 1 "HARDWARE", 2 "DOS", 3 "SOFTWARE". Returns 1 when
// the tutorial is to end, else 0.
int RunTestProgram(Tutor& tutor, int list_index);

}  // namespace vx
