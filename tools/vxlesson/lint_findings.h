#pragma once
// What the lint reports: a warning at a place in a course source, as
// "file:line:column: warning: message".
#include <string>
#include <vector>

namespace vx::vxlesson {

struct LintFinding {
  std::string file;
  int line = 0;
  int column = 0;  // 1-based, in characters
  std::string message;
};

using LintFindings = std::vector<LintFinding>;

std::string FormatFinding(const LintFinding& f);

}  // namespace vx::vxlesson
