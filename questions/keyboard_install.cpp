#include "questions/keyboard_install.h"

#include <cstring>

#include "console/box_drawing.h"
#include "console/key_codes.h"
#include "console/notice.h"
#include "files/safe_file.h"
#include "questions/edit_field.h"
#include "questions/lesson_block_copy.h"

namespace vx {
namespace {

// A number of a keyboard page's line: blanks skipped, optional sign, digits up
// to the first other character; 0 when there is none. Kept within 32 bits.
int32_t LineNumber(const char* line) {
  const char* p = line;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (n <= INT32_MAX) n = n * 10 + (*p - '0');
  if (n > INT32_MAX) n = negative ? int64_t{INT32_MAX} + 1 : INT32_MAX;
  return static_cast<int32_t>(negative ? -n : n);
}

struct Variant {
  int32_t source;
  int32_t count;
};

// Slot 2 holds the length of variant 2, slot 3 of variant 1, slot 4 of variant 3.
Variant VariantFor(const CourseFiles& files, const PageQuestion& question, int choice) {
  const auto& offsets = files.tables.topic_offsets[0];
  const auto& lines = question.answer_lines;
  switch (choice) {
    case 1: return {offsets[6], LineNumber(lines[3])};
    case 2: return {offsets[7], LineNumber(lines[2])};
    default: return {offsets[8], LineNumber(lines[4])};
  }
}

PageStep HandBack(int key) {
  PageStep step;
  step.next_key = key;
  return step;
}

PageStep StartOver() {
  PageStep step;
  step.start_over = true;
  return step;
}

}  // namespace

void KeyboardNotInstalledNotice(Console& con, const ColorScheme& colors) {
  // A box from row 13 in the selection colour, like the write-error notice;
  // the next page draws over it.
  ShowNotice(con, Offset(13, 10), 58, {"  Keyboard not installed: VXTUTOR.TXT cannot be written."}, colors.selection,
             NoticeBeep::kYes);
}

PageStep RunKeyboardStep(Console& con, const ColorScheme& colors, CourseFiles& files, PageQuestion& question,
                         LearnerRecord& record) {
  char* entry = question.answer_lines[0];
  std::memset(entry, 0, sizeof question.answer_lines[0]);
  const FieldEnd end = EditField(con, colors, entry, 1, question.answer_row, question.answer_column, colors.cursor);
  if (end != FieldEnd::kEntered) return HandBack(KeyOf(end));
  if (entry[0] == '\0' || entry[0] == '\n') return HandBack(key::kPgDn);
  if (entry[0] < '0' || entry[0] > '9') return StartOver();
  entry[1] = '\0';
  const int choice = entry[0] - '0';
  const int32_t limit = LineNumber(question.answer_lines[1]);
  if (choice > limit || choice <= 0 || choice > 3) return StartOver();

  const Variant v = VariantFor(files, question, choice);
  LessonStream& lesson = files.lesson;
  const CopyResult result = CopyLessonBlock(files.lesson_path, files.tables.topic_offsets[1][2], v.source,
                                     v.count, RetryOf(lesson));
  // The next page says the keyboard is installed; a failed copy must not
  // leave that unanswered. A good copy is a new file: the tutor's stream
  // moves onto it.
  if (result == CopyResult::kDone) {
    lesson.Reopen();
    record.KeyboardInstalled(choice);
  } else {
    KeyboardNotInstalledNotice(con, colors);
  }
  return HandBack(key::kPgDn);
}

}  // namespace vx
