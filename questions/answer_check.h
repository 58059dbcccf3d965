#pragma once
#include "shell/tutor.h"

namespace vx {

// count >= 1: runs the field and judges the typed answer against
// answer_lines[1..count]: 27/201/209 left, -1 empty, 0 correct, >0 wrong.
// count 0: shows the typed and the first accepted answer; returns 0.
int CheckAnswer(Tutor& tutor, int count);
int ShowCorrectNotice(Tutor& tutor);
int AskTryAgain(Tutor& tutor);  // 1 yes, 0 no

// The renderer's question step on a question page whose rows are drawn.
// Returns true when the page is to start over.
bool RunQuestionStep(Tutor& tutor, int32_t page_number);

}  // namespace vx
