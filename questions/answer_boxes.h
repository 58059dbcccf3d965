#pragma once
// The two boxes of a question page: the correct-answer notice and the
// try-again question (the shared yes/no box). Both give back the cells they cover.
#include "console/color_scheme.h"
#include "console/console.h"

namespace vx {

// Shows "Your answer is correct !" for five seconds or until a key.
void ShowCorrectNotice(Console& con, const ColorScheme& colors);
bool AskTryAgain(Console& con, const ColorScheme& colors);  // true: yes

}  // namespace vx
