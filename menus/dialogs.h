#pragma once
// Question boxes (rows 10 to 14, text colour, Yes first) and notice boxes
// (from row 13, selection colour, 25 clock ticks, no key read).
#include "console/color_scheme.h"
#include "console/console.h"

namespace vx {

int QuitDialog(Console& con, const ColorScheme& colors);    // 1 yes, 0 no
int ResumeDialog(Console& con, const ColorScheme& colors);  // 1 yes, 0 no
// which: 1 VXTEST.EXE, 2 VXTEST.TXT, 3 VXTEST.NDX
void MissingFileNotice(Console& con, const ColorScheme& colors, int which);
void NoMemoryNotice(Console& con, const ColorScheme& colors);

}  // namespace vx
