#pragma once
// The lines between a question or keyboard page's header and its body.
#include "shell/tutor.h"

namespace vx {

// Reads the block of a page with letter 'Q' or 'K' into answer_lines and sets
// answer_count, page_kind and (from a position line) answer_row and
// answer_column. False when the file ended inside the block: the page is
// then plain and has no body.
bool ReadQuestionBlock(Tutor& tutor, char letter);

}  // namespace vx
