#pragma once
// vxlesson lint COURSE_DIR [--new-words]: what the build accepts but a reader
// would trip over, as warnings.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/vxlesson/lint_findings.h"
#include "tools/vxlesson/lint_words.h"

namespace vx::vxlesson {

// Every warning of the course in COURSE_DIR, in file and line order. False
// (with the reasons in err) when the course cannot be read.
bool LintCourse(const std::filesystem::path& course_dir, LintFindings* findings, WordList* unknown,
                std::ostream& err);

// The command: warnings to out, then their count to err. Exit status 0 when
// there are none, 1 when there are or the course does not read. With
// new_words, prints the unknown words instead, one a line, for the word list.
int RunLint(const std::filesystem::path& course_dir, bool new_words, std::ostream& out, std::ostream& err);

// `vxlesson lint` with the arguments after the command word, --help included.
int LintMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vx::vxlesson
