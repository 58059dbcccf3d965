#pragma once
// The tutor's command line when it asks for a progress command: the options
// checked, -C DIR entered and the learner folder found as for the tutor's own
// start, then the command of progress/ run on it.
#include <iosfwd>
#include <string>
#include <vector>

namespace vx {

// True when the tutor's command line `args` (without the program's name)
// asks for --progress or --report, and neither for --help nor --version.
bool IsProgressCommandLine(const std::vector<std::string>& args);

// `[-C DIR] --progress [--reset [--yes]]` on the learner folder that the
// tutor started the same way would use, or `[-C DIR] --report DIR...
// [--html FILE]`; other combinations are usage errors (status 2).
int RunProgressCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                           std::ostream& err);

}  // namespace vx
