#pragma once
// vxlesson check OUT_DIR: reads a compiled pair with the tutor's decoder and
// reports everything the tutor would take on trust.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vx::vxlesson {

// Every problem found, one line each; empty when the pair is clean.
std::vector<std::string> CheckLessonFiles(const std::string& txt, const std::string& ndx);

int RunCheck(const std::filesystem::path& out_dir, std::ostream& out, std::ostream& err);

}  // namespace vx::vxlesson
