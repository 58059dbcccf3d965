#include "tools/vxlesson/lint_findings.h"

namespace vx::vxlesson {

std::string FormatFinding(const LintFinding& f) {
  std::string out = f.file;
  if (f.line > 0) out += ':' + std::to_string(f.line) + ':' + std::to_string(f.column > 0 ? f.column : 1);
  return out + ": warning: " + f.message;
}

}  // namespace vx::vxlesson
