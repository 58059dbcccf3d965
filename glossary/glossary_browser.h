#pragma once
#include "data/tutor.h"

namespace vx {

// The two-pane glossary over rows 3 to 24; gives rows 3 to 22 back on Esc.
void BrowseGlossary(Tutor& tutor);

}  // namespace vx
