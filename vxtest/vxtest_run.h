#pragma once
// One test taken from start to end: the area's questions in order, with the
// running count in the title bar.
#include <vector>

#include "console/color_scheme.h"
#include "console/console.h"
#include "vxtest/bank.h"

namespace vx::vxtest {

struct TestOutcome {
  bool left = false;        // the learner left before the end
  int right = 0;
  std::vector<int> missed;  // indexes of the questions answered wrong
};

TestOutcome TakeTest(Console& con, const ColorScheme& colors, int area, const testbank::Bank& bank);

// The typed answer as it is judged: capitals, blanks at the ends dropped.
bool TypedAnswerIsRight(const std::string& typed, const testbank::Question& question);

}  // namespace vx::vxtest
