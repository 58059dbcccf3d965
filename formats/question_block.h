#pragma once
// The lines between a question or keyboard page's header and its body.
#include "files/data_file.h"

namespace vx {

enum class PageKind { kPlain, kQuestion, kKeyboard };

// What a question block holds, as read: the answer lines (slot 0 unused),
// their count and where the answer field goes. The reader fills it in
// place: a block without a usable position line leaves the field's place as
// it was, so the place outlasts the page.
struct DecodedQuestion {
  char answer_lines[16][80] = {};
  int answer_row = 0;
  int answer_column = 0;
  int answer_count = 0;
};

struct QuestionBlockRead {
  bool complete = false;            // false: the data ended inside the block
  PageKind kind = PageKind::kPlain;  // plain when the block holds no line
  bool overfull = false;             // 15 slots filled without the closing letter (the tutor beeps)
  bool position_line = false;        // a position line that placed the field
};

// Reads the block of a page with letter 'Q' or 'K' into question.answer_lines
// and sets answer_count and (from a position line) answer_row and
// answer_column. An incomplete block leaves the page plain and without a body.
QuestionBlockRead ReadQuestionBlock(ByteSource& in, char letter, DecodedQuestion& question);

// The position line "&", blanks, row, blanks, column. False (and nothing
// set) when it does not give a row 1 to 25 and a column 1 to 80.
bool ParseFieldPosition(const char* line, int* row, int* column);

}  // namespace vx
