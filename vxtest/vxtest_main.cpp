// VXTEST.EXE: the test program the tutor starts and waits for.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "vxtest/test_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  vx::TerminalPlatform platform;
  vx::Console con(platform);
  // The tutor's record in the learner's folder, the tutor's current directory.
  vx::LearnerRecord record;
  record.SetPath(vx::kLearnerRecordName);
  const int status = vx::vxtest::RunVxTest(con, args, &record);
  platform.SetExitWarning(record.TakeFailureNote());
  platform.Exit(status);
}
