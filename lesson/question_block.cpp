#include "lesson/question_block.h"

namespace vx {
namespace {

constexpr int kLastSlot = 15;
constexpr int kLineLimit = 79;

// One line into a slot: at most 79 characters, through its line end when
// that comes within them, then a zero. False when the data ends first.
bool ReadSlotLine(LessonStream& lesson, char* slot) {
  int n = 0;
  while (n < kLineLimit) {
    const int c = lesson.Get();
    if (c < 0) {
      slot[n] = '\0';
      return false;
    }
    slot[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  slot[n] = '\0';
  return true;
}

bool ReadNumber(const char*& p, int* value) {
  if (*p < '0' || *p > '9') return false;
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    if (n < 1000) n = n * 10 + (*p - '0');
    ++p;
  }
  *value = n;
  return true;
}

// "&", blanks, row, blanks, column. A line that does not give a row and
// column on the screen leaves the field where the previous block put it,
// so the answer field can never be placed off the screen.
void TakeFieldPosition(Tutor& tutor, const char* line) {
  const char* p = line + 1;
  while (*p == ' ') ++p;
  int row = 0;
  int column = 0;
  if (!ReadNumber(p, &row) || *p != ' ') return;
  while (*p == ' ') ++p;
  if (!ReadNumber(p, &column)) return;
  if (row < 1 || row > 25 || column < 1 || column > 80) return;
  tutor.answer_row = row;
  tutor.answer_column = column;
}

}  // namespace

bool ReadQuestionBlock(Tutor& tutor, char letter) {
  tutor.page_kind = PageKind::kPlain;
  tutor.answer_count = 0;
  int n = 0;
  for (;;) {
    if (n >= 1 && tutor.answer_lines[n][0] == letter) {
      --n;
      break;
    }
    ++n;
    if (!ReadSlotLine(tutor.lesson, tutor.answer_lines[n])) return false;
    if (tutor.answer_lines[n][0] == '&') {
      TakeFieldPosition(tutor, tutor.answer_lines[n]);
      --n;
      if (!ReadSlotLine(tutor.lesson, tutor.answer_lines[n])) return false;
      break;
    }
    if (n == kLastSlot) {
      tutor.con.Beep();
      break;
    }
  }
  tutor.answer_count = n;
  if (n >= 1) tutor.page_kind = letter == 'Q' ? PageKind::kQuestion : PageKind::kKeyboard;
  return true;
}

}  // namespace vx
