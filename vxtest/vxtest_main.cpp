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
  platform.Exit(vx::vxtest::RunVxTest(con, args));
}
