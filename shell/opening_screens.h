#pragma once
#include "shell/tutor.h"

namespace vx {

// The two opening screens from the lesson file; Esc on the first skips the
// second.
void ShowOpeningScreens(Tutor& tutor);

}  // namespace vx
