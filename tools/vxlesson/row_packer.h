#pragma once
// The tool's cells (a character and its colour role) through the lesson
// encoder (data/lesson_encoder).
#include <string>
#include <vector>

#include "tools/vxlesson/markup.h"

namespace vx::vxlesson {

// A page row without its line end. *current is the colour the reader is in
// before the row and after it: a colour code is written just before the first
// cell that needs it, so the bytes depend on the cells alone.
std::string PackPageRow(const std::vector<Cell>& cells, Role* current);

// A definition line (characters only) without its line end: blank runs and
// fragments.
std::string PackDefinitionLine(const std::string& chars);

}  // namespace vx::vxlesson
