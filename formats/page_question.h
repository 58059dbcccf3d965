#pragma once
// The question on the page (owned by questions/): the answer lines of the
// page's question block, where its answer field sits, and what was typed.
// The field's place outlasts the page: a block without a usable position line
// keeps the previous one.
namespace vx {

enum class PageKind { kPlain, kQuestion, kKeyboard };

struct PageQuestion {
  char answer_lines[16][80] = {};
  int answer_row = 0;
  int answer_column = 0;
  int answer_count = 0;
  char typed_answer[80] = {};
};

}  // namespace vx
