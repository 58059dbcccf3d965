#pragma once
// `vxtutor --report DIR...`: one row per learner folder with the figures of
// each area and the best score of each test, as a text table or as one
// self-contained HTML page.
#include <string>
#include <vector>

#include "progress/progress_tally.h"

namespace vx::progress {

struct LearnerRow {
  std::string name;     // from the folder's name
  std::string problem;  // why there are no figures ("" when there are)
  LearnerProgress progress;
};

std::string FormatClassTable(const std::vector<LearnerRow>& rows);
// A page that needs no network and no script: the table, and in each area's
// pages cell a bar drawn with CSS widths.
std::string FormatClassHtml(const std::vector<LearnerRow>& rows, const std::string& generated);

}  // namespace vx::progress
