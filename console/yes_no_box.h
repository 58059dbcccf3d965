#pragma once
// The one yes/no question box of the tutor and VX TEST: a single-line frame
// with its lines, "Yes" (three cells) and "No" (two cells) on one of them.
// The chosen word stands in the cursor colour; of the other, the first letter
// in the selection colour and the rest in the text colour. Y and N answer at
// once, Enter takes the chosen word, Esc is No, Left and Right choose.
#include "console/color_scheme.h"
#include "console/console.h"

namespace vx {

struct YesNoBox {
  int row;          // the frame's top-left corner
  int column;
  int inner_width;  // cells between the two vertical lines
  const char* lines[4];
  int line_count;
  int choice_row;   // the row of "Yes" and "No"
  int yes_column;
  int no_column;
  bool gives_back;  // puts back the cells it covered
};

// True for Yes. Yes is chosen at the start.
bool AskYesNo(Console& con, const ColorScheme& colors, const YesNoBox& box);

}  // namespace vx
