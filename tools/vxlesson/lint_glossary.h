#pragma once
// The glossary as the pane shows it: lines that reach the pane's right
// frame, and tables typed with "|" whose columns do not line up.
#include <filesystem>

#include "tools/vxlesson/lint_findings.h"

namespace vx::vxlesson {

// Reads COURSE/glossary.txt itself, for its line numbers.
void LintGlossary(const std::filesystem::path& course_dir, LintFindings* findings);

}  // namespace vx::vxlesson
