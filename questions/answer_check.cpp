#include "questions/answer_check.h"

#include <cstring>

#include "console/key_codes.h"
#include "questions/edit_field.h"

namespace vx {
namespace {

constexpr int kAnswerCapacity = 42;
constexpr int kAnswerWidth = 42;
constexpr int kMaxAnswers = 15;
constexpr int kLineSize = 80;
constexpr int kEmptyAnswer = -1;
constexpr int kCorrect = 0;

bool IsLeavingKey(int r) { return r == key::kEsc || r == key::kPgUp || r == key::kPgDn; }

// A wrong answer reports its length with the newline; a 26-character answer
// would then read as Esc, so that one length is reported one higher.
int WrongAnswerResult(const char* typed) {
  const int length = static_cast<int>(std::strlen(typed));
  return length == key::kEsc ? length + 1 : length;
}

int JudgeAnswer(Tutor& tutor, int count) {
  const int r = EditField(tutor, tutor.question.typed_answer, kAnswerCapacity, tutor.question.answer_row,
                          tutor.question.answer_column, tutor.colors.cursor);
  if (IsLeavingKey(r)) return r;
  const char* typed = tutor.question.typed_answer;
  if (typed[0] == '\0' || typed[0] == '\n') return kEmptyAnswer;
  if (count > kMaxAnswers) count = kMaxAnswers;
  for (int i = 1; i <= count; ++i)
    if (std::strncmp(typed, tutor.question.answer_lines[i], kLineSize) == 0) return kCorrect;
  return WrongAnswerResult(typed);
}

void DropTrailingNewline(char* text) {
  const size_t n = std::strlen(text);
  if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
}

// Labels end just left of the field; a field too near the left edge for its
// label gets the label from column 0, so nothing is written before the row.
int LabelOffset(int field_row, int field_column, int label_length) {
  const int column = field_column - label_length;
  return Offset(field_row, column < 0 ? 0 : column);
}

void ShowAnswers(Tutor& tutor) {
  const int row = tutor.question.answer_row - 1;
  const int column = tutor.question.answer_column - 1;
  const int field = Offset(row, column);
  const ColorScheme& colors = tutor.colors;
  Console& con = tutor.con;

  con.PutText(LabelOffset(row, column, 14), "Your answer : ", colors.text);
  DropTrailingNewline(tutor.question.typed_answer);
  con.ClearWindow(row, column, row, column + kAnswerWidth, colors.cursor);
  con.PutAttr(field, kAnswerWidth, colors.cursor);
  con.PutText(field, tutor.question.typed_answer, colors.cursor);

  // The page's answer lines stay as read; only the shown copy loses its newline.
  char correct[kLineSize + 1] = {};
  std::strncpy(correct, tutor.question.answer_lines[1], kLineSize);
  DropTrailingNewline(correct);
  con.PutText(LabelOffset(row + 1, column, 17), "Correct answer : ", colors.text);
  con.PutAttr(field + kRowBytes, kAnswerWidth, colors.cursor);
  con.PutText(field + kRowBytes, correct, colors.cursor);
}

}  // namespace

int CheckAnswer(Tutor& tutor, int count) {
  if (count >= 1) return JudgeAnswer(tutor, count);
  ShowAnswers(tutor);
  return 0;
}

PageStep RunQuestionStep(Tutor& tutor) {
  PageStep step;
  if (tutor.question.answer_count < 1) return step;  // no accepted answer: nothing to ask
  const int r = CheckAnswer(tutor, tutor.question.answer_count);
  if (r == kCorrect) {
    tutor.record.QuestionSettled(QuestionResult::kRight);
    ShowCorrectNotice(tutor);
  } else if (IsLeavingKey(r) || r == kEmptyAnswer) {
    tutor.record.QuestionSettled(QuestionResult::kEmpty);
    step.next_key = r == kEmptyAnswer ? key::kPgDn : r;
  } else {
    tutor.record.QuestionWrong();
    step.start_over = AskTryAgain(tutor);
    if (step.start_over) return step;
    tutor.record.QuestionSettled(QuestionResult::kShown);
    CheckAnswer(tutor, 0);
  }
  return step;
}

}  // namespace vx
