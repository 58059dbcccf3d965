#include "tools/vxlesson/lint_sources.h"

#include <algorithm>
#include <system_error>

namespace vx::vxlesson {

std::vector<std::string> CourseTextFiles(const std::filesystem::path& course_dir, const char* folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(course_dir / folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".txt")
      names.push_back(std::string(folder) + "/" + it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

SourceText ReadForLint(const std::filesystem::path& path) {
  SourceText text;
  Diagnostics ignored;
  if (!LoadSourceText(path, path.string(), &text, ignored)) text.lines.clear();
  return text;
}

const SourceText* SourceCache::Get(const std::string& name) {
  auto it = files_.find(name);
  if (it == files_.end()) it = files_.emplace(name, ReadForLint(name)).first;
  return &it->second;
}

}  // namespace vx::vxlesson
