// vxtutor: the tutor on the terminal it is started from. With arguments it
// runs one of the progress commands instead and prints to the terminal.
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "progress/progress_command.h"
#include "shell/main_sequence.h"
#include "shell/tutor.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) return vx::progress::RunProgressArguments(args, std::cin, std::cout, std::cerr);
  vx::TerminalPlatform platform;
  vx::Console console(platform);
  vx::Tutor tutor(console);
  vx::RunTutor(tutor);
}
