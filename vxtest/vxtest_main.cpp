// VXTEST.EXE: the test program the tutor starts and waits for.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"
#include "files/install_paths.h"
#include "vxtest/vxtest_entry.h"

namespace {

// QXT is not an area's name, so it leads to the selection screen, as does giving no name.
constexpr const char* kUsage =
    "usage: VXTEST.EXE [HARDWARE | DOS | SOFTWARE | QXT]\n"
    "       VXTEST.EXE --help | --version\n"
    "VX TEST, started by vxtutor: gives the named test, or shows the test\n"
    "selection screen. Reads VXTEST.TXT and VXTEST.NDX from the current folder\n"
    "or along PATH. Exit status 1 asks the tutor to end too.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  // The tutor passes a test's name; a word starting with '-' is an option.
  if (args.size() > 1 && args[1].size() > 1 && args[1][0] == '-') {
    // Options are answered before the platform and console exist, so their text goes to the
    // ordinary output streams.
    if (args[1] == "--help" || args[1] == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (args[1] == "--version" || args[1] == "-V") {
      std::cout << "VXTEST.EXE (VX TUTOR) " << vx::install::kVersion << '\n';
      return 0;
    }
    std::cerr << "VXTEST.EXE: unknown option " << args[1] << '\n' << kUsage;
    // Differs from 1, which would ask the tutor to end.
    return 2;
  }
  vx::TerminalPlatform platform;
  vx::Console con(platform);
  std::string failure_note;
  const int status = vx::vxtest::RunTestProgramInFolder(con, args, &failure_note);
  // The warning has to be set before Exit is called. It is empty when the record was written.
  platform.SetExitWarning(failure_note);
  platform.Exit(status);
}
