#pragma once
// `vxtutor --progress`: one learner's figures as text of at most 80 columns.
#include <string>

#include "progress/progress_tally.h"
#include "progress/text_table.h"

namespace vx::progress {

// `resume` is the place "Resume prior session" would open, as a sentence
// part ("Hardware Information, Keyboard, page 3 of 12"), or "" for none.
// Names from the record are shown with their control characters escaped.
std::string FormatLearnerReport(const LearnerProgress& progress, const std::string& resume,
                                Glyphs glyphs = Glyphs::kUnicode);

}  // namespace vx::progress
