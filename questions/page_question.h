#pragma once
// The question on the page (owned by questions/): what the page's question
// block holds, as the decoder read it (the answer lines, where the field
// sits), and what the learner typed. The field's place outlasts the page: a
// block without a usable position line keeps the previous one.
#include "formats/question_block.h"

namespace vx {

struct PageQuestion : DecodedQuestion {
  char typed_answer[80] = {};
};

}  // namespace vx
