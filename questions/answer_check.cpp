#include "questions/answer_check.h"

// Placeholder until answer checking is built.
namespace vx {
int CheckAnswer(Tutor&, int) { return 209; }
int ShowCorrectNotice(Tutor&) { return 0; }
int AskTryAgain(Tutor&) { return 0; }
bool RunQuestionStep(Tutor&, int32_t) { return false; }
}  // namespace vx
