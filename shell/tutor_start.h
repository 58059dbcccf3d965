#pragma once
// What happens before the tutor takes the terminal over: its command line,
// and choosing, preparing and entering the folder it runs in.
#include <ostream>
#include <string>
#include <vector>

namespace vx {

struct StartDecision {
  bool run = false;          // true: start the tutor in the current folder (now entered)
  int exit_status = 0;       // when !run: end with this status at once
  bool notice_shown = false; // a notice went to `err` that the learner should read first
};

// args without the program name. --help and --version print to `out`;
// usage errors and start failures print to `err`.
StartDecision PrepareTutorStart(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Gives the learner time to read a notice before the screen starts: waits
// for Enter on the terminal, at most timeout_ms. Does nothing when standard
// input is not a terminal.
void PauseForNotice(std::ostream& err, int timeout_ms);

}  // namespace vx
