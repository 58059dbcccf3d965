#pragma once
#include "console/color_scheme.h"
#include "console/console.h"
#include "state/course_files.h"

namespace vx {

// The two-pane glossary over rows 3 to 24; gives rows 3 to 22 back on Esc.
void BrowseGlossary(Console& con, const ColorScheme& colors, CourseFiles& files);

}  // namespace vx
