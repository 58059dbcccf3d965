#pragma once
// VX TEST as a whole: its colours, its files, the selection screen and the
// tests. The tutor starts it with "VXTEST.EXE" and a selector.
#include <string>
#include <vector>

#include "console/color_scheme.h"
#include "console/console.h"
#include "files/learner_record.h"

namespace vx::vxtest {

// Exit statuses the tutor reads.
constexpr int kExitBackToTutor = 0;
constexpr int kExitQuitTutor = 1;

// args[1], when given: "HARDWARE", "DOS" or "SOFTWARE" starts that test;
// "QXT", anything else or nothing shows the selection screen. Each test
// taken to its end is written to `record` when one is given.
int RunVxTest(Console& con, const std::vector<std::string>& args, LearnerRecord* record = nullptr);

// The tutor's colours from VXTUTOR.COL (current directory, then PATH), or
// the defaults when there is no usable file.
ColorScheme LoadTestColors();

}  // namespace vx::vxtest
