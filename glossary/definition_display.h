#pragma once
#include "console/color_scheme.h"
#include "console/console.h"
#include "state/course_files.h"

namespace vx {

// Shows term `term`'s definition in the right pane; the lesson file's read
// position is put back exactly.
void ShowDefinition(Console& con, const ColorScheme& colors, CourseFiles& files, int term);
void ClearDefinitionPane(Console& con, const ColorScheme& colors);

}  // namespace vx
