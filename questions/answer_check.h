#pragma once
#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"
#include "questions/page_question.h"
#include "questions/edit_field.h"
#include "questions/page_step.h"

namespace vx {

// What the learner's answer in a question page's field came to.
struct AnswerVerdict {
  enum class Kind { kLeft, kEmpty, kCorrect, kWrong };
  Kind kind = Kind::kEmpty;
  FieldEnd left_by = FieldEnd::kEntered;  // kLeft: Esc, PgUp or PgDn
  int length = 0;                          // kWrong: the typed answer's length with its newline
};

// Runs the field and judges the typed answer against answer_lines[1..count].
AnswerVerdict JudgeAnswer(Console& con, const ColorScheme& colors, PageQuestion& question, int count);
// Shows the typed and the first accepted answer beside the field.
void ShowAnswers(Console& con, const ColorScheme& colors, PageQuestion& question);

// The renderer's question step on a question page whose rows and label are
// drawn: asks, judges, and says whether to start over or which key comes next.
PageStep RunQuestionStep(Console& con, const ColorScheme& colors, PageQuestion& question,
                         LearnerRecord& record);

}  // namespace vx
