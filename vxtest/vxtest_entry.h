#pragma once
// VX TEST's run as the program does it, on any console: the learner's record
// (the one VXTUTOR_RECORD names, else the current folder's), the test or the selection screen, the exit status.
// The terminal program and the browser's in-page child both start it here.
#include <string>
#include <vector>

#include "console/console.h"

namespace vx::vxtest {

// args as the program gets them (args[0] its own name, args[1] the selector).
// Returns the exit status; `failure_note` gets what to tell about a record
// that could not be written ("" when it was).
int RunTestProgramInFolder(Console& con, const std::vector<std::string>& args, std::string* failure_note);

}  // namespace vx::vxtest
