// vxtutor: the tutor on the terminal it is started from.
#include "console/console.h"
#include "console/terminal_platform.h"
#include "shell/main_sequence.h"
#include "data/tutor.h"

int main() {
  vx::TerminalPlatform platform;
  vx::Console console(platform);
  vx::Tutor tutor(console);
  vx::RunTutor(tutor);
}
