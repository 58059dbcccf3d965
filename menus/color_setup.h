#pragma once
#include "data/tutor.h"

namespace vx {

// role: 1 text, 2 selection, 3 cursor, 4 glossary.
void ColorSetup(Tutor& tutor, int role);
void MonochromeNotice(Tutor& tutor);
void RecolorScreen(Console& con, int new_value, int old_value, int role);
void SaveColors(Tutor& tutor);

}  // namespace vx
