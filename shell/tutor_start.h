#pragma once
// What happens before the tutor takes the terminal over: its command line,
// and choosing, preparing and entering the folder it runs in.
#include <ostream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/learner_folder.h"

namespace vx {

struct StartDecision {
  bool run = false;          // true: start the tutor in the current folder (now entered)
  int exit_status = 0;       // when !run: end with this status at once
  bool notice_shown = false; // a notice went to `err` that the learner should read first
};

// args without the program name. --help and --version print to `out`;
// usage errors and start failures print to `err`.
StartDecision PrepareTutorStart(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same, the messages added to `out` and `err`: the tutor's own start
// makes no stream (see shell/standard_streams.h).
StartDecision PrepareTutorStart(const std::vector<std::string>& args, std::string* out, std::string* err);

// -C DIR: makes DIR the current folder, so that everything after it (the
// learner folder's choice, the tutor, a report of the learner's progress)
// sees the start "as if started there", and notes DIR in `places` (whether
// it is a symbolic link is seen before entering it). False after telling
// `err` why not.
bool EnterStartFolder(const CommandLine& line, LearnerPlaces* places, std::ostream& err);
bool EnterStartFolder(const CommandLine& line, LearnerPlaces* places, std::string* err);

// Gives the learner time to read a notice before the screen starts: waits
// for Enter on the terminal, at most timeout_ms, saying so on standard
// error. Does nothing when standard input is not a terminal.
void PauseForNotice(int timeout_ms);

}  // namespace vx
