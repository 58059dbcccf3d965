#pragma once
// VX TEST's frame, in the tutor's style: a title bar on rows 0 and 1, a help
// line on rows 23 and 24 with its key names in the cursor colour, the content
// on rows 2 to 22; and its boxes.
#include <string>
#include <vector>

#include "console/color_scheme.h"
#include "console/console.h"

namespace vx::vxtest {

enum class Help { kSelection, kChoice, kTyped, kResult, kMessage };

// `status` stands at the right of the title row (the running count).
void DrawTestTitle(Console& con, const ColorScheme& colors, const std::string& status);
void DrawTestHelp(Console& con, const ColorScheme& colors, Help help);
// Rows 2 to 22 blank in the text colour.
void ClearContent(Console& con, const ColorScheme& colors);

// A single-line frame around `inner` (all rows as wide as the widest), its
// top-left corner at (row, column).
void DrawFrame(Console& con, int row, int column, const std::vector<std::string>& inner, int attr);

// "Leave this test?" with Yes and No, as the tutor asks its questions; gives
// back the cells it covered. True: yes.
bool AskLeave(Console& con, const ColorScheme& colors);

// A message in the selection colour until a key is pressed.
void ShowMessage(Console& con, const ColorScheme& colors, const std::vector<std::string>& lines);

}  // namespace vx::vxtest
