#pragma once
#include "data/tutor.h"

namespace vx {

// Shows term `term`'s definition in the right pane; the lesson file's read
// position is put back exactly.
void ShowDefinition(Tutor& tutor, int term);
void ClearDefinitionPane(Console& con, const ColorScheme& colors);

}  // namespace vx
