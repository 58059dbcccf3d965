#pragma once
// The end of a test: the score, then the questions missed with their right
// answers, a page at a time.
#include "console/color_scheme.h"
#include "console/console.h"
#include "vxtest/bank.h"
#include "vxtest/vxtest_run.h"

namespace vx::vxtest {

// Returns Enter (another test) or Esc (back to the tutor).
int ShowResult(Console& con, const ColorScheme& colors, int area, const testbank::Bank& bank,
               const TestOutcome& outcome);

}  // namespace vx::vxtest
