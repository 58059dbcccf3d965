#pragma once
// The same question asked in a lesson and in a VX TEST bank must accept the
// same answers, and no question may accept as its answer a word it names
// itself.
#include <filesystem>

#include "tools/vxlesson/course_model.h"
#include "tools/vxlesson/lint_findings.h"

namespace vx::vxlesson {

// Reads the banks from COURSE/tests/*.txt itself, for their line numbers.
void LintAnswers(const Course& course, const std::filesystem::path& course_dir, LintFindings* findings);

}  // namespace vx::vxlesson
