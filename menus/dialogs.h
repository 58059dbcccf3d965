#pragma once
// Question boxes (rows 10 to 14, text colour, Yes first) and notice boxes
// (from row 13, selection colour, 25 clock ticks, no key read).
#include "console/color_scheme.h"
#include "console/console.h"

namespace vx {

bool QuitDialog(Console& con, const ColorScheme& colors);    // true: yes
bool ResumeDialog(Console& con, const ColorScheme& colors);  // true: yes
// which: 1 VXTEST.EXE, 2 VXTEST.TXT, 3 VXTEST.NDX
void MissingFileNotice(Console& con, const ColorScheme& colors, int which);
void NoMemoryNotice(Console& con, const ColorScheme& colors);

}  // namespace vx
