#include "formats/question_block.h"

namespace vx {
namespace {

constexpr int kLastSlot = 15;
constexpr int kLineLimit = 79;

// One line into a slot: at most 79 characters, through its line end when
// that comes within them, then a zero. False when the data ends first.
bool ReadSlotLine(ByteSource& lesson, char* slot) {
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

}  // namespace

// A line that does not give a row and column on the screen leaves the field
// where the previous block put it, so the answer field can never be placed
// off the screen.
bool ParseFieldPosition(const char* line, int* row_out, int* column_out) {
  const char* p = line + 1;
  while (*p == ' ') ++p;
  int row = 0;
  int column = 0;
  if (!ReadNumber(p, &row) || *p != ' ') return false;
  while (*p == ' ') ++p;
  if (!ReadNumber(p, &column)) return false;
  if (row < 1 || row > 25 || column < 1 || column > 80) return false;
  *row_out = row;
  *column_out = column;
  return true;
}

QuestionBlockRead ReadQuestionBlock(ByteSource& in, char letter, DecodedQuestion& q) {
  QuestionBlockRead read;
  q.answer_count = 0;
  int n = 0;
  for (;;) {
    if (n >= 1 && q.answer_lines[n][0] == letter) {
      --n;
      break;
    }
    ++n;
    if (!ReadSlotLine(in, q.answer_lines[n])) return read;
    if (q.answer_lines[n][0] == '&') {
      read.position_line = ParseFieldPosition(q.answer_lines[n], &q.answer_row, &q.answer_column);
      --n;
      if (!ReadSlotLine(in, q.answer_lines[n])) return read;
      break;
    }
    if (n == kLastSlot) {
      read.overfull = true;
      break;
    }
  }
  q.answer_count = n;
  read.complete = true;
  if (n >= 1) read.kind = letter == 'Q' ? PageKind::kQuestion : PageKind::kKeyboard;
  return read;
}

}  // namespace vx
