#pragma once
// The two opening screens: 21 lines of plain text each, drawn on rows 2 to 22.
#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/diagnostics.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

// Why a byte cannot stand in an opening screen, or nullptr.
const char* OpeningByteProblem(uint8_t b);

// Fills course->opening[screen] (0 or 1), padded to 21 lines.
void ParseOpeningScreen(const SourceText& text, int screen, Course* course, Diagnostics& diags);

}  // namespace vx::vxlesson
