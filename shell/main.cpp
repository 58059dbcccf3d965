// vxtutor: the tutor on the terminal it is started from, or one of the
// progress commands, which print and end.
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "shell/tutor.h"
#include "shell/main_sequence.h"
#include "shell/progress_start.h"
#include "shell/tutor_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (vx::IsProgressCommandLine(args))
    return vx::RunProgressCommandLine(args, std::cin, std::cout, std::cerr);
  // Everything that can end the program before it starts happens before the
  // terminal is taken over, so its messages stay on the user's terminal.
  const vx::StartDecision start = vx::PrepareTutorStart(args, std::cout, std::cerr);
  if (!start.run) return start.exit_status;
  if (start.notice_shown) vx::PauseForNotice(std::cerr, 30000);
  vx::TerminalPlatform platform;
  vx::Console console(platform);
  vx::Tutor tutor(console);
  vx::RunTutor(tutor);
}
