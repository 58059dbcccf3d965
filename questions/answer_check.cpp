#include "questions/answer_check.h"

#include <cstring>

#include "console/key_codes.h"
#include "questions/answer_boxes.h"

namespace vx {
namespace {

constexpr int kAnswerCapacity = 42;
constexpr int kAnswerWidth = 42;
constexpr int kMaxAnswers = 15;
constexpr int kLineSize = 80;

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

}  // namespace

AnswerVerdict JudgeAnswer(Console& con, const ColorScheme& colors, PageQuestion& question, int count) {
  using Kind = AnswerVerdict::Kind;
  const FieldEnd end = EditField(con, colors, question.typed_answer, kAnswerCapacity,
                                 question.answer_row, question.answer_column, colors.cursor);
  if (end != FieldEnd::kEntered) return {Kind::kLeft, end, 0};
  const char* typed = question.typed_answer;
  if (typed[0] == '\0' || typed[0] == '\n') return {Kind::kEmpty};
  if (count > kMaxAnswers) count = kMaxAnswers;
  for (int i = 1; i <= count; ++i)
    if (std::strncmp(typed, question.answer_lines[i], kLineSize) == 0) return {Kind::kCorrect};
  return {Kind::kWrong, FieldEnd::kEntered, static_cast<int>(std::strlen(typed))};
}

void ShowAnswers(Console& con, const ColorScheme& colors, PageQuestion& question) {
  const int row = question.answer_row - 1;
  const int column = question.answer_column - 1;
  const int field = Offset(row, column);

  con.PutText(LabelOffset(row, column, 14), "Your answer : ", colors.text);
  DropTrailingNewline(question.typed_answer);
  con.ClearWindow(row, column, row, column + kAnswerWidth, colors.cursor);
  con.PutAttr(field, kAnswerWidth, colors.cursor);
  con.PutText(field, question.typed_answer, colors.cursor);

  // The page's answer lines stay as read; only the shown copy loses its newline.
  char correct[kLineSize + 1] = {};
  std::strncpy(correct, question.answer_lines[1], kLineSize);
  DropTrailingNewline(correct);
  con.PutText(LabelOffset(row + 1, column, 17), "Correct answer : ", colors.text);
  con.PutAttr(field + kRowBytes, kAnswerWidth, colors.cursor);
  con.PutText(field + kRowBytes, correct, colors.cursor);
}

PageStep RunQuestionStep(Console& con, const ColorScheme& colors, PageQuestion& question,
                         LearnerRecord& record) {
  PageStep step;
  if (question.answer_count < 1) return step;  // no accepted answer: nothing to ask
  const AnswerVerdict verdict = JudgeAnswer(con, colors, question, question.answer_count);
  switch (verdict.kind) {
    case AnswerVerdict::Kind::kCorrect:
      record.QuestionSettled(QuestionResult::kRight);
      ShowCorrectNotice(con, colors);
      break;
    case AnswerVerdict::Kind::kLeft:
    case AnswerVerdict::Kind::kEmpty:
      record.QuestionSettled(QuestionResult::kEmpty);
      // An empty answer goes on as PgDn.
      step.next_key = verdict.kind == AnswerVerdict::Kind::kEmpty ? key::kPgDn : KeyOf(verdict.left_by);
      break;
    case AnswerVerdict::Kind::kWrong:
      record.QuestionWrong();
      step.start_over = AskTryAgain(con, colors);
      if (step.start_over) return step;
      record.QuestionSettled(QuestionResult::kShown);
      ShowAnswers(con, colors, question);
      break;
  }
  return step;
}

}  // namespace vx
