#pragma once
// vxlesson build COURSE_DIR -o OUT_DIR [--strict]
#include <filesystem>
#include <ostream>
#include <string>

#include "tools/vxlesson/diagnostics.h"
#include "tools/vxlesson/lesson_writer.h"

namespace vx::vxlesson {

struct CompiledCourse {
  CompiledLesson lesson;
  std::string test_txt;
  std::string test_ndx;
};

// Compiles a course in memory; false when any error was found.
bool CompileCourse(const std::filesystem::path& course_dir, bool strict, Diagnostics& diags,
                   CompiledCourse* out);

// Writes the four files through temporaries, renamed only when all are
// written. False with *error on failure.
bool WriteCompiledCourse(const CompiledCourse& course, const std::filesystem::path& out_dir,
                         std::string* error);

// The command: messages to err, the summary to out; returns the exit status.
int RunBuild(const std::filesystem::path& course_dir, const std::filesystem::path& out_dir,
             bool strict, bool quiet, std::ostream& out, std::ostream& err);

}  // namespace vx::vxlesson
