// vxtutor: the tutor on the terminal it is started from, or one of the
// progress commands, which print and end.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "shell/tutor.h"
#include "shell/main_sequence.h"
#include "shell/progress_start.h"
#include "shell/standard_streams.h"
#include "shell/tutor_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (vx::IsProgressCommandLine(args)) {
    vx::StandardStreams streams;
    return vx::RunProgressCommandLine(args, streams.in(), streams.out(), streams.err());
  }
  // Everything that can end the program before it starts happens before the
  // terminal is taken over, so its messages stay on the user's terminal.
  std::string out, err;
  const vx::StartDecision start = vx::PrepareTutorStart(args, &out, &err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  if (!start.run) return start.exit_status;
  if (start.notice_shown) vx::PauseForNotice(30000);
  vx::TerminalPlatform platform;
  vx::Console console(platform);
  vx::Tutor tutor(console);
  vx::RunTutor(tutor);
}
