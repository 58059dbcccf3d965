#pragma once
// vxlesson unpack OUT_DIR -o COURSE_DIR: a compiled pair back into sources.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace vx::vxlesson {

// Relative path -> file content; false with *error when the pair cannot be read.
bool UnpackLessonFiles(const std::string& txt, const std::string& ndx,
                       std::map<std::string, std::string>* files, std::string* error);

int RunUnpack(const std::filesystem::path& out_dir, const std::filesystem::path& course_dir,
              std::ostream& out, std::ostream& err);

}  // namespace vx::vxlesson
