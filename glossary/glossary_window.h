#pragma once
// Drawing the glossary window: its frame, the term list and the cursor bar.
#include "console/color_scheme.h"
#include "console/console.h"
#include "formats/topic_tables.h"
#include "glossary/glossary_terms.h"

namespace vx {

constexpr int kGlossaryTopRow = 3;     // frame's top line
constexpr int kGlossaryListRow = 4;    // screen row of list row 0
constexpr int kGlossaryListRows = 17;  // list rows 0 to 16
constexpr int kGlossaryTermColumn = 2;

// The frame on rows 3 to 21, then the glossary help line on rows 23 and 24.
void DrawGlossaryFrame(Console& con, const ColorScheme& colors);
// Terms top to top + 16 on the list rows, characters only.
void WriteGlossaryList(Console& con, int top);
// Gives list row old_row the glossary colour back and puts the bar on new_row.
void MoveGlossaryBar(Console& con, const ColorScheme& colors, int new_row, int old_row);

}  // namespace vx
