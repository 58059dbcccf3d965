#pragma once
#include "state/tutor.h"
#include "questions/page_step.h"

namespace vx {

// The notice that the keyboard lesson was not changed.
void KeyboardNotInstalledNotice(Console& con, const ColorScheme& colors);

// The renderer's keyboard step on a keyboard page whose rows are drawn: says
// whether to start over or which key the page loop takes next.
PageStep RunKeyboardStep(Tutor& tutor);

}  // namespace vx
