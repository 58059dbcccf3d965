#pragma once
#include "data/tutor.h"
#include "questions/page_step.h"

namespace vx {

// count >= 1: runs the field and judges the typed answer against
// answer_lines[1..count]: 27/201/209 left, -1 empty, 0 correct, >0 wrong.
// count 0: shows the typed and the first accepted answer; returns 0.
int CheckAnswer(Tutor& tutor, int count);
int ShowCorrectNotice(Tutor& tutor);
bool AskTryAgain(Tutor& tutor);  // true: yes

// The renderer's question step on a question page whose rows and label are
// drawn: asks, judges, and says whether to start over or which key comes next.
PageStep RunQuestionStep(Tutor& tutor);

}  // namespace vx
