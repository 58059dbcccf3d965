// vxtutor: the tutor on the terminal it is started from.
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "shell/main_sequence.h"
#include "data/tutor.h"
#include "shell/tutor_start.h"

int main(int argc, char** argv) {
  // Everything that can end the program before it starts happens before the
  // terminal is taken over, so its messages stay on the user's terminal.
  const vx::StartDecision start =
      vx::PrepareTutorStart(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (!start.run) return start.exit_status;
  if (start.notice_shown) vx::PauseForNotice(std::cerr, 30000);
  vx::TerminalPlatform platform;
  vx::Console console(platform);
  vx::Tutor tutor(console);
  vx::RunTutor(tutor);
}
