#pragma once
// A course folder around one source made of the fuzzer's bytes, compiled the
// way `vxlesson build` compiles it. A course that compiles must read back
// clean with the tutor's own decoder: the compiler promises nothing the
// tutor would take on trust.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/vxlesson/build_command.h"
#include "tools/vxlesson/check_command.h"

namespace vx::fuzz {

// `name` is the file within the course folder that holds `bytes`; the
// opening screens come from the fixture course, nothing else is given.
inline void BuildCourseAround(const std::string& name, const std::string& bytes) {
  const std::filesystem::path course = WorkDir() / "course";
  static const bool made = [&] {
    const std::filesystem::path from = std::filesystem::path(VX_SOURCE_DIR) / "tests/fixtures/course";
    for (const char* screen : {"opening1.txt", "opening2.txt"})
      WriteFile(course / screen, ReadFile(from / screen));
    return true;
  }();
  (void)made;
  WriteFile(course / name, bytes);
  vxlesson::Diagnostics diags;
  vxlesson::CompiledCourse out;
  if (!vxlesson::CompileCourse(course, false, diags, &out)) return;
  if (!vxlesson::CheckLessonFiles(out.lesson.txt, out.lesson.ndx).empty()) std::abort();
}

}  // namespace vx::fuzz
