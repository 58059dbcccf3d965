#pragma once
// The course's source files as the lint reads them: listed in a stable order
// and read once.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

// The .txt files of COURSE/folder as "folder/name.txt", sorted.
std::vector<std::string> CourseTextFiles(const std::filesystem::path& course_dir, const char* folder);

// Reads a source for the lint; what is wrong with the file itself is the
// build's to report, so a file that does not read gives no lines.
SourceText ReadForLint(const std::filesystem::path& path);

// Source files by the name messages use, read once.
class SourceCache {
 public:
  const SourceText* Get(const std::string& name);

 private:
  std::map<std::string, SourceText> files_;
};

}  // namespace vx::vxlesson
